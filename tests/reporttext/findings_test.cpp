// The findings composer: which sentences it writes for a selection, in which
// order, when the colour-flow summary is added, and how the fetal part, the
// paired organs and the lower limbs are put together.
#include "Describers.h"
#include "FindingsComposer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace report;

namespace {

// Short names keep the case tables readable. The same ticks are often run under both types,
// because many colour texts carry a CDFI clause that their B-mode texts lack.
constexpr ReportType C = ReportType::Colour;
constexpr ReportType B = ReportType::BMode;

struct Tick {
    int organ;
    const char *slot; // disease codes; "" for a normal organ
};

// Storage is by organ number, so the order of the ticks cannot influence the text. The `[]` access
// does not report a bad number; callers have to pass valid ones.
Selection selectionOf(const std::vector<Tick> &ticks)
{
    Selection selection;
    for (const Tick &tick : ticks) {
        selection.checkState[tick.organ] = 1;
        selection.slotTexts[tick.organ] = QString::fromUtf8(tick.slot);
    }
    return selection;
}

QString composed(const std::vector<Tick> &ticks, ReportType type)
{
    return composeFindings(selectionOf(ticks), type);
}

struct Case {
    const char *name;
    std::vector<Tick> ticks;
    ReportType type;
    // The whole text is spelled out, so these rows fail on a change of wording as well as on a
    // change of composition.
    const char *expected;
};

void check(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composed(c.ticks, c.type).toStdString(), std::string(c.expected));
    }
}

// Kept apart from the summary below so that rows can join them with or without it, as B-mode and
// colour require.
const char *const kLiver = "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。";
const char *const kSummary = "CDFI：上述脏器未探及异常血流信号。";

// Cases whose expected text includes describer texts (tested on their own);
// these check how the composer puts them together.
struct AssembledCase {
    const char *name;
    std::vector<Tick> ticks;
    ReportType type;
    // A QString, because it is put together at run time from describer results. A reworded
    // describer changes both sides of the comparison alike, which leaves these rows to test order,
    // side words and separators.
    QString expected;
};

void checkAssembled(const std::vector<AssembledCase> &cases)
{
    for (const AssembledCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composed(c.ticks, c.type).toStdString(), c.expected.toStdString());
    }
}

// Starts after the side word, since the composer writes "右侧" or "左侧" in front when the other
// breast is abnormal. A normal breast ticked alone gets the shorter "右" or "左".
const char *const kBreastNormalTail = "乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。";
// Begins with the comma and brings the full stop, because kEyeBeside ends without punctuation;
// colour rows join the two.
const char *const kEyeFlowEnding = "，CDFI眼球壁无血流信号，视网膜中央动静脉可见。";
// The form used beside an abnormal eye. An eye ticked alone has another text, which repeats the
// side: "右眼大小形态及结构正常，右眼层次清晰".
const char *const kEyeBeside = "眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰";
// Artery and vein paragraphs, both indented by four spaces and separated by "\r\n". The CDFI
// wording belongs to the fixed text and stays in B-mode too.
const char *const kRightLimbTemplate = "    右侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    右侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";
const char *const kLeftLimbTemplate = "    左侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    左侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";

// The summary is written for a colour report if at least one described organ calls for it and no
// text before it has a flow statement. Heart and neck vessels carry their own in colour, so the
// liver beside them gets none. A normal appendix, ovulation, an effusion, or a pancreas or bladder
// not shown does not call for it, but does not prevent it beside a liver either.
TEST(FindingsComposer, FlowSummary)
{
    // Effusions and body surface are written after the summary. That is why the body surface's
    // CDFI clause does not stop the liver's summary, while the clause of an appendix finding,
    // which comes earlier, does.
    check({
        {"nothing ticked", {}, C, ""},
        {"liver, colour", {{Liver, ""}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。CDFI：上述脏器未探及异常血流信号。"},
        {"liver, B-mode", {{Liver, ""}}, B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"},
        {"the heart's own flow clause", {{Heart, ""}, {Liver, ""}}, C, "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常，CDFI各瓣口未探及异常血流信号。肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"},
        {"heart, B-mode", {{Heart, ""}, {Liver, ""}}, B, "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常。肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"},
        {"the appendix does not make it apply", {{Appendix, ""}}, C, "右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"},
        {"an appendix finding is a flow statement", {{Liver, ""}, {Appendix, "a"}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，CDFI管壁内有点条状血流信号，周边血流信号增多。"},
        {"normal appendix beside the liver", {{Liver, ""}, {Appendix, ""}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。CDFI：上述脏器未探及异常血流信号。"},
        {"pancreas not shown, alone", {{Pancreas, "j"}}, C, "胰腺因胃肠气干扰未显示。"},
        {"pancreas not shown beside the liver", {{Liver, ""}, {Pancreas, "j"}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。胰腺因胃肠气干扰未显示。CDFI：上述脏器未探及异常血流信号。"},
        {"normal pancreas", {{Pancreas, ""}}, C, "胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。CDFI：上述脏器未探及异常血流信号。"},
        {"bladder not shown", {{Bladder, "j"}}, C, "膀胱无尿未显示。"},
        {"normal bladder", {{Bladder, ""}}, C, "膀胱充盈，壁光滑连续，腔内未见异常回声。CDFI：上述脏器未探及异常血流信号。"},
        {"a stomach text without a finding", {{Stomach, "b"}}, C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃部胃壁呈弥漫性、均匀性、对称性增厚，回声减低，粘膜明显水肿，皱襞肿胀，胃部胃腔相对变小，未见明显肿块和溃疡灶，胃壁蠕动减弱，幽门管关闭欠佳，十二指肠球形态大小及内部回声未见异常。CDFI：上述脏器未探及异常血流信号。"},
        {"gallbladder not shown after a meal", {{Liver, ""}, {Gallbladder, "n"}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。餐后胆囊未显示。CDFI：上述脏器未探及异常血流信号。"},
        {"thyroid", {{Thyroid, ""}}, C, "甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。CDFI：上述脏器未探及异常血流信号。"},
        {"neck vessels carry their own flow clause", {{NeckVessels, ""}, {Liver, ""}}, C, "双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。\r\n肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"},
        {"neck vessels, B-mode", {{NeckVessels, ""}}, B, "双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。\r\n"},
        {"ovulation does not make it apply", {{Ovulation, ""}}, C, "双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。"},
        {"effusions follow the summary", {{Ascites, ""}, {PleuralEffusion, ""}, {Liver, ""}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。CDFI：上述脏器未探及异常血流信号。胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。"},
        {"an effusion alone", {{PleuralEffusion, ""}}, C, "胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。"},
        {"body surface, colour", {{BodySurface, ""}}, C, "肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位，CDFI未见异常血流信号。"},
        {"body surface, B-mode", {{BodySurface, ""}, {Liver, ""}}, B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位。"},
        {"body surface after the summary", {{BodySurface, ""}, {Liver, ""}}, C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。CDFI：上述脏器未探及异常血流信号。肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位，CDFI未见异常血流信号。"},
        {"uterus", {{Uterus, ""}}, C, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。CDFI：上述脏器未探及异常血流信号。"},
        {"very early pregnancy", {{VeryEarlyPregnancy, ""}}, C, "子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。CDFI：上述脏器未探及异常血流信号。"},
        {"early pregnancy", {{EarlyPregnancy, ""}}, B, "子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。"},
        {"very early before early pregnancy", {{EarlyPregnancy, ""}, {VeryEarlyPregnancy, ""}}, B, "子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。"},
    });
}

// Every organ normal: the composition order, and no summary after the heart.
TEST(FindingsComposer, CompositionOrder)
{
    std::vector<Tick> all;
    // Organ numbers run from 1 up to and including kOrganCount; there is no organ 0 to tick.
    for (int organ = 1; organ <= kOrganCount; ++organ) {
        // The stages are tested as a range, which relies on their numbers lying together between
        // the two ends. A ticked mid-late stage would bring the fetal part and its headings into
        // the text; the stages and ovulation have their own tests.
        const bool pregnancyOrOvulation = organ == Ovulation || (organ >= VeryEarlyPregnancy && organ <= MidLatePregnancy);
        if (!pregnancyOrOvulation)
            all.push_back({organ, ""});
    }
    // The colour text has no summary because heart, neck vessels and eyes already state their
    // flow. Two line breaks belong to the composition: the neck vessels end with one, and the
    // limbs start on a new line. In B-mode those clauses go, but the limbs keep theirs.
    check({
        {"colour", all, C, "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常，CDFI各瓣口未探及异常血流信号。双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。\r\n双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。膀胱充盈，壁光滑连续，腔内未见异常回声。前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。肠区扫查未见明显异常声像。子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。双侧附件区未见明显异常回声。胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位，CDFI未见异常血流信号。\r\n    双侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    双侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"},
        {"B-mode", all, B, "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常。双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。\r\n双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。膀胱充盈，壁光滑连续，腔内未见异常回声。前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。肠区扫查未见明显异常声像。子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。双侧附件区未见明显异常回声。胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位。\r\n    双侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    双侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"},
    });
}

// The headings "胎儿：" and "母体：" appear when something else is described beside the fetus; a fetus
// alone is written without them. With both stages ticked, early-mid is the one described.
TEST(FindingsComposer, FetalAndMaternalParts)
{
    // The mid-late colour text includes the umbilical S/D value, which counts as a flow statement,
    // so the kidneys get no summary. The early-mid text has none, and the liver beside it does get
    // one.
    check({
        {"mid-late fetus and kidneys", {{MidLatePregnancy, ""}, {RightKidney, ""}, {LeftKidney, ""}}, C, "胎儿：\r\n宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉，脐动脉血流S/D=。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。\r\n\r\n母体：\r\n双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。"},
        {"mid-late fetus and kidneys, B-mode", {{MidLatePregnancy, ""}, {RightKidney, ""}, {LeftKidney, ""}}, B, "胎儿：\r\n宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。\r\n\r\n母体：\r\n双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。"},
        {"mid-late fetus alone", {{MidLatePregnancy, ""}}, C, "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉，脐动脉血流S/D=。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"},
        {"early-mid fetus writes no flow statement", {{EarlyMidPregnancy, ""}, {Liver, ""}}, C, "胎儿：\r\n宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。\r\n\r\n母体：\r\n肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。CDFI：上述脏器未探及异常血流信号。"},
        {"early-mid fetus alone", {{EarlyMidPregnancy, ""}}, B, "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。"},
        {"early-mid before mid-late", {{MidLatePregnancy, ""}, {EarlyMidPregnancy, ""}}, B, "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。"},
    });
}

// Two normal kidneys share one "双肾" text. Once one of them has a code, the sides are written one
// after the other, right first. "Not found" is no flow statement, so the summary still follows the
// normal kidney.
TEST(FindingsComposer, Kidneys)
{
    check({
        {"both normal", {{RightKidney, ""}, {LeftKidney, ""}}, C, "双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。CDFI：上述脏器未探及异常血流信号。"},
        {"right alone", {{RightKidney, ""}}, B, "右肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。右输尿管无扩张。"},
        {"left alone", {{LeftKidney, ""}}, B, "左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。左输尿管无扩张。"},
        {"right not found, left normal", {{RightKidney, "x"}, {LeftKidney, ""}}, C, "右肾未探及。左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。左输尿管无扩张。CDFI：上述脏器未探及异常血流信号。"},
        {"right normal, left not found", {{RightKidney, ""}, {LeftKidney, "x"}}, C, "右肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。右输尿管无扩张。左肾未探及。CDFI：上述脏器未探及异常血流信号。"},
        {"both not found", {{RightKidney, "x"}, {LeftKidney, "x"}}, B, "右肾未探及。左肾未探及。"},
        {"left alone, not found", {{LeftKidney, "x"}}, B, "左肾未探及。"},
    });
}

// A kidney, bladder or testis finding with its own flow clause stands in for
// the summary, exactly as a stomach finding does.
TEST(FindingsComposer, UrogenitalFlowFlags)
{
    // The expected text is taken from the describer, and its flow flag is asserted first: without
    // the flag the composer would rightly add the summary and the comparison below would mislead.
    const Described cyst = describeKidney(u"h"_s, u"右"_s, C);
    ASSERT_TRUE(cyst.flow);
    EXPECT_EQ(composed({{RightKidney, "h"}, {LeftKidney, ""}}, C), cyst.text + u"左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。左输尿管无扩张。"_s);

    const Described clot = describeBladder(u"e"_s, C);
    ASSERT_TRUE(clot.flow);
    EXPECT_EQ(composed({{Bladder, "e"}}, C), clot.text);

    // The testis describer receives the side and writes it into its text, so the composer adds no
    // side word of its own.
    const Described orchitis = describeTestis(u"a"_s, u"左"_s, C);
    ASSERT_TRUE(orchitis.flow);
    EXPECT_EQ(composed({{LeftTestis, "a"}}, C), orchitis.text);

    // The opposite case: no flow statement in the finding, so the summary has to appear after both
    // sides.
    const Described hydrocele = describeTestis(u"b"_s, u"右"_s, C);
    ASSERT_FALSE(hydrocele.flow);
    EXPECT_EQ(composed({{RightTestis, "b"}, {LeftTestis, ""}}, C),
              hydrocele.text + u"左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"_s + QString::fromUtf8(kSummary));
}

TEST(FindingsComposer, Testes)
{
    check({
        {"both normal", {{RightTestis, ""}, {LeftTestis, ""}}, C, "双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。CDFI：上述脏器未探及异常血流信号。"},
        {"right alone", {{RightTestis, ""}}, B, "右侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"},
        {"left alone", {{LeftTestis, ""}}, B, "左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"},
    });

    // Equal slots lead to a single describer call with "双" instead of one call per side.
    const QString same = composed({{RightTestis, "ab"}, {LeftTestis, "ab"}}, B);
    EXPECT_EQ(same, describeTestis(u"ab"_s, u"双"_s, B).text);
    // Checks the wording itself, since the line above would also pass if the describer ignored the
    // side it was given.
    EXPECT_TRUE(same.startsWith(u"双侧睾丸"_s));

    // Differing slots are described separately and joined with nothing between them, right before
    // left.
    EXPECT_EQ(composed({{RightTestis, "a"}, {LeftTestis, "b"}}, B),
              describeTestis(u"a"_s, u"右"_s, B).text + describeTestis(u"b"_s, u"左"_s, B).text);
    EXPECT_EQ(composed({{RightTestis, ""}, {LeftTestis, "e"}}, B),
              u"右侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"_s + describeTestis(u"e"_s, u"左"_s, B).text);
    EXPECT_EQ(composed({{RightTestis, "d"}}, B), describeTestis(u"d"_s, u"右"_s, B).text);
}

// The breast, eye, adnexa and lower-limb describers are not there yet: an
// abnormal slot of these organs reads as an empty text without flags.
TEST(FindingsComposer, Breasts)
{
    // The pair uses its own word, "双乳", while one side alone is "右乳房" or "左乳房".
    check({
        {"both normal", {{RightBreast, ""}, {LeftBreast, ""}}, C, "双乳形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。CDFI：上述脏器未探及异常血流信号。"},
        {"right alone", {{RightBreast, ""}}, B, "右乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"},
        {"left alone", {{LeftBreast, ""}}, B, "左乳房形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"},
    });
    // describeBreast takes no side, so the rows below put "右侧" or "左侧" in front, also when just
    // one breast is ticked.
    const QString a = describeBreast(u"a"_s, B).text, b = describeBreast(u"b"_s, B).text;
    checkAssembled({
        {"right abnormal, left normal", {{RightBreast, "a"}, {LeftBreast, ""}}, B, u"右侧"_s + a + u"左侧"_s + QString::fromUtf8(kBreastNormalTail)},
        {"right normal, left abnormal", {{RightBreast, ""}, {LeftBreast, "a"}}, B, u"右侧"_s + QString::fromUtf8(kBreastNormalTail) + u"左侧"_s + a},
        {"both abnormal", {{RightBreast, "a"}, {LeftBreast, "b"}}, B, u"右侧"_s + a + u"左侧"_s + b},
        {"right alone, abnormal", {{RightBreast, "a"}}, B, u"右侧"_s + a},
        {"left alone, abnormal", {{LeftBreast, "a"}}, B, u"左侧"_s + a},
        // A breast finding with its own flow statement takes the place of the summary.
        {"abnormal breast in colour", {{RightBreast, "i"}}, C, u"右侧"_s + describeBreast(u"i"_s, C).text},
        {"abnormal breast without a flow statement", {{RightBreast, "a"}}, C, u"右侧"_s + describeBreast(u"a"_s, C).text + QString::fromUtf8(kSummary)},
    });
}

// Normal eyes in colour already end with a flow clause, so no summary follows them. The clause
// closes the sentence, which is why the B-mode text ends right after the optic nerve.
TEST(FindingsComposer, Eyes)
{
    check({
        {"both normal", {{RightEye, ""}, {LeftEye, ""}}, C, "双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。"},
        {"both normal, B-mode", {{RightEye, ""}, {LeftEye, ""}}, B, "双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。"},
        {"right alone", {{RightEye, ""}}, C, "右眼大小形态及结构正常，右眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。"},
        {"left alone", {{LeftEye, ""}}, B, "左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。"},
    });
    // Both eyes get code "a" on purpose: unlike equal testis slots they are not merged, and the
    // expected text is the right description followed by the left.
    const QString right = describeEye(u"a"_s, u"右"_s, C).text, left = describeEye(u"a"_s, u"左"_s, C).text;
    checkAssembled({
        {"left beside an abnormal right", {{RightEye, "a"}, {LeftEye, ""}}, C, right + u"左"_s + QString::fromUtf8(kEyeBeside) + QString::fromUtf8(kEyeFlowEnding)},
        {"right beside an abnormal left", {{RightEye, ""}, {LeftEye, "a"}}, C, u"右"_s + QString::fromUtf8(kEyeBeside) + QString::fromUtf8(kEyeFlowEnding) + left},
        {"both abnormal", {{RightEye, "a"}, {LeftEye, "a"}}, C, right + left},
        {"left alone, abnormal", {{LeftEye, "a"}}, B, describeEye(u"a"_s, u"左"_s, B).text},
    });
}

TEST(FindingsComposer, AdnexaAndOvulation)
{
    // The ovulation sentence comes after the adnexa and before the summary, which is the last
    // thing written here.
    check({
        {"both normal", {{RightAdnexa, ""}, {LeftAdnexa, ""}}, C, "双侧附件区未见明显异常回声。CDFI：上述脏器未探及异常血流信号。"},
        {"right alone", {{RightAdnexa, ""}}, B, "右侧附件区未见明显异常回声。"},
        {"left alone", {{LeftAdnexa, ""}}, B, "左侧附件区未见明显异常回声。"},
        {"ovulation before the summary", {{Ovulation, ""}, {RightAdnexa, ""}, {LeftAdnexa, ""}}, C, "双侧附件区未见明显异常回声。双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。CDFI：上述脏器未探及异常血流信号。"},
    });
    // describeAdnexa takes no side either. The composer adds "右" or "左" when both boxes are
    // ticked, but nothing when a single abnormal one is.
    const QString a = describeAdnexa(u"a"_s, B).text, b = describeAdnexa(u"b"_s, B).text;
    // Next to a normal partner this text stands alone, with no side word and no sentence for the
    // other side. With findings on both sides it does so if it comes from the left; from the
    // right, both texts are written with their side words.
    const QString ca = describeAdnexa(u"ca"_s, B).text; // describes both ovaries
    const QString m = describeAdnexa(u"m"_s, C).text;   // no flow statement of its own
    checkAssembled({
        {"right abnormal, left normal", {{RightAdnexa, "a"}, {LeftAdnexa, ""}}, B, u"右"_s + a + u"左侧附件区未见明显异常回声。"_s},
        {"right normal, left abnormal", {{RightAdnexa, ""}, {LeftAdnexa, "a"}}, B, u"右侧附件区未见明显异常回声。左"_s + a},
        {"both abnormal", {{RightAdnexa, "a"}, {LeftAdnexa, "b"}}, B, u"右"_s + a + u"左"_s + b},
        {"both ovaries on the right: its text alone", {{RightAdnexa, "ca"}, {LeftAdnexa, ""}}, B, ca},
        {"both ovaries on the left: its text alone", {{RightAdnexa, ""}, {LeftAdnexa, "ca"}}, B, ca},
        {"both abnormal, both ovaries on the left", {{RightAdnexa, "a"}, {LeftAdnexa, "ca"}}, B, ca},
        {"both abnormal, both ovaries on the right only", {{RightAdnexa, "ca"}, {LeftAdnexa, "b"}}, B, u"右"_s + ca + u"左"_s + b},
        {"one abnormal takes no side word", {{LeftAdnexa, "a"}}, C, describeAdnexa(u"a"_s, C).text},
        {"no flow statement: the summary follows", {{LeftAdnexa, "m"}}, C, m + QString::fromUtf8(kSummary)},
    });
}

// Code "w" of the uterus ("子宫附件显示不清") leaves out adnexa and ovulation.
TEST(FindingsComposer, UnclearUterusOmitsAdnexaAndOvulation)
{
    for (ReportType type : {C, B}) {
        const QString withAdnexa = composed({{Uterus, "w"}, {RightAdnexa, ""}, {LeftAdnexa, ""}, {Ovulation, ""}}, type);
        // Compared with the uterus ticked alone, so the test does not depend on the wording for
        // "w".
        EXPECT_EQ(withAdnexa, composed({{Uterus, "w"}}, type));
        // Needed besides the equality above, which would still hold if the uterus text itself
        // contained this sentence.
        EXPECT_FALSE(withAdnexa.contains(u"双侧附件区未见明显异常回声。"_s));
        EXPECT_FALSE(withAdnexa.contains(u"双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。"_s));
    }
    // The counterpart: another uterus code leaves the adnexa in, so the omission is tied to "w".
    EXPECT_TRUE(composed({{Uterus, "v"}, {RightAdnexa, ""}, {LeftAdnexa, ""}}, C).contains(u"双侧附件区未见明显异常回声。"_s));
}

// The limbs start on a new line if a finding stands before them. The fetal part does not count as
// one: "母体：" already ends with a line break, and a second would leave an empty line.
TEST(FindingsComposer, LowerLimbs)
{
    check({
        {"first finding: no new line", {{RightLowerLimb, ""}}, C, kRightLimbTemplate},
        {"left alone", {{LeftLowerLimb, ""}}, B, kLeftLimbTemplate},
        {"both normal", {{RightLowerLimb, ""}, {LeftLowerLimb, ""}}, B, "    双侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    双侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"},
        {"the fetal part does not count", {{MidLatePregnancy, ""}, {RightLowerLimb, ""}}, B, "胎儿：\r\n宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。\r\n\r\n母体：\r\n    右侧股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    右侧股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"},
    });
    const QString nl = u"\r\n"_s;
    // describeLowerLimb writes the side itself, so the rows add nothing but line breaks.
    const QString ra = describeLowerLimb(u"a"_s, u"右"_s, B).text;
    const QString lb = describeLowerLimb(u"b"_s, u"左"_s, B).text;
    // Between two separately described limbs there is a line break as well, even when the right
    // one is the first text.
    checkAssembled({
        {"after other findings: on a new line", {{Liver, ""}, {RightLowerLimb, ""}}, B, QString::fromUtf8(kLiver) + nl + QString::fromUtf8(kRightLimbTemplate)},
        {"after the summary", {{Liver, ""}, {LeftLowerLimb, ""}}, C, QString::fromUtf8(kLiver) + QString::fromUtf8(kSummary) + nl + QString::fromUtf8(kLeftLimbTemplate)},
        {"after the body surface", {{BodySurface, ""}, {RightLowerLimb, ""}}, B, u"肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位。"_s + nl + QString::fromUtf8(kRightLimbTemplate)},
        {"right alone, abnormal", {{Liver, ""}, {RightLowerLimb, "a"}}, B, QString::fromUtf8(kLiver) + nl + ra},
        {"right abnormal beside a normal left", {{RightLowerLimb, "a"}, {LeftLowerLimb, ""}}, B, ra + nl + QString::fromUtf8(kLeftLimbTemplate)},
        {"left abnormal beside a normal right", {{Liver, ""}, {RightLowerLimb, ""}, {LeftLowerLimb, "b"}}, B, QString::fromUtf8(kLiver) + nl + QString::fromUtf8(kRightLimbTemplate) + nl + lb},
        {"both abnormal", {{Liver, ""}, {RightLowerLimb, "a"}, {LeftLowerLimb, "b"}}, B, QString::fromUtf8(kLiver) + nl + ra + nl + lb},
    });
}

// An abnormal heart is followed by an empty line in both report types, whereas a normal heart runs
// straight into the next organ.
TEST(FindingsComposer, HeartGapAfterAnAbnormalHeart)
{
    // The heart's template counts as a flow statement: no summary after the liver.
    checkAssembled({
        {"abnormal heart, colour", {{Heart, "a"}, {Liver, ""}}, C, describeHeart(u"a"_s, C).text + u"\r\n\r\n"_s + QString::fromUtf8(kLiver)},
        {"abnormal heart, B-mode", {{Heart, "a"}, {Liver, ""}}, B, describeHeart(u"a"_s, B).text + u"\r\n\r\n"_s + QString::fromUtf8(kLiver)},
    });
}

TEST(FindingsComposer, AppendsToTheBox)
{
    const Selection liver = selectionOf({{Liver, ""}});
    const QString once = QString::fromUtf8(kLiver) + QString::fromUtf8(kSummary);
    EXPECT_EQ(appendFindings(QString(), liver, C), once);
    // Existing text is neither inspected nor replaced: a second call adds the findings and the
    // summary again, with no separator.
    EXPECT_EQ(appendFindings(appendFindings(QString(), liver, C), liver, C), once + once);
    EXPECT_EQ(appendFindings(u"earlier text\r\n"_s, liver, B), u"earlier text\r\n"_s + QString::fromUtf8(kLiver));
    // With nothing ticked the box keeps its text, and not even the summary is added in colour.
    EXPECT_EQ(appendFindings(u"earlier text"_s, Selection{}, C), u"earlier text"_s);
    EXPECT_EQ(composeFindings(Selection{}, C), QString());
}

} // namespace
