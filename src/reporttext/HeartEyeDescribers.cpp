// The describers of the heart and of one eye. The heart's only item stands
// for a whole echocardiography template that replaces the one-sentence
// normal text; the eye describer is called once per abnormal eye with its
// side word.
#include "DescriberSupport.h"
#include "Describers.h"
#include "Normalise.h"
#include "NormalSentences.h"

namespace report {
namespace {

using namespace describing;

// ---- Heart (slot 12) -----------------------------------------------------
// Code: a 心脏疾病通用模板.
namespace heart {
const char *const kMMode = "心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。";
// Colour report only.
const char *const kDoppler = "\r\n    频谱多谱勒：主动脉根部m/s，降主动脉m/s，主肺动脉m/s，二尖瓣m/s，三尖瓣m/s。\r\n    彩色多谱勒：二尖瓣返流，三尖瓣返流，主动脉瓣返流，肺动脉瓣返流，心房水平分流，心室水平分流，大动脉水平分流。";
const char *const kTwoDimensional = "\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。";
} // namespace heart

// ---- Eye (slots 27 and 28) -----------------------------------------------
// Codes: a 白内障, b 晶状体半脱位, c 晶状体完全脱位, d 玻璃体出血,
// e 玻璃体机化膜, f 玻璃体部分后脱离, g 玻璃体完全后脱离, h 玻璃体脓肿,
// i 部分性视网膜脱离, j 完全性视网膜脱离, k 脉络膜脱离, l 视网膜母细胞瘤,
// m 脉络膜黑色素瘤.
namespace eye {
const char *const kAxis = "眼轴长mm，晶状体厚mm，"; // after the side word
const char *const kIris = "虹膜对称，";
const char *const kSubluxation = "晶状体位置的异常，一侧悬空位于玻璃体内，一侧相连悬挂于睫状突上，"; // b
const char *const kDislocation = "玻璃体前方未见晶状体回声，玻璃体后壁见椭圆形晶状体回声，";         // c
const char *const kCataract = "晶状体囊透明膜回声增强，晶状体内可见斑片状强回声，";                   // a
const char *const kLens = "晶状体呈凸透镜样无回声，";
const char *const kVitreous = "玻璃体呈无回声，";
const char *const kFundus = "眼底呈光滑带状回声，";
const char *const kOpticNerve = "视神经位于眼底中央后方，呈带状低回声，";
const FlowEnding kClosing{"CDFI眼球壁无血流信号，视网膜中央动静脉可见。", ""};

const FlowEnding kBandEnding{"，CDFI中高回声带内未见血流信号，", "，"};
const FlowEnding kDetachmentEnding{"，CDFI强回声带可见血流信号，并见两条伴行的动静脉与视网膜中央动静脉相连续，", "，"};
const FlowEnding kNoEnding{"", ""};

// f and g each set the vitreous segment; g is the later.
const Finding kPartialDetachment{"玻璃体区域内见与眼球壁相连的连续光滑的中高回声带，不与视盘相连，运动度大，后运动明显", kBandEnding};  // f
const Finding kCompleteDetachment{"玻璃体区域内见长弧形连续光滑的中高回声带，不与眼底相连，运动度大，后运动明显", kBandEnding};       // g

// Appended to the vitreous in this order.
const CodeFinding kVitreousFindings[] = {
    {'d', {"玻璃体内可见点片状、絮状弱回声，与眼底带状回声不相连，有后运动，", kNoEnding}},
    {'e', {"玻璃体内可见形态不规则中高回声带，运动度及后运动明显", kBandEnding}},
    {'h', {"玻璃体内见不规则不均质中高回声，无明确边界，(一般)不与眼底光带相连", {"，CDFI中高回声区内未见血流信号，", "，"}}},
    {'i', {"玻璃体无回声区内见一强回声带，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动", kDetachmentEnding}},
    {'j', {"玻璃体无回声区内见强回声带呈V字，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动", kDetachmentEnding}},
    {'k', {"玻璃体内见多个弧形高回声带，与球壁相连，不与视盘相连，其凸面均指向玻璃体中轴，呈玫瑰花征，有轻度运动，无后运动", {"，CDFI高回声带可见血流信号，为动脉频谱，", "，"}}},
};

// l sets the tumour segment, m replaces it.
const Finding kRetinoblastoma{"玻璃体内见一mmXmmXmm与眼底相连的不规则高回声团块，回声不均", {"，CDFI其内可见红蓝伴行的血流信号，与视网膜中央动静脉相连续，", "，"}}; // l
const Finding kMelanoma{"玻璃体内见一mmXmmXmm与眼球后壁相连的蘑菇样实性团块，表面光滑，前方回声高，后方逐渐衰减", {"，CDFI其内血流信号丰富，呈动脉频谱，与睫后短动脉相延续。", "。"}}; // m
} // namespace eye



QString written(const Finding &finding, ReportType type)
{
    return text(finding.text) + finding.ending.in(type);
}

} // namespace

Described describeHeart(const QString &slot, ReportType type)
{
    using namespace heart;
    if (!has(slot, 'a'))
        return {};
    QString described = text(kMMode);
    if (type == ReportType::Colour)
        described += text(kDoppler);
    described += text(kTwoDimensional);
    // Not normalised: the template keeps its paragraphs and full stops.
    return {described, true, false};
}

Described describeEye(const QString &slot, const QString &side, ReportType type)
{
    using namespace eye;
    const QString axis = side + text(kAxis);

    QString lens;
    if (has(slot, 'b'))
        lens = text(kSubluxation);
    if (has(slot, 'c'))
        lens = text(kDislocation);
    if (has(slot, 'a'))
        lens += text(kCataract);
    if (lens.isEmpty())
        lens = text(kLens);

    QString vitreous;
    if (has(slot, 'f'))
        vitreous = written(kPartialDetachment, type);
    if (has(slot, 'g'))
        vitreous = written(kCompleteDetachment, type);
    for (const CodeFinding &row : kVitreousFindings) {
        if (has(slot, row.code))
            vitreous += written(row.finding, type);
    }

    QString tumour;
    if (has(slot, 'l'))
        tumour = written(kRetinoblastoma, type);
    if (has(slot, 'm'))
        tumour = written(kMelanoma, type);

    QString fundus;
    if (vitreous.isEmpty() && tumour.isEmpty()) {
        vitreous = text(kVitreous);
        fundus = text(kFundus);
    } else {
        fundus = tumour;
    }

    return {normalised(axis + text(kIris) + lens + vitreous + fundus + text(kOpticNerve) +
                       kClosing.in(type)),
            true, false};
}

} // namespace report
