/*
 * Picks one of two fixed caveat texts from the check marks alone; disease codes play no part.
 */
#include "QuickRemark.h"

namespace report {
namespace {

const char *const kObstetricRemark =
    "胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。受胎儿体位、透声条件等因素限制未能完全探查到胎儿颅内细微结构及五官（双眼、双耳、鼻、口唇）、手指、脚指等小器官细微结构情况。胆脾胰尚未能清楚显示。双肾受体位、遮挡等因素影响不能保证同时探及。孕18周后因各种影响因素不能保证所检查项目均能完整检查到。孕30周后因宫内拥挤等因素，未能保证完整探查到四肢情况。心脏畸形不能完全排除。";

const char *const kGeneralRemark =
    "肥胖者及部分老年人组织透声性差可能明显影响图象清晰度。消瘦、畸形、胃肠胀气、腹肌紧张、行动不便、不配合等可增加超声扫查盲区。某些脏器如胆囊管、输尿管、输卵管、阑尾通常不能显示，仅明显肿大扩张时方可能显示。含气空腔脏器如胃肠多不能显示，填充液体排空气体后方可显示。胆囊、胰腺建议空腹检查。膀胱、前列腺、子宫附件建议充盈膀胱后检查。";

} // namespace

QString quickRemark(const Selection &selection)
{
    // Slots 19 and 20 do not count as obstetric here: with only slot 20 ticked the general text is
    // returned.
    const bool obstetric = selection.ticked(MidLatePregnancy) || selection.ticked(EarlyMidPregnancy);
    return QString::fromUtf8(obstetric ? kObstetricRemark : kGeneralRemark);
}

} // namespace report
