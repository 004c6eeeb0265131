// The describers of the non-pregnant uterus and of the adnexa. The uterus
// starts from five empty segments (position, shape, myometrium, cavity,
// pouch) that the ticked diseases fill, and closes with the shared normalising
// step. The adnexa describer lists one finding per ticked disease, each with
// its own full stop, and writes no side word: the composer puts it in front.
// The sentences come first; the rules follow in the order in which they apply,
// so that a later rule that sets a segment overrides an earlier one.
#include "DescriberSupport.h"
#include "Describers.h"
#include "NormalSentences.h"
#include "Normalise.h"

namespace report {
namespace {

using namespace describing;

struct CodeText {
    char code;
    const char *text;
};

// ---- Uterus (slot 13) ----------------------------------------------------
// Codes: a 双子宫, b 双角子宫, c 纵隔子宫, d 宫内节育环, e 节育环下移,
// f 节育环嵌顿, g 宫颈囊肿, h 浆膜下肌瘤, i 肌壁间肌瘤, j 粘膜下肌瘤,
// k 子宫多发肌瘤, l 子宫腺肌症, m 子宫内膜增厚, n 子宫内膜息肉, o 子宫内膜癌,
// p 完全性葡萄胎, q 侵袭性葡萄胎, r 绒毛膜癌, s 宫颈癌, t 宫颈残端,
// u 子宫全切术后, v 子宫直肠窝积液, w 子宫附件显示不清.
namespace uterus {
// Each sets the shape; a later one overrides an earlier one.
const CodeText kShapes[] = {
    {'a', "子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，"},
    {'b', "子宫横面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，"},
    {'c', "子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，"},
};

const FlowEnding kFibroidEnding{"，CDFI低回声区内部及边缘未见血流信号/低回声区边缘可见血流信号，", "，"};
const Finding kSubserosal{"子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样", kFibroidEnding}; // h
const char *const kSubserosalShape = "子宫表面局部隆起，";
const char *const kMultipleShape = "形态失常，表面凹凸不平，"; // k
const Finding kMultiple{"子宫肌层内见多个大小不等的类圆形不均质低回声区，边缘欠清晰，内呈旋涡样，最大的大小mmXmmXmm", kFibroidEnding};
const char *const kMultipleCavity = "宫腔线偏离中心/居中，内膜厚mm。";
const char *const kAdenomyosisShape = "形态饱满，表面光滑，"; // l
const Finding kAdenomyosis{"子宫壁肌层增厚，回声粗糙，内见多个小无回声区", {"，CDFI血流分布杂乱，无明显边界，无血流环绕分布现象，", "，"}};
const char *const kShape = "轮廓规整，";
const Finding kIntramural{"子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样", {"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，", "，"}}; // i
const char *const kIntramuralCavity = "宫腔线居中/偏离中心，内膜厚mm。";

// Added to the cavity, in this order. The submucous one starts with "，".
const CodeFinding kCavityFindings[] = {
    {'j', {"，宫腔区域间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样", {"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号。", "。"}}},
    {'n', {"子宫内膜厚mm，子宫内膜局部回声增强不均匀，内见一椭圆形/舌状/乳头状高回声团，大小mmXmmXmm，边界清无包膜", {"，CDFI高回声团内未见血流信号。", "。"}}},
    {'o', {"内膜不规则增厚，最厚处约mm", {"，CDFI示可见少量血流信号。", "。"}}},
    {'p', {"宫腔内呈蜂窝状充满大小不等的无回声区", {"，CDFI蜂窝状回声区可见稀疏星点状血流信号，PI>1，RI0.78±0.07。", "。"}}},
};

// Added to the myometrium, in this order.
const CodeFinding kMyometriumFindings[] = {
    {'q', {"子宫肌层内见一蜂窝状回声不均区，大小mmXmmXmm，内充满大小不等的无回声区", {"，CDFI蜂窝状回声区可见五彩血流信号，RI<0.4，", "，"}}},
    {'r', {"子宫肌层见一回声极度不均区，大小mmXmmXmm，内可见不规则强回声、弱回声、无回声", {"，CDFI病灶可见五彩血流信号，RI<0.4，", "，"}}},
};

const char *const kPosition = "子宫前位，大小mmXmmXmm，";
const char *const kStump = "子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀，"; // t
const char *const kCervicalCyst = "子宫颈部探及一小囊样无回声区，大小mmXmm，"; // g
const Finding kCervicalCancer{"宫颈外口处见一欠规则低回声区，大小mmXmmXmm，边界尚清，内部回声尚均匀", {"，CDFI病灶可见丰富血流信号，频谱为呈高速低阻型动脉血流，", "，"}}; // s
const char *const kMyometrium = "前后壁对称，子宫肌壁回声均匀，";
const char *const kCavity = "宫腔线居中，内膜厚mm。";
const Finding kThickEndometrium{"子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声，宫腔线居中", {"，CDFI子宫内膜未探及血流信号，", "，"}}; // m

// Appended to the cavity, in this order.
const CodeText kDevices[] = {
    {'d', "宫腔正中探及节育环强回声。"},
    {'e', "宫内探及节育环强回声，下缘位于宫颈内口，上缘距宫腔底>20mm。"},
    {'f', "宫内探及节育环强回声，节育环偏离子宫内膜，位于子宫肌壁低回声内。"},
};

const char *const kHysterectomy = "盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声。"; // u
const char *const kPouchFluid = "子宫直肠窝可见片状无回声区，范围mmXmm。"; // v
const char *const kNotClear = "膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。"; // w
} // namespace uterus

// ---- Adnexa (slots 14 and 15) --------------------------------------------
// Codes: a 卵泡囊肿, b 黄体囊肿, c 多囊卵巢, d 黄素囊肿, e 巧克力囊肿,
// f 卵巢冠囊肿, g 浆液性囊腺瘤, h 浆液性乳头状囊腺瘤, i 浆液性囊腺癌,
// j 粘液性囊腺瘤, k 粘液性囊腺癌, l 囊性畸胎瘤, m 实质性肿瘤,
// n 未破裂宫外孕, o 已破裂宫外孕.
namespace adnexa {
struct Row {
    char code;
    const char *sentence;
    FlowEnding ending; // {nullptr, nullptr}: plain text without a flow statement
    bool bothOvaries;  // the sentence describes both ovaries at once
};

// In code order; n is written with "嚢", not "囊".
const Row kRows[] = {
    {'a', "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内部透声好，后方回声增强", {"，CDFI其内部及边缘未见血流信号。", "。"}, false},
    {'b', "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄尚光滑，内部透声好/内见絮状高回声，后方回声增强", {"，CDFI其内部及边缘未见血流信号。//周边见血流信号环绕，其内未见血流信号。", "。"}, false},
    {'c', "双侧卵巢增大，包膜增厚回声增强，双侧卵巢均可见12个以上卵泡，直径在2—9mm左右，分布于卵巢周边呈蜂窝状或项链状，卵巢髓质面积增大回声增强", {"，CDFI卵巢间质血流信号丰富。", "。"}, true},
    {'d', "双侧卵巢增大，大小mmXmmXmm，双侧卵巢内探及类圆形多房无回声区，壁薄光滑，分隔纤细，透声好，后方回声增强", {"，CDFI边缘可见血流信号。", "。"}, true},
    {'e', "附件区探及一类圆形无回声区，大小mmXmmXmm，壁厚，内充满均匀点状低回声", {"，CDFI周边及内部未探及血流信号。", "。"}, false},
    {'f', "卵巢大小mmXmmXmm，回声正常，其旁见一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内容物透声好或见散在的点状回声", {"，CDFI其内部及边缘未见明显血流信号。", "。"}, false},
    {'g', "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内见纤细分隔，透声好，后方回声增强", {"，CDFI边缘可见血流信号。", "。"}, false},
    {'h', "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄，内见纤细分隔，囊壁及分隔上可见大小不等乳头样强回声突向囊腔，囊腔透声好，后方回声增强", {"，CDFI边缘可见血流信号。", "。"}, false},
    {'i', "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔透声好", {"，CDFI增厚囊壁及分隔内见丰富血流信号。", "。"}, false},
    {'j', "附件区探及一类圆形囊性占位，大小mmXmmXmm，内壁光滑较厚，分隔薄而均匀，囊腔无回声区有胶冻样点状回声，后方回声增强", {"，CDFI边缘可见血流信号。", "。"}, false},
    {'k', "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔无回声区有胶冻样点状回声", {"，CDFI增厚囊壁及分隔内见丰富血流信号。", "。"}, false},
    {'l', "附件区探及一囊性包块，大小mmXmmXmm，边界清楚，包膜完整，内见一mmXmmXmm强回声团，边界较清楚，附着于侧壁，呈面团征。内见一强回声水平分界线，线上为细密均匀的强回声，水平线下为无回声区，呈脂液分层征。内部回声细密，伴有点状强回声，呈星花征。囊壁可见隆起的强回声结节，类乳头状，后方伴有声影，呈壁立结节征。囊内见点状、斑片状、团状强回声，后方声衰减明显，呈杂乱结构征。内见多个小囊，呈多囊征", {"，CDFI囊内及周边未探及血流信号。", "。"}, false},
    {'m', "附件区探及一类圆形低回声实质性占位，大小mmXmmXmm，边界清晰。", {nullptr, nullptr}, false},
    {'n', "附件区见一类圆形厚壁嚢状暗区，大小mmXmmXmm，边界清楚，内未见明显卵黄嚢及胎芽声像", {"，CDFI病灶周边可见半环形低阻动脉血流。", "。"}, false},
    {'o', "附件区见一形态欠规则的杂乱回声团，大小mmXmmXmm，边界欠清", {"，CDFI病灶周边可见点条状血流信号。", "。"}, false},
};
} // namespace adnexa

// ---- Rules ---------------------------------------------------------------



using Result = FindingWriter;

} // namespace

Described describeUterus(const QString &slot, ReportType type)
{
    using namespace uterus;
    Result r{type};
    QString position, shape, myometrium, cavity, pouch;

    for (const CodeText &s : kShapes) {
        if (has(slot, s.code))
            shape = text(s.text);
    }
    if (has(slot, 'h')) {
        myometrium.clear();
        r.addFinding(myometrium, kSubserosal);
        shape += text(kSubserosalShape);
    }
    if (has(slot, 'k')) {
        shape += text(kMultipleShape);
        r.addFinding(myometrium, kMultiple);
        cavity = text(kMultipleCavity);
    }
    if (has(slot, 'l')) {
        shape += text(kAdenomyosisShape);
        r.addFinding(myometrium, kAdenomyosis);
    }
    if (shape.isEmpty())
        shape = text(kShape);
    if (has(slot, 'i')) {
        r.addFinding(myometrium, kIntramural);
        cavity += text(kIntramuralCavity);
    }
    for (const CodeFinding &f : kCavityFindings) {
        if (has(slot, f.code))
            r.addFinding(cavity, f.finding);
    }
    for (const CodeFinding &f : kMyometriumFindings) {
        if (has(slot, f.code))
            r.addFinding(myometrium, f.finding);
    }
    position = text(kPosition);
    if (has(slot, 't')) {
        cavity.clear();
        shape.clear();
        position.clear();
        myometrium = text(kStump);
    }
    if (has(slot, 'g'))
        myometrium += text(kCervicalCyst);
    if (has(slot, 's'))
        r.addFinding(myometrium, kCervicalCancer);
    if (myometrium.isEmpty())
        myometrium = text(kMyometrium);
    if (cavity.isEmpty() && !has(slot, 't') && !has(slot, 'u')) {
        if (has(slot, 'm'))
            r.addFinding(cavity, kThickEndometrium);
        else
            cavity = text(kCavity);
    }
    for (const CodeText &device : kDevices) {
        if (has(slot, device.code))
            cavity += text(device.text);
    }
    // After a hysterectomy the flow flag keeps what the findings above set.
    if (has(slot, 'u')) {
        cavity.clear();
        shape.clear();
        position.clear();
        myometrium = text(kHysterectomy);
    }
    if (has(slot, 'v'))
        pouch = text(kPouchFluid);

    if (has(slot, 'w'))
        return {text(kNotClear), false, false};
    return {normalised(position + shape + myometrium + cavity + pouch), r.flow, false};
}

Described describeAdnexa(const QString &slot, ReportType type)
{
    using namespace adnexa;
    Described d;
    for (const Row &row : kRows) {
        if (!has(slot, row.code))
            continue;
        d.text += text(row.sentence);
        if (row.ending.colour) {
            d.text += row.ending.in(type);
            d.flow = true;
        }
        if (row.bothOvaries)
            d.bothOvaries = true;
    }
    return d;
}

} // namespace report
