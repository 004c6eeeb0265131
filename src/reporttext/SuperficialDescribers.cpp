// The describers of the superficial organs: thyroid, breast (one describer for
// either side; the composer writes the side) and body-surface masses. The
// sentences come first, organ by organ; the rules follow below them in the
// order in which they apply, so that a later rule overrides an earlier one.
// Lesion sentences often begin with an open position ("侧叶内",
// "点钟方向距乳头约mm皮下mm处") that the doctor completes by hand.
#include "DescriberSupport.h"
#include "Describers.h"
#include "Normalise.h"
#include "NormalSentences.h"

namespace report {
namespace {

using namespace describing;

// A finding written when its code is present.
// ---- Thyroid (slot 11) ---------------------------------------------------
// Codes: a 单纯性甲状腺肿, b 结节性甲状腺肿, c 毒性弥漫性甲状腺肿,
// d 亚急性甲状腺炎, e 慢性淋巴性甲状腺炎, f 甲状腺囊肿, g 甲状腺腺瘤, h 甲状腺癌.
namespace thyroid {
const char *const kLobes = "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，";
const char *const kDiffuseShape = "呈弥漫对称增大，包膜规整，";       // a, c or e
const char *const kNodularShape = "两侧叶呈非对称性增大，表面不平，"; // b

// Added in this order, which is not the code order.
const CodeFinding kFindings[] = {
    {'a', {"腺体内回声增粗/散在边界模糊的小结节/可见多个形态不一的薄壁无回声区", {"，CDFI腺体内血流条状均匀分布。", "。"}}},
    {'c', {"腺体回声尚均匀", {"，CDFI腺体内血流丰富呈火海征，Vmax>70cm/s。", "。"}}},
    {'b', {"侧甲状腺回声不均匀，内见多个形态不规则大小不等不均质低/中高回声结节，边界模糊，无包膜，一些结节内见薄壁无回声区，最大结节大小mmXmm", {"，CDFI结节内血流信号明显少于其周边。", "。"}}},
    {'d', {"侧甲状腺不均匀，见数个形态不规则低回声区，边界不清，无包膜", {"，CDFI低回声区血流信号稀疏，周边血流信号略增多。", "。"}}},
    {'e', {"实质内条状高回声与小的低回声区相间呈网格状改变", {"，CDFI腺体内血流信号略增多。", "。"}}},
    {'g', {"侧叶内探及一类圆形低回声团块，大小mmXmmXmm，边界清晰，周围有光滑低回声晕圈，团块内见少量不规则无回声区", {"，CDFI见团块周围血管环绕，并从周边进入团块内部。", "。"}}},
    {'f', {"侧叶内探及一类圆形无回声区，大小mmXmmXmm，边界清晰，内见数个条状分隔", {"，CDFI无回声区内部及周边未见明显血流信号。", "。"}}},
    {'h', {"侧叶内探及一实质性低回声区，大小mmXmmXmm，形态不规则，边缘模糊，内见多粒点状强回声", {"，CDFI见病灶内有多而弯曲、混乱的彩色血流。", "。"}}},
};
} // namespace thyroid

// ---- Breast (slots 17 and 18) --------------------------------------------
// Codes: a 乳腺小叶增生, b 乳腺囊性增生, c 乳腺瘤样增生, d 乳腺实性结节,
// e 乳腺炎, f 浆细胞乳腺炎, g 乳腺脓肿, h 乳腺囊肿, i 乳腺积乳囊肿,
// j 乳腺纤维腺瘤, k 乳腺癌, l 乳腺淋巴瘤 (the item names carry the side).
namespace breast {
const char *const kGland = "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，";
const char *const kLobularGland = "乳房形态正常，层次清晰，腺体层厚mm，腺体层间质回声增强，低回声腺体增粗数目增多，分布不均/紊乱。"; // a
const char *const kCysticGland = "乳房形态正常，层次清晰，腺体层厚mm，腺体层间质回声增强，低回声腺体增粗，腺体层内可见宽大扭曲的乳腺管。"; // b
const char *const kInflamedGland = "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，"; // e, f, g
const char *const kDuct = "乳头下导管无增宽，";

const Finding kMastitis{"点钟方向距乳头约mm皮下mm处，局部组织回声减低/增高，范围约mmXmmXmm，边界模糊，内部回声不均", {"，CDFI病灶区内部及周边彩色血流信号增多，PW呈高速低阻型动脉频谱。", "。"}}; // e
const Finding kPlasmaCellDuct{"乳头、乳晕下方见多个明显扩张的乳腺导管，导管内透声欠佳", {"，CDFI局部可见点条状彩色血流，PW呈高速低阻型动脉频谱。", "。"}}; // f
const Finding kAbscess{"点钟方向距乳头约mm皮下mm处，见一不规则混合性回声，大小mmXmmXmm，压痛明显，其无回声区内见密集点状回声，加压见液体流动征", {"，CDFI见局灶边缘有丰富彩色血流信号，PW呈高速低阻型动脉频谱。", "。"}}; // g

// Added to the lesions in this order, after the abscess.
const CodeFinding kLesions[] = {
    {'c', {"点钟方向距乳头约mm皮下mm处局部低回声腺体增粗数目增多，结构紊乱，边界不清", {"，CDFI局灶内未见异常血流信号。", "。"}}},
    {'d', {"点钟方向距乳头约mm皮下mm处，探及一欠均质低回声结节，大小mmXmmXmm，纵横比＜1，无分叶，边界清楚，无包膜", {"，CDFI低回声结节内部及周边未见血流信号。", "。"}}},
    {'i', {"点钟方向距乳头约mm皮下mm处，见一类圆形囊实混合性回声，大小mmXmmXmm，囊壁局部增厚，实质部分呈不均质高回声，无回声区内有漂浮絮状回声", {"，CDFI显示周边囊壁增厚处有血流信号。", "。"}}},
    {'h', {"点钟方向距乳头约mm皮下mm处，见一类圆形无回声区，大小mmXmmXmm，边界清晰光滑，内部透声好，后壁回声增强", {"，CDFI内部及边缘未见血流信号。", "。"}}},
    {'j', {"点钟方向距乳头约mm皮下mm处，探及一类圆均质低回声团块，大小mmXmmXmm，边界清晰有包膜，后方回声略增强", {"，CDFI显示周边极少血流信号，内部未见明显血流信号。", "。"}}},
    {'k', {"点钟方向距乳头约mm皮下mm处，探及一形态不规则低回声团块，大小mmXmmXmm，纵横比＞1，边界毛糙，内部回声不均，内可见多粒沙粒样点状高回声，后方声衰减", {"，CDFI团块边缘及内部血流信号丰富，PW呈高速高阻型动脉频谱，RI，Vmaxcm/s。", "。"}}},
    {'l', {"点钟方向距乳头约mm皮下mm处，探及一类圆形均质低回声团块，大小mmXmmXmm", {"，CDFI团块内见点条状彩色血流，RI≥0.7。", "。"}}},
};
} // namespace breast

// ---- Body surface (slot 32) ----------------------------------------------
// Codes a to z and "0", one finding each, written in code order; every
// finding keeps its own full stop.
namespace bodySurface {
const char *const kNodeSentence = "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构"; // a
const char *const kReactiveEnding = "，CDFI结节内及门区未见明显血流信号。//结节内见点状血流信号，结节门区可见点条状血流信号，Vmax4.2±0.21cm/s，RI0.50±0.03。"; // a, c
const char *const kLymphomaSentence = "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，隐约可见包膜，中央回声略高周边回声极低而均匀，可见类似肾门样结构"; // e, f
const char *const kHerniaSentence = "腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点外侧"; // y
const char *const kLateralRing = "中点外侧";
const char *const kMedialRing = "中点内侧"; // z: a direct hernia
const char *const kCystEnding = "，CDFI无回声区未见血流信号。";
const char *const kNoFlowInMass = "，CDFI肿物内无血流信号。";
const char *const kLittleFlowInMass = "，CDFI肿物内可见少许血流信号。";
const char *const kNoFlowInside = "，CDFI肿物内部无血流信号。";
const char *const kNoFlow = "，CDFI未见血流信号。";
const char *const kBModeEnding = "。";

struct Row {
    char code;
    const char *sentence;
    const char *colourEnding;
};
const Row kRows[] = {
    {'a', kNodeSentence, kReactiveEnding},
    {'b', "皮下mm处见一类圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部呈均质细点状弱回声，可见类似肾门样结构", "，CDFI结节内见小点状血流信号，结节门区偶见点条状血流信号，Vmax8.1±0.29cm/s，RI0.52±0.03。"},
    {'c', "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面欠光滑，内部回声欠均，中央回声略高周边回声略低，可见类似肾门样结构", kReactiveEnding},
    {'d', "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚欠规则，内部回声较低且不均，可见散在点状强回声/不规则液性暗区", "，CDFI结节内未见血流信号。"},
    {'e', kLymphomaSentence, "，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周放射，支尖大多未达包膜区，Vmax13.0±0.90cm/s，RI0.73±0.04。"},
    {'f', kLymphomaSentence, "，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周爪样放射，支尖大多到达包膜区，Vmax13.1±1.02cm/s，RI0.8±0.03。"},
    {'g', "皮下mm处见一近圆形形态不规整低回声结节，大小mmXmmXmm，边界不光滑，被膜断续可见，内部回声较低，可见类似肾门样结构", "，CDFI结节内中央及周边血流信号都丰富，门区小动脉可见，Vmax9.0±0.28cm/s，RI0.66±0.03。"},
    {'h', "腘窝皮下mm处见一圆形或者椭圆形囊性无回声区，大小mmXmmXmm，囊壁清晰光滑，囊内容物透声好，可/未见囊肿有蒂状管道与深部膝关节腔相连", kCystEnding},
    {'i', "皮下mm处见一椭圆形无回声区，大小mmXmmXmm，边界清楚，壁薄无搏动，后方回声增强", kCystEnding},
    {'j', "皮下mm处见一类圆形高/等/低回声肿物，大小mmXmmXmm，边界清楚，有完整包膜，内部可见散在分布或交织的线样、短线样强回声，活动度大，挤压可变形", "，CDFI未见明显血流信号。"},
    {'k', "皮下mm处见一形态不规则肿物，大小mmXmmXmm，边界尚清，团块内可见点、条状及迂曲管状无回声，呈蜂窝状", "，CDFI肿物内偶见血流信号。//CDFI肿物内血流信号丰富。"},
    {'l', "皮下mm处见一类圆形低回肿物，大小mmXmmXmm，与周围组织分界清晰，有包膜，内部回声分布均匀", kNoFlowInMass},
    {'m', "皮下mm处见一不均质中高回声肿物，大小mmXmmXmm，边界不清，无包膜，内部条索样高低回声相间", kNoFlowInMass},
    {'n', "皮下mm处见一类圆形低回肿物，大小mmXmmXmm，有包膜，边界清晰光滑，内部呈均质低回声，后方回声无增强，（肿物长轴两端可见逐渐变细的鼠尾状低回声带）", kLittleFlowInMass},
    {'o', "皮下mm处见一类圆形低回肿物，大小mmXmmXmm，有包膜，边界清晰光滑，内部呈均质低回声，（发生坏死出血时内见小的低回声暗区），后方回声增强，（肿物长轴两端可见逐渐变细的鼠尾状低回声带）", kLittleFlowInMass},
    {'p', "皮下见一与表皮相接的类圆形肿物，大小mmXmmXmm，边界清晰光滑有完整包膜，内部呈不均匀密集点状回声，加压见内部光点流动，后方回声增强", kNoFlowInside},
    {'q', "皮下mm处见一类圆形低/无回声肿物，大小mmXmmXmm，壁薄边界清晰，内部回声不均，（典型的呈洋葱皮样层状改变），加压见内部光点流动，后方回声增强", kNoFlowInside},
    {'r', "皮下mm处见一类圆形博动性囊样无回声区通过一欠光滑窦道与其旁的动脉相通，无回声区大小mmXmmXmm，囊壁为周围组织，内见细小流沙样回声随动脉博动而往返流动", "，CDFI见囊腔内呈红蓝相间的涡流，窦道内见鲜亮的红色和蓝色交替血流束，PW窦道内呈往返交替的血流频谱。"},
    {'s', "皮下软组织肿胀，层次欠清，回声减低不均，脂肪层呈分割状实性中强回声，周边有缝隙样低回声暗带包绕，肌肉组织纹理模糊，病变区与正常组织分界不清，未见明显液化灶", "，CDFI病灶内部及周边血流信号丰富。"},
    {'t', "皮下mm处见一形态不规则弱回声区，大小mmXmmXmm，边界不清晰，加压有压痛并可见内部光点流动，后方回声稍增强", "，CDFI病灶内未探及血流信号，周边软组织血流信号丰富。"},
    {'u', "皮下mm处见一不均质低回声区，大小mmXmmXmm，边界尚清", "，CDFI病灶内未探及血流信号，周边软组织偶见血流信号。"},
    {'v', "皮下层明显增厚，内可见不规则条形无回声，管径不一，呈蛇行状广泛分布于皮下层", kNoFlow},
    {'w', "乳头后方可见以乳头为中心的盘状中高回声组织，无包膜，内部回声欠均呈粗大条状或斑片状，厚约4—13mm，其深部为胸大肌，界限分明", kNoFlow},
    {'x', "乳头后方可见以乳头为中心的近似扇形分布的不均质低回声组织，边缘不清，最厚处约mm，其深部为胸大肌", kNoFlow},
    {'y', kHerniaSentence, "，CDFI可见腹壁下动脉绕行于包块后内侧，包块内肠管壁可探及少许斑点状血流信号。"},
    {'z', kHerniaSentence, "，CDFI可见腹壁下动脉绕行于包块外侧，包块内肠管壁可探及少许斑点状血流信号。"},
    {'0', "大腿根部腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带下方，股静脉内上方，呈囊袋状，内偶见肠管蠕动", "，CDFI可见包块位于股静脉内上方，包块内容物可探及少许斑点状血流信号。"},
};
} // namespace bodySurface

// ---- Rules ---------------------------------------------------------------



using Result = FindingWriter;

} // namespace

Described describeThyroid(const QString &slot, ReportType type)
{
    using namespace thyroid;
    Result r{type};
    QString shape;
    if (has(slot, 'a') || has(slot, 'c') || has(slot, 'e'))
        shape = text(kDiffuseShape);
    else if (has(slot, 'b'))
        shape = text(kNodularShape);

    QString findings;
    for (const CodeFinding &row : kFindings) {
        if (has(slot, row.code))
            r.addFinding(findings, row.finding);
    }
    return r.done(normalised(text(kLobes) + shape + findings));
}

Described describeBreast(const QString &slot, ReportType type)
{
    using namespace breast;
    Result r{type};
    QString gland = text(kGland), lesions, duct;

    if (has(slot, 'a'))
        gland = text(kLobularGland);
    if (has(slot, 'b'))
        gland = text(kCysticGland);
    if (has(slot, 'e')) {
        lesions.clear();
        r.addFinding(lesions, kMastitis);
        gland = text(kInflamedGland);
    }
    duct = text(kDuct);
    if (has(slot, 'f')) {
        duct.clear();
        r.addFinding(duct, kPlasmaCellDuct);
        gland = text(kInflamedGland);
    }
    if (has(slot, 'g')) {
        r.addFinding(lesions, kAbscess);
        gland = text(kInflamedGland);
    }
    for (const CodeFinding &row : kLesions) {
        if (has(slot, row.code))
            r.addFinding(lesions, row.finding);
    }
    return r.done(normalised(gland + lesions + duct));
}

Described describeBodySurface(const QString &slot, ReportType type)
{
    using namespace bodySurface;
    bool flow = false;
    QString described;
    for (const Row &row : kRows) {
        if (!has(slot, row.code))
            continue;
        QString sentence = text(row.sentence);
        if (row.code == 'z')
            sentence.replace(text(kLateralRing), text(kMedialRing));
        described += sentence + text(type == ReportType::Colour ? row.colourEnding : kBModeEnding);
        flow = true;
    }
    // Not normalised: each finding keeps its own full stop.
    return {described, flow, false};
}

} // namespace report
