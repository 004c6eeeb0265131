// The conclusion composer: numbering, pairing, the closing sentence, the
// pregnancy phrases and the final assembly. Organs whose phrase builders are
// not in the workstation's table yet are served here by builders that give
// the phrases their tables give for the slots used, so the composer's own
// rules can be checked for them now.
#include "ConclusionComposer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// One organ box: ticked (or not) with the given disease codes.
struct Box {
    // Index into both checkState and slotTexts. The writes go through `at`, so a number out of
    // range throws instead of overwriting other memory.
    int slot;
    const char *codes = "";
    // False leaves the codes in an unticked box. Such codes give no line, yet a "w" in the uterus
    // slot still suppresses adnexa and ovulation, so tick and codes must be settable apart.
    bool ticked = true;
};

// Boxes are stored by organ number, so the order of a test's list cannot reach the composer; cases
// list organs out of order to show that the composer fixes the order itself. A slot listed twice
// keeps its later entry.
Selection selectionOf(const std::vector<Box> &boxes)
{
    Selection selection;
    for (const Box &box : boxes) {
        selection.checkState.at(box.slot) = box.ticked ? 1 : 0;
        selection.slotTexts.at(box.slot) = QString::fromUtf8(box.codes);
    }
    return selection;
}

struct Case {
    const char *what;
    std::vector<Box> boxes;
    // The full text, compared exactly. Finding lines end with "\r\n" and the closing sentence has
    // no line break after it, so an expected text ending in "\r\n" also says that nothing followed
    // the last finding.
    const char *conclusion;
};

// Calls that leave out `builders` test the workstation's own table. Cases with findings in the
// organs of kLaterPhrases must pass withLaterOrgans(); normal organs work with either table.
void checkCases(const std::vector<Case> &cases, const PhraseBuilders &builders = conclusionBuilders())
{
    for (const Case &c : cases) {
        // Names the row in failures raised during this pass, including the ADD_FAILURE in
        // laterPhrase, whose own message does not say which case asked.
        SCOPED_TRACE(c.what);
        const std::string got = composeConclusion(selectionOf(c.boxes), builders).toStdString();
        EXPECT_EQ(got, std::string(c.conclusion)) << "composed: " << got;
    }
}

// Phrases of the organs whose builders come later, for the slot texts used
// below. `side` is put in front for the organs whose phrase begins with it.
struct LaterPhrase {
    // For a pair this has to be the right organ's number: rowSlot turns the left number into the
    // right one before the lookup, so a row under LeftEye would not be found.
    int slot;
    // Matched as a whole string, so letter order counts: "ab" and "ba" of the eye need separate
    // rows although their text is equal.
    const char *codes;
    const char *text;
    // Stays false for breasts and adnexa, where the composer writes the side itself: "乳腺囊肿。" comes
    // out as "右乳腺囊肿。". Setting it there would double the side word.
    bool withSide = false;
    // Asks the composer for an extra numbered line "子宫直肠窝积液。" directly after the phrase's own
    // line.
    bool pouch = false;
    // The finding covers both ovaries, so the composer writes "双附件" and does not mention a normal
    // other side.
    bool bilateral = false;
    // Names the side without findings when one slot covers both sides. The composer puts it into
    // the closing sentence: neck vessels "h" is a left finding, so "右侧颈动脉" is reported normal.
    // Empty adds no name.
    const char *cleanSide = "";
};

const LaterPhrase kLaterPhrases[] = {
    {Heart, "a", "心。"},
    {NeckVessels, "h", "左颈动脉内中膜增厚。", false, false, false, "右侧颈动脉"},
    {NeckVessels, "ajq", "右颈动脉内中膜增厚，左颈总动脉附壁斑块，右锁骨下动脉盗血。"},
    {RightEye, "a", "眼白内障。", true},
    {RightEye, "ab", "眼白内障伴晶状体半脱位。", true},
    {RightEye, "ba", "眼白内障伴晶状体半脱位。", true},
    {RightEye, "d", "眼玻璃体出血。", true},
    {Thyroid, "b", "结节性甲状腺肿。"},
    {RightBreast, "h", "乳腺囊肿。"},
    {RightBreast, "e", "乳腺炎。"},
    {Uterus, "i", "子宫肌壁间肌瘤。"},
    {Uterus, "iv", "子宫肌壁间肌瘤。", false, true},
    {Uterus, "w", "膀胱不充盈，子宫附件图象模糊难辨。"},
    {VeryEarlyPregnancy, "gj", "宫内节育环伴宫内早早孕伴孕囊旁积液。"},
    {EarlyPregnancy, "gi", "宫内节育环伴宫内早孕。", false, true},
    {EarlyPregnancy, "lo", "胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液。"},
    {EarlyMidPregnancy, "a", "单活胎头位中孕（相当于孕周天），脐带绕颈圈。"},
    {MidLatePregnancy, "dw", "单胎头位晚孕，胎死宫内，左侧肾窦分离。"},
    {RightAdnexa, "a", "囊性回声（卵泡囊肿可能）。"},
    {RightAdnexa, "c", "多囊卵巢。", false, false, true},
    {RightAdnexa, "e", "囊性占位（巧克力囊肿可能）。"},
    {BodySurface, "z", "腹股沟区囊实混合性肿物（考虑腹股沟直疝）。"},
    {RightLowerLimb, "a", "下肢动脉硬化闭塞症。", true},
    {RightLowerLimb, "kh", "下肢深静脉血栓形成，%1下肢深静脉瓣功能不全。", true},
};

// Left organs share the right organ's rows.
int rowSlot(int slot)
{
    switch (slot) {
    case LeftEye: return RightEye;
    case LeftBreast: return RightBreast;
    case LeftAdnexa: return RightAdnexa;
    case LeftLowerLimb: return RightLowerLimb;
    default: return slot;
    }
}

// A builder receives codes and side but no organ number, so the number is a template argument.
// Each instantiation is a separate function of the same signature and can fill its own table
// entry.
template <int Slot>
Concluded laterPhrase(const QString &codes, const QString &side)
{
    for (const LaterPhrase &row : kLaterPhrases) {
        if (row.slot != rowSlot(Slot) || codes != QString::fromUtf8(row.codes))
            continue;
        QString text = QString::fromUtf8(row.text);
        // `replace` edits the text in place and returns it, so the side lands in front and inside.
        // For "kh" on the left limb, "下肢…，%1下肢…" becomes "左下肢…，左下肢…".
        if (row.withSide)
            text = side + text.replace(QStringLiteral("%1"), side);
        Concluded result;
        result.text = text;
        result.ok = true;
        result.cleanSide = QString::fromUtf8(row.cleanSide);
        result.pouch = row.pouch;
        result.bilateral = row.bilateral;
        return result;
    }
    // Fails the test without leaving the function, so an empty result must still be returned. The
    // message gives the slot that was asked for, which for a left organ differs from the slot of
    // its row.
    ADD_FAILURE() << "no phrase for slot " << Slot << " codes " << codes.toStdString();
    return {};
}

PhraseBuilders withLaterOrgans()
{
    // Starting from the workstation's table keeps the real builders of the organs not replaced
    // below, such as liver and kidneys, so one case can mix both kinds.
    PhraseBuilders builders = conclusionBuilders();
    builders[Heart] = &laterPhrase<Heart>;
    builders[NeckVessels] = &laterPhrase<NeckVessels>;
    builders[RightEye] = &laterPhrase<RightEye>;
    builders[LeftEye] = &laterPhrase<LeftEye>;
    builders[Thyroid] = &laterPhrase<Thyroid>;
    builders[RightBreast] = &laterPhrase<RightBreast>;
    builders[LeftBreast] = &laterPhrase<LeftBreast>;
    builders[Uterus] = &laterPhrase<Uterus>;
    builders[VeryEarlyPregnancy] = &laterPhrase<VeryEarlyPregnancy>;
    builders[EarlyPregnancy] = &laterPhrase<EarlyPregnancy>;
    builders[EarlyMidPregnancy] = &laterPhrase<EarlyMidPregnancy>;
    builders[MidLatePregnancy] = &laterPhrase<MidLatePregnancy>;
    builders[RightAdnexa] = &laterPhrase<RightAdnexa>;
    builders[LeftAdnexa] = &laterPhrase<LeftAdnexa>;
    builders[BodySurface] = &laterPhrase<BodySurface>;
    builders[RightLowerLimb] = &laterPhrase<RightLowerLimb>;
    builders[LeftLowerLimb] = &laterPhrase<LeftLowerLimb>;
    return builders;
}

TEST(ConclusionComposer, WorkedExamples)
{
    checkCases({
        {"nothing ticked", {}, ""},
        {"abdominal example",
         {{Liver, "b"}, {Gallbladder, "fd"}, {Pancreas}, {Spleen}, {RightKidney}, {LeftKidney}, {Bladder}, {Prostate}},
         "1、脂肪肝。\r\n2、胆囊结石伴慢性胆囊炎。\r\n3、胰脾双肾双输尿管膀胱前列腺未见明显异常声像。"},
        {"only the liver, normal", {{Liver}}, "肝未见明显异常声像。"},
        {"normal liver and kidneys beside gallstones",
         {{Liver}, {Gallbladder, "f"}, {RightKidney}, {LeftKidney}},
         "1、胆囊结石。\r\n2、肝双肾双输尿管未见明显异常声像。"},
        {"gallbladder not shown after a meal, beside a normal liver",
         {{Liver}, {Gallbladder, "n"}},
         "肝未见明显异常声像，餐后胆囊未显示。"},
        {"gallbladder not shown after a meal, alone", {{Gallbladder, "n"}}, "餐后胆囊未显示。"},
        {"right renal cyst, left kidney normal",
         {{RightKidney, "h"}, {LeftKidney}},
         "1、右肾囊肿。\r\n2、左肾双输尿管未见明显异常声像。"},
        {"late pregnancy alone", {{MidLatePregnancy}}, "单活胎头位中晚孕。"},
        {"late pregnancy with a normal liver", {{MidLatePregnancy}, {Liver}}, "单活胎头位中晚孕。母体肝未见明显异常声像。"},
        {"early pregnancy with only the pouch", {{EarlyPregnancy, "i"}}, "1、子宫直肠窝积液。\r\n2、宫内早孕。"},
        {"ovulation monitoring alone", {{Ovulation}}, "侧卵巢见优势/成熟卵泡。"},
        {"pleural effusion alone", {{PleuralEffusion}}, "1、胸腔积液。\r\n"},
    });
}

// Two sides merge into "双" when their slot texts are equal, not when their phrases are. "a" with
// "a" gives "双眼白内障。", while "ab" with "ba" gives the same phrase once per side on a single
// numbered line.
TEST(ConclusionComposer, WorkedExamplesOfLaterOrgans)
{
    // In the last row the uterus line already says the adnexa cannot be made out, so ticked normal
    // adnexa and the ovulation sentence are left out.
    checkCases(
        {
            {"gynaecological example",
             {{Uterus, "i"}, {RightAdnexa, "e"}, {LeftAdnexa}},
             "1、子宫肌壁间肌瘤。\r\n2、右附件囊性占位（巧克力囊肿可能）。\r\n3、左附件未见明显异常声像。"},
            {"both eyes with the same slot", {{RightEye, "a"}, {LeftEye, "a"}}, "1、双眼白内障。\r\n"},
            {"same eye diseases ticked in another order",
             {{RightEye, "ab"}, {LeftEye, "ba"}},
             "1、右眼白内障伴晶状体半脱位。左眼白内障伴晶状体半脱位。\r\n"},
            {"right breast cyst, left breast normal",
             {{RightBreast, "h"}, {LeftBreast}},
             "1、右乳腺囊肿。\r\n2、左侧乳房未见明显异常声像。"},
            {"uterus and adnexa not made out, adnexa and ovulation ticked",
             {{Uterus, "w"}, {RightAdnexa}, {LeftAdnexa}, {Ovulation}},
             "1、膀胱不充盈，子宫附件图象模糊难辨。\r\n"},
        },
        withLaterOrgans());
}

TEST(ConclusionComposer, NormalOrgansInConclusionOrder)
{
    // Every organ ticked without diseases, through the workstation's own
    // builder table: normal organs need no phrase builder.
    checkCases({
        {"everything normal",
         {{Heart}, {NeckVessels}, {RightEye}, {LeftEye}, {Thyroid}, {RightBreast}, {LeftBreast}, {Stomach}, {Liver},
          {Gallbladder}, {Pancreas}, {Spleen}, {RightKidney}, {LeftKidney}, {Bladder}, {Prostate}, {SeminalVesicles},
          {RightTestis}, {LeftTestis}, {Appendix}, {Bowel}, {Uterus}, {RightAdnexa}, {LeftAdnexa}, {Ovulation},
          {PleuralEffusion}, {Ascites}, {BodySurface}, {RightLowerLimb}, {LeftLowerLimb}},
         "1、胸腔积液。\r\n2、腹腔积液。\r\n"
         "3、心脏双侧颈动脉双眼甲状腺双侧乳房胃肝胆胰脾双肾双输尿管膀胱前列腺双侧精囊双侧睾丸子宫双侧附件"
         "未见明显异常声像，右下腹未见典型阑尾肿大声像，肠区扫查未发现明显异常声像。"
         "体表肿胀处扫查未见明显异常声像。双下肢血管扫查未见明显异常声像。"
         "侧卵巢见优势/成熟卵泡。"},
        {"boxes not ticked are skipped, whatever their slots hold",
         {{Liver, "b", false}, {RightTestis, "a", false}, {LeftTestis}, {Uterus, "v", false}},
         "左睾丸未见明显异常声像。"},
    });
}

// An organ that could not be shown is not listed among the normal names. It adds a clause after
// them, joined by "，", in a fixed order from gallbladder to bowel, and the last clause ends with
// "。". The bowel's wording depends on its place: "未见明显异常声像" when it stands alone, "未发现明显异常声像"
// after a name or another clause.
TEST(ConclusionComposer, ClosingSentenceFlags)
{
    checkCases({
        {"pancreas not shown, alone", {{Pancreas, "j"}}, "胰腺因胃肠气干扰未显示。"},
        {"pancreas not shown, after a name", {{Liver}, {Pancreas, "j"}}, "肝未见明显异常声像，胰腺因胃肠气干扰未显示。"},
        {"spleen not shown", {{Spleen, "l"}}, "脾因肺下界掩盖未显示。"},
        {"bladder not shown", {{Bladder, "j"}}, "膀胱无尿未显示。"},
        {"prostate not shown", {{Prostate, "i"}}, "前列腺未显示。"},
        {"appendix normal, alone", {{Appendix}}, "右下腹未见典型阑尾肿大声像。"},
        {"appendix normal, after a name", {{Liver}, {Appendix}}, "肝未见明显异常声像，右下腹未见典型阑尾肿大声像。"},
        {"bowel normal, alone", {{Bowel}}, "肠区扫查未见明显异常声像。"},
        {"bowel normal, after a name", {{Liver}, {Bowel}}, "肝未见明显异常声像，肠区扫查未发现明显异常声像。"},
        {"bowel normal after another flag", {{Gallbladder, "n"}, {Bowel}}, "餐后胆囊未显示，肠区扫查未发现明显异常声像。"},
        {"every flag, in order",
         {{Bowel}, {Appendix}, {Prostate, "i"}, {Bladder, "j"}, {Spleen, "l"}, {Pancreas, "j"}, {Gallbladder, "n"}},
         "餐后胆囊未显示，胰腺因胃肠气干扰未显示，脾因肺下界掩盖未显示，膀胱无尿未显示，前列腺未显示，"
         "右下腹未见典型阑尾肿大声像，肠区扫查未发现明显异常声像。"},
        {"not-shown organ beside a numbered line",
         {{Stomach, "i"}, {Spleen, "l"}},
         "1、胃粘膜隆起样病变（胃息肉可能）。\r\n2、脾因肺下界掩盖未显示。"},
        {"spleen not found is a line", {{Spleen, "m"}}, "1、脾未探及。\r\n"},
        {"appendicitis", {{Appendix, "a"}}, "1、阑尾区腊肠样盲管——考虑单纯性阑尾炎。\r\n"},
        {"appendix code without a phrase writes nothing", {{Appendix, "z"}}, ""},
        {"ileus", {{Bowel, "b"}}, "1、考虑回肠梗阻可能。\r\n"},
        {"liver with only intrahepatic duct dilatation", {{Liver, "l"}}, ""},
        {"a phrase of a full stop alone takes no number", {{Liver, "l"}, {Gallbladder, "j"}}, "1、胆囊息肉。\r\n"},
        {"both effusions", {{Ascites}, {PleuralEffusion}}, "1、胸腔积液。\r\n2、腹腔积液。\r\n"},
        {"effusion line before the closing sentence", {{Ascites}, {Liver}}, "1、腹腔积液。\r\n2、肝未见明显异常声像。"},
    });
}

// One slot holds both sides, so the builder has to report which side is free. "a" is a right
// finding and names the left; "ah" covers both sides and leaves no closing sentence.
TEST(ConclusionComposer, SeminalVesiclesNameTheirCleanSide)
{
    checkCases({
        {"normal", {{SeminalVesicles}}, "双侧精囊未见明显异常声像。"},
        {"right side only", {{SeminalVesicles, "a"}}, "1、右侧精囊急性精囊炎。\r\n2、左侧精囊未见明显异常声像。"},
        {"left side only", {{SeminalVesicles, "k"}}, "1、左精囊囊肿。\r\n2、右侧精囊未见明显异常声像。"},
        {"both sides", {{SeminalVesicles, "ah"}}, "1、双侧精囊急性精囊炎。\r\n"},
    });
}

// Kidney and ureter are judged apart. A cyst leaves its own ureter clean, so right "h" beside a
// normal left gives "左肾双输尿管"; a right ureter stone, "a", leaves just "左肾左输尿管". Differing findings
// share one numbered line, and a ureter without a finding is still named after it. With both
// kidneys not found, no ureter is mentioned.
TEST(ConclusionComposer, KidneysAndUreters)
{
    checkCases({
        {"both normal", {{RightKidney}, {LeftKidney}}, "双肾双输尿管未见明显异常声像。"},
        {"right ureter stone, left normal",
         {{RightKidney, "a"}, {LeftKidney}},
         "1、右输尿管段结石。\r\n2、左肾左输尿管未见明显异常声像。"},
        {"right normal, left cyst", {{RightKidney}, {LeftKidney, "h"}}, "1、左肾囊肿。\r\n2、右肾双输尿管未见明显异常声像。"},
        {"right normal, left ureter dilated",
         {{RightKidney}, {LeftKidney, "c"}},
         "1、左输尿管段扩张。\r\n2、右肾右输尿管未见明显异常声像。"},
        {"different findings, right ureter clean",
         {{RightKidney, "h"}, {LeftKidney, "a"}},
         "1、右肾囊肿。左输尿管段结石。\r\n2、右输尿管未见明显异常声像。"},
        {"different findings, left ureter clean",
         {{RightKidney, "a"}, {LeftKidney, "h"}},
         "1、右输尿管段结石。左肾囊肿。\r\n2、左输尿管未见明显异常声像。"},
        {"both ureters involved", {{RightKidney, "a"}, {LeftKidney, "c"}}, "1、右输尿管段结石。左输尿管段扩张。\r\n"},
        {"same findings", {{RightKidney, "h"}, {LeftKidney, "h"}}, "1、双肾囊肿。\r\n2、双输尿管未见明显异常声像。"},
        {"both not found", {{RightKidney, "x"}, {LeftKidney, "x"}}, "1、双肾未探及。\r\n"},
        {"right alone, normal", {{RightKidney}}, "右肾右输尿管未见明显异常声像。"},
        {"right alone, cyst", {{RightKidney, "h"}}, "1、右肾囊肿。\r\n2、右输尿管未见明显异常声像。"},
        {"left alone, normal", {{LeftKidney}}, "左肾左输尿管未见明显异常声像。"},
        {"left alone, ureter stone", {{LeftKidney, "b"}}, "1、左输尿管膀胱壁内段结石。\r\n"},
    });
}

// Same pairing as the eyes: equal slot texts merge into "双", differing ones share a number, and a
// normal partner moves to the closing sentence.
TEST(ConclusionComposer, Testes)
{
    checkCases({
        {"both normal", {{RightTestis}, {LeftTestis}}, "双侧睾丸未见明显异常声像。"},
        {"right abnormal", {{RightTestis, "a"}, {LeftTestis}}, "1、右睾丸炎。\r\n2、左睾丸未见明显异常声像。"},
        {"left abnormal", {{RightTestis}, {LeftTestis, "b"}}, "1、左睾丸鞘膜积液。\r\n2、右睾丸未见明显异常声像。"},
        {"different findings", {{RightTestis, "a"}, {LeftTestis, "b"}}, "1、右睾丸炎。左睾丸鞘膜积液。\r\n"},
        {"same diseases, another order",
         {{RightTestis, "ab"}, {LeftTestis, "ba"}},
         "1、右睾丸炎伴睾丸鞘膜积液。左睾丸炎伴睾丸鞘膜积液。\r\n"},
        {"same slot", {{RightTestis, "c"}, {LeftTestis, "c"}}, "1、双睾丸扭转。\r\n"},
        {"right alone, normal", {{RightTestis}}, "右睾丸未见明显异常声像。"},
        {"right alone, abnormal", {{RightTestis, "a"}}, "1、右睾丸炎。\r\n"},
        {"left alone, normal", {{LeftTestis}}, "左睾丸未见明显异常声像。"},
        {"left alone, abnormal", {{LeftTestis, "e"}}, "1、左精索静脉曲张。\r\n"},
    });
}

// The normal breast has two names: "左侧乳房" beside a finding on the right, but "左乳房" when it is the
// one side ticked. The eyes use "左眼" in both situations.
TEST(ConclusionComposer, EyesAndBreasts)
{
    checkCases(
        {
            {"both eyes normal", {{RightEye}, {LeftEye}}, "双眼未见明显异常声像。"},
            {"right eye abnormal", {{RightEye, "a"}, {LeftEye}}, "1、右眼白内障。\r\n2、左眼未见明显异常声像。"},
            {"left eye abnormal", {{RightEye}, {LeftEye, "d"}}, "1、左眼玻璃体出血。\r\n2、右眼未见明显异常声像。"},
            {"different eye findings", {{RightEye, "a"}, {LeftEye, "d"}}, "1、右眼白内障。左眼玻璃体出血。\r\n"},
            {"right eye alone, normal", {{RightEye}}, "右眼未见明显异常声像。"},
            {"left eye alone, abnormal", {{LeftEye, "d"}}, "1、左眼玻璃体出血。\r\n"},
            {"left eye alone, normal", {{LeftEye}}, "左眼未见明显异常声像。"},
            {"both breasts normal", {{RightBreast}, {LeftBreast}}, "双侧乳房未见明显异常声像。"},
            {"left breast abnormal", {{RightBreast}, {LeftBreast, "e"}}, "1、左乳腺炎。\r\n2、右侧乳房未见明显异常声像。"},
            {"different breast findings", {{RightBreast, "h"}, {LeftBreast, "e"}}, "1、右乳腺囊肿。左乳腺炎。\r\n"},
            {"same breast slot", {{RightBreast, "h"}, {LeftBreast, "h"}}, "1、双乳腺囊肿。\r\n"},
            {"right breast alone, normal", {{RightBreast}}, "右乳房未见明显异常声像。"},
            {"right breast alone, abnormal", {{RightBreast, "h"}}, "1、右乳腺囊肿。\r\n"},
            {"left breast alone, normal", {{LeftBreast}}, "左乳房未见明显异常声像。"},
        },
        withLaterOrgans());
}

// With a finding on one side, its bilateral flag decides alone. With differing findings on both,
// the flag is honoured on the left, whose phrase then stands for both sides; a flag on the right
// alone leaves two separate phrases.
TEST(ConclusionComposer, Adnexa)
{
    checkCases(
        {
            {"both normal", {{RightAdnexa}, {LeftAdnexa}}, "双侧附件未见明显异常声像。"},
            {"right bilateral finding, left normal", {{RightAdnexa, "c"}, {LeftAdnexa}}, "1、双附件多囊卵巢。\r\n"},
            {"left bilateral finding, right normal", {{RightAdnexa}, {LeftAdnexa, "c"}}, "1、双附件多囊卵巢。\r\n"},
            {"left abnormal, right normal",
             {{RightAdnexa}, {LeftAdnexa, "e"}},
             "1、左附件囊性占位（巧克力囊肿可能）。\r\n2、右附件未见明显异常声像。"},
            {"different findings",
             {{RightAdnexa, "e"}, {LeftAdnexa, "a"}},
             "1、右附件囊性占位（巧克力囊肿可能）。左附件囊性回声（卵泡囊肿可能）。\r\n"},
            {"different findings, left bilateral", {{RightAdnexa, "e"}, {LeftAdnexa, "c"}}, "1、双附件多囊卵巢。\r\n"},
            {"different findings, only the right bilateral",
             {{RightAdnexa, "c"}, {LeftAdnexa, "e"}},
             "1、右附件多囊卵巢。左附件囊性占位（巧克力囊肿可能）。\r\n"},
            {"same slot", {{RightAdnexa, "e"}, {LeftAdnexa, "e"}}, "1、双附件囊性占位（巧克力囊肿可能）。\r\n"},
            {"right alone", {{RightAdnexa, "e"}}, "1、右附件囊性占位（巧克力囊肿可能）。\r\n"},
            {"right alone, bilateral", {{RightAdnexa, "c"}}, "1、双附件多囊卵巢。\r\n"},
            {"right alone, normal", {{RightAdnexa}}, "右附件未见明显异常声像。"},
            {"left alone", {{LeftAdnexa, "a"}}, "1、左附件囊性回声（卵泡囊肿可能）。\r\n"},
            {"left alone, normal", {{LeftAdnexa}}, "左附件未见明显异常声像。"},
            {"uterus slot not made out, uterus unticked",
             {{Uterus, "w", false}, {RightAdnexa}, {LeftAdnexa, "e"}, {Ovulation}},
             ""},
        },
        withLaterOrgans());
}

// Code "v" by itself is fluid in the pouch, not a uterine finding, so the uterus is still named as
// normal. With "iv" the uterus has its own line and is not.
TEST(ConclusionComposer, UterusAndPouch)
{
    checkCases(
        {
            {"uterus normal", {{Uterus}}, "子宫未见明显异常声像。"},
            {"only the pouch", {{Uterus, "v"}}, "1、子宫直肠窝积液。\r\n2、子宫未见明显异常声像。"},
            {"pouch set by the uterus phrase", {{Uterus, "iv"}}, "1、子宫肌壁间肌瘤。\r\n2、子宫直肠窝积液。\r\n"},
            {"uterus with ovulation", {{Uterus, "i"}, {Ovulation}}, "1、子宫肌壁间肌瘤。\r\n侧卵巢见优势/成熟卵泡。"},
        },
        withLaterOrgans());
}

// A normal pregnancy opens the closing part instead of becoming a finding. After other lines it
// takes the next number, and the normal organs follow it without one of their own: "2、宫内早孕。肝未见…".
// In late pregnancy these organs are introduced by "母体". An abnormal stage is an ordinary numbered
// line.
TEST(ConclusionComposer, Pregnancy)
{
    checkCases(
        {
            {"very early, normal", {{VeryEarlyPregnancy}}, "宫内早早孕。"},
            {"very early, only the pouch", {{VeryEarlyPregnancy, "k"}}, "1、子宫直肠窝积液。\r\n2、宫内早早孕。"},
            {"very early, other findings",
             {{VeryEarlyPregnancy, "gj"}},
             "1、宫内节育环伴宫内早早孕伴孕囊旁积液。\r\n"},
            {"early, normal, with a normal liver", {{EarlyPregnancy}, {Liver}}, "宫内早孕。肝未见明显异常声像。"},
            {"early, normal, beside a line", {{EarlyPregnancy}, {Gallbladder, "f"}}, "1、胆囊结石。\r\n2、宫内早孕。"},
            {"early, normal, beside a line and a normal liver",
             {{EarlyPregnancy}, {Gallbladder, "f"}, {Liver}},
             "1、胆囊结石。\r\n2、宫内早孕。肝未见明显异常声像。"},
            {"early, pouch set by the phrase", {{EarlyPregnancy, "gi"}}, "1、宫内节育环伴宫内早孕。\r\n2、子宫直肠窝积液。\r\n"},
            {"early, other findings",
             {{EarlyPregnancy, "lo"}},
             "1、胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液。\r\n"},
            {"early to mid, normal", {{EarlyMidPregnancy}}, "单活胎头位中孕（相当于孕周天）。"},
            {"early to mid, abnormal", {{EarlyMidPregnancy, "a"}}, "1、单活胎头位中孕（相当于孕周天），脐带绕颈圈。\r\n"},
            {"late, normal, beside a line", {{MidLatePregnancy}, {Gallbladder, "f"}}, "1、胆囊结石。\r\n2、单活胎头位中晚孕。"},
            {"late, normal, beside a line and a normal liver",
             {{MidLatePregnancy}, {Gallbladder, "f"}, {Liver}},
             "1、胆囊结石。\r\n2、单活胎头位中晚孕。母体肝未见明显异常声像。"},
            {"late, normal, with a flag only", {{MidLatePregnancy}, {Gallbladder, "n"}}, "单活胎头位中晚孕。母体餐后胆囊未显示。"},
            {"late, abnormal", {{MidLatePregnancy, "dw"}}, "1、单胎头位晚孕，胎死宫内，左侧肾窦分离。\r\n"},
            {"only the first ticked stage counts", {{EarlyPregnancy}, {MidLatePregnancy}}, "宫内早孕。"},
            {"unticked stages are passed over", {{EarlyMidPregnancy}, {EarlyPregnancy, "k", false}}, "单活胎头位中孕（相当于孕周天）。"},
        },
        withLaterOrgans());
}

TEST(ConclusionComposer, SingleOrgansOfLaterParts)
{
    checkCases(
        {
            {"heart", {{Heart, "a"}}, "1、心。\r\n"},
            {"neck vessels, one side", {{NeckVessels, "h"}}, "1、左颈动脉内中膜增厚。\r\n2、右侧颈动脉未见明显异常声像。"},
            {"neck vessels, both sides",
             {{NeckVessels, "ajq"}},
             "1、右颈动脉内中膜增厚，左颈总动脉附壁斑块，右锁骨下动脉盗血。\r\n"},
            {"thyroid", {{Thyroid, "b"}}, "1、结节性甲状腺肿。\r\n"},
            {"order of the lines",
             {{LeftKidney, "h"}, {Liver, "b"}, {Thyroid, "b"}, {Heart, "a"}, {Stomach, "i"}},
             "1、心。\r\n2、结节性甲状腺肿。\r\n3、胃粘膜隆起样病变（胃息肉可能）。\r\n4、脂肪肝。\r\n5、左肾囊肿。\r\n"
             "6、左输尿管未见明显异常声像。"},
        },
        withLaterOrgans());
}

// Limbs break the pairing rule: equal slot texts are not merged into "双" but written once per
// side. The last row fixes the order of the late lines, with the normal pregnancy after the limbs
// although its pouch line comes first.
TEST(ConclusionComposer, BodySurfaceAndLowerLimbs)
{
    checkCases(
        {
            {"body surface normal, alone", {{BodySurface}}, "体表肿胀处扫查未见明显异常声像。"},
            {"body surface normal after the closing sentence",
             {{Liver}, {BodySurface}},
             "肝未见明显异常声像。体表肿胀处扫查未见明显异常声像。"},
            {"body surface mass", {{BodySurface, "z"}}, "1、腹股沟区囊实混合性肿物（考虑腹股沟直疝）。\r\n"},
            {"both limbs normal", {{RightLowerLimb}, {LeftLowerLimb}}, "双下肢血管扫查未见明显异常声像。"},
            {"right limb abnormal",
             {{RightLowerLimb, "a"}, {LeftLowerLimb}},
             "1、右下肢动脉硬化闭塞症。\r\n2、左下肢血管扫查未见明显异常声像。"},
            {"left limb abnormal",
             {{RightLowerLimb}, {LeftLowerLimb, "kh"}},
             "1、左下肢深静脉血栓形成，左下肢深静脉瓣功能不全。\r\n2、右下肢血管扫查未见明显异常声像。"},
            {"identical sides are not merged",
             {{RightLowerLimb, "a"}, {LeftLowerLimb, "a"}},
             "1、右下肢动脉硬化闭塞症。左下肢动脉硬化闭塞症。\r\n"},
            {"right limb alone, normal", {{RightLowerLimb}}, "右下肢血管扫查未见明显异常声像。"},
            {"right limb alone, abnormal", {{RightLowerLimb, "a"}}, "1、右下肢动脉硬化闭塞症。\r\n"},
            {"left limb alone, normal", {{LeftLowerLimb}}, "左下肢血管扫查未见明显异常声像。"},
            {"left limb alone, abnormal", {{LeftLowerLimb, "a"}}, "1、左下肢动脉硬化闭塞症。\r\n"},
            {"order of the late lines",
             {{RightLowerLimb, "a"}, {BodySurface, "z"}, {PleuralEffusion}, {EarlyPregnancy, "i"}},
             "1、子宫直肠窝积液。\r\n2、胸腔积液。\r\n3、腹股沟区囊实混合性肿物（考虑腹股沟直疝）。\r\n"
             "4、右下肢动脉硬化闭塞症。\r\n5、宫内早孕。"},
        },
        withLaterOrgans());
}

// The uterus slot is read even when its box is unticked, so a "w" left there silences the
// sentence.
TEST(ConclusionComposer, OvulationSentence)
{
    checkCases({
        {"after the conclusion", {{Liver}, {Ovulation}}, "肝未见明显异常声像。侧卵巢见优势/成熟卵泡。"},
        {"not when the uterus slot says not made out", {{Ovulation}, {Uterus, "w", false}}, ""},
    });
}

TEST(ConclusionComposer, AppendsToTheBoxText)
{
    const Selection abdominal = selectionOf({{Liver, "b"}, {Gallbladder}});
    const std::string once = "1、脂肪肝。\r\n2、胆未见明显异常声像。";

    // The new conclusion is joined directly to the old text, with no separator and no look at what
    // is already there.
    const QString first = appendConclusion(u"旧结论"_s, abdominal);
    EXPECT_EQ(first.toStdString(), "旧结论" + once);
    // A second press appends again, numbered from 1 again.
    EXPECT_EQ(appendConclusion(first, abdominal).toStdString(), "旧结论" + once + once);

    // An empty selection must leave the box text untouched.
    EXPECT_EQ(appendConclusion(u"旧结论"_s, selectionOf({})).toStdString(), "旧结论");
    EXPECT_EQ(appendConclusion(u"旧结论"_s, selectionOf({{Ovulation}})).toStdString(),
              "旧结论侧卵巢见优势/成熟卵泡。");
}

} // namespace
} // namespace report
