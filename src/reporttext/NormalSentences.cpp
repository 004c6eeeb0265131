/*
 * Builds the sentences for normal organs from fixed tables, choosing the blood-flow wording by
 * report type. normalText finds the row for the requested organ and joins its text, the ending
 * picked by FlowEnding::in, and its tail. lowerLimbTemplate works differently: it takes one
 * right-sided text and swaps the side word. The remaining constants are summary, heading and side
 * words shared with other code through the header. Nothing here changes at run time, so calls may
 * come in any order.
 */
#include "NormalSentences.h"

namespace report {
namespace {

// The row texts that use these endings stop without punctuation, so the ending has to supply it.
// That is why the B-mode wording is a lone full stop and not empty: an empty one would leave the
// sentence unfinished.
const FlowEnding kMidLateFetusEnding{"，脐动脉血流S/D=。", "。"};
const FlowEnding kHeartEnding{"，CDFI各瓣口未探及异常血流信号。", "。"};
// Unlike its neighbours, this one closes the preceding sentence with a full stop before the CDFI
// part, which then stands as a sentence of its own.
const FlowEnding kNeckVesselsEnding{"。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。", "。"};
const FlowEnding kEyeEnding{"，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", "。"};
const FlowEnding kBodySurfaceEnding{"，CDFI未见异常血流信号。", "。"};
// Used on its own through flowSummary, not attached to a row, so its B-mode wording can be empty.
const FlowEnding kSummary{"CDFI：上述脏器未探及异常血流信号。", ""};

// A normal sentence is its text, then its flow ending (if any), then a tail.
struct NormalRow {
    Normal which;
    const char *text;
    // Null when the text already ends with its own full stop and reads the same in both report
    // types; otherwise it points to one of the constants above.
    const FlowEnding *ending;
    // Added in both report types, after the flow ending. An empty string adds nothing, but null is
    // not used here.
    const char *tail;
};

// Rows are found by their enumerator, not by position, so their order is free, but a new
// enumerator needs a row or its sentence comes out empty. Bare units such as "内径mm" are blanks
// that openMeasurements reports; the "600ml" of the stomach row has its digits and counts as
// filled. "S/D=" has no unit, so that search does not stop there.
const NormalRow kNormalRows[] = {
    {Normal::EarlyMidFetus, "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。", nullptr, ""},
    {Normal::MidLateFetus, "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉", &kMidLateFetusEnding, "受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"},
    {Normal::Heart, "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常", &kHeartEnding, ""},
    {Normal::NeckVessels, "双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声", &kNeckVesselsEnding, "\r\n"},
    {Normal::BothEyes, "双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", &kEyeEnding, ""},
    {Normal::RightEyeBesideLeft, "右眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", &kEyeEnding, ""},
    {Normal::LeftEyeBesideRight, "左眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", &kEyeEnding, ""},
    {Normal::RightEyeAlone, "右眼大小形态及结构正常，右眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", &kEyeEnding, ""},
    {Normal::LeftEyeAlone, "左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰", &kEyeEnding, ""},
    {Normal::Thyroid, "甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。", nullptr, ""},
    {Normal::BothBreasts, "双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。", nullptr, ""},
    {Normal::RightBreastAlone, "右乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。", nullptr, ""},
    {Normal::LeftBreastAlone, "左乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。", nullptr, ""},
    {Normal::RightBreastBesideLeft, "右侧乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。", nullptr, ""},
    {Normal::LeftBreastBesideRight, "左侧乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。", nullptr, ""},
    {Normal::Stomach, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", nullptr, ""},
    {Normal::Liver, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", nullptr, ""},
    {Normal::Gallbladder, "胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。", nullptr, ""},
    {Normal::Pancreas, "胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。", nullptr, ""},
    {Normal::Spleen, "脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。", nullptr, ""},
    {Normal::BothKidneys, "双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。", nullptr, ""},
    {Normal::RightKidney, "右肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。右输尿管无扩张。", nullptr, ""},
    {Normal::LeftKidney, "左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。左输尿管无扩张。", nullptr, ""},
    {Normal::Bladder, "膀胱充盈，壁光滑连续，腔内未见异常回声。", nullptr, ""},
    {Normal::Prostate, "前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。", nullptr, ""},
    {Normal::SeminalVesicles, "精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。", nullptr, ""},
    {Normal::BothTestes, "双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。", nullptr, ""},
    {Normal::RightTestis, "右侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。", nullptr, ""},
    {Normal::LeftTestis, "左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。", nullptr, ""},
    {Normal::Appendix, "右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。", nullptr, ""},
    {Normal::Bowel, "肠区扫查未见明显异常声像。", nullptr, ""},
    {Normal::Uterus, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。", nullptr, ""},
    {Normal::VeryEarlyPregnancy, "子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。", nullptr, ""},
    {Normal::EarlyPregnancy, "子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。", nullptr, ""},
    {Normal::BothAdnexa, "双侧附件区未见明显异常回声。", nullptr, ""},
    {Normal::RightAdnexa, "右侧附件区未见明显异常回声。", nullptr, ""},
    {Normal::LeftAdnexa, "左侧附件区未见明显异常回声。", nullptr, ""},
    {Normal::Ovulation, "双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。", nullptr, ""},
    {Normal::PleuralEffusion, "胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。", nullptr, ""},
    {Normal::Ascites, "腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。", nullptr, ""},
    {Normal::BodySurface, "肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位", &kBodySurfaceEnding, ""},
};

// Written for the right side; the other sides swap the two side words.
const char *const kLowerLimbRight = "    右侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    右侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";
// Must match the side word in the template above exactly. It occurs there twice, once at the start
// of each paragraph, and any further use added to the text would be swapped as well.
const char *const kLowerLimbSideWord = "右侧";

} // namespace

// Any type other than Colour gets the B-mode wording. The literals are decoded as UTF-8, so they
// have to be compiled as UTF-8 too.
QString FlowEnding::in(ReportType type) const
{
    return QString::fromUtf8(type == ReportType::Colour ? colour : bMode);
}

QString normalText(Normal which, ReportType type)
{
    for (const NormalRow &row : kNormalRows) {
        if (row.which != which)
            continue;
        QString text = QString::fromUtf8(row.text);
        if (row.ending)
            text += row.ending->in(type);
        // For MidLateFetus in a B-mode report this gives the text ending in "脐静脉", then "。", then
        // the sentence about the limited view. In a colour report "，脐动脉血流S/D=。" stands between the
        // two instead.
        return text + QString::fromUtf8(row.tail);
    }
    // Reached only when no row carries the enumerator; each current one has a row.
    return {};
}

QString lowerLimbTemplate(const QString &side)
{
    // The replacement works on a fresh copy, so the template itself stays right-sided for the next
    // call. With "双侧" both paragraphs begin with "双侧股总".
    return QString::fromUtf8(kLowerLimbRight).replace(QString::fromUtf8(kLowerLimbSideWord), side);
}

QString flowSummary(ReportType type)
{
    return kSummary.in(type);
}

namespace words {
// Constants at namespace scope are private to their source file by default. The extern
// declarations in the included header are what make these visible to other code.
const char *const kFetusHeading = "胎儿：\r\n";
const char *const kMotherHeading = "\r\n\r\n母体：\r\n";
const char *const kRight = "右";
const char *const kLeft = "左";
const char *const kBoth = "双";
const char *const kRightSide = "右侧";
const char *const kLeftSide = "左侧";
const char *const kBothSides = "双侧";
const char *const kHeartGap = "\r\n\r\n";
const char *const kLineBreak = "\r\n";
} // namespace words

namespace notShown {
const char *const kPancreas = "胰腺因胃肠气干扰未显示。";
const char *const kBladder = "膀胱无尿未显示。";
} // namespace notShown

} // namespace report
