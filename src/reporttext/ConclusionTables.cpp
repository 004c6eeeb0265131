// The conclusion composer's tables as data.
#include "ConclusionTables.h"

namespace report {
namespace {

// Adapts a builder that takes no side word to the common shape.
template <Concluded (*Build)(const QString &)>
Concluded withoutSide(const QString &codes, const QString &)
{
    // Build is a template argument, so each instantiation is an ordinary function whose address
    // fits PhraseBuilder. The side word is dropped here: passing "右" to such an entry cannot
    // change its phrase.
    return Build(codes);
}

PhraseBuilders makeBuilders()
{
    // The braces set every entry to null. Without them, the slots not assigned below would hold
    // indeterminate pointers instead of a null that can be tested.
    PhraseBuilders b{};
    b[Liver] = &withoutSide<concludeLiver>;
    b[Gallbladder] = &withoutSide<concludeGallbladder>;
    b[Pancreas] = &withoutSide<concludePancreas>;
    b[Spleen] = &withoutSide<concludeSpleen>;
    // concludeKidney already has the two-argument shape and goes in unwrapped. Both kidneys share
    // it, so only the side argument tells their phrases apart.
    b[RightKidney] = &concludeKidney;
    b[LeftKidney] = &concludeKidney;
    b[Stomach] = &withoutSide<concludeStomach>;
    b[Appendix] = &withoutSide<concludeAppendix>;
    b[Bladder] = &withoutSide<concludeBladder>;
    b[Prostate] = &withoutSide<concludeProstate>;
    b[Bowel] = &withoutSide<concludeBowel>;
    b[SeminalVesicles] = &withoutSide<concludeSeminalVesicles>;
    b[RightTestis] = &concludeTestis;
    b[LeftTestis] = &concludeTestis;

    b[Thyroid] = &withoutSide<concludeThyroid>;
    b[Heart] = &withoutSide<concludeHeart>;
    b[Uterus] = &withoutSide<concludeUterus>;
    // Both adnexa share a builder that receives no side, so equal codes give equal phrases; left
    // or right must be added outside the builder.
    b[RightAdnexa] = &withoutSide<concludeAdnexa>;
    b[LeftAdnexa] = &withoutSide<concludeAdnexa>;
    b[RightBreast] = &withoutSide<concludeBreast>;
    b[LeftBreast] = &withoutSide<concludeBreast>;
    b[VeryEarlyPregnancy] = &withoutSide<concludeVeryEarlyPregnancy>;
    b[EarlyPregnancy] = &withoutSide<concludeEarlyPregnancy>;
    b[EarlyMidPregnancy] = &withoutSide<concludeEarlyMidPregnancy>;
    b[MidLatePregnancy] = &withoutSide<concludeMidLatePregnancy>;
    b[RightEye] = &concludeEye;
    b[LeftEye] = &concludeEye;
    b[NeckVessels] = &withoutSide<concludeNeckVessels>;
    b[RightLowerLimb] = &concludeLowerLimb;
    b[LeftLowerLimb] = &concludeLowerLimb;
    b[BodySurface] = &withoutSide<concludeBodySurface>;

    // 测排卵, 胸腔积液 and 腹腔积液 have no disease list and no builder.
    return b;
}

} // namespace

const PhraseBuilders &conclusionBuilders()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and no other file's static initialisation order matters.
    static const PhraseBuilders builders = makeBuilders();
    return builders;
}

namespace conclusion {

// Rows are found by position and must follow the order of TailFlag: BowelNormal is 6 and picks the
// seventh row. A missing row would still compile and leave null texts at the end.
const std::array<TailFlagPhrase, TailFlagCount> kTailFlagPhrases = {{
    {"餐后胆囊未显示", "，餐后胆囊未显示"},
    {"胰腺因胃肠气干扰未显示", "，胰腺因胃肠气干扰未显示"},
    {"脾因肺下界掩盖未显示", "，脾因肺下界掩盖未显示"},
    {"膀胱无尿未显示", "，膀胱无尿未显示"},
    {"前列腺未显示", "，前列腺未显示"},
    {"右下腹未见典型阑尾肿大声像", "，右下腹未见典型阑尾肿大声像"},
    {"肠区扫查未见明显异常声像", "，肠区扫查未发现明显异常声像"},
}};

namespace {
// The unpaired organs of the conclusion order, with what an empty and a
// non-empty slot lead to. The uterus has rules of its own.
const SingleOrgan kSingleOrgans[] = {
    {Heart, "心脏", kNoFlag, WhenAbnormal::WriteLine, kNoFlag},
    {NeckVessels, "双侧颈动脉", kNoFlag, WhenAbnormal::WriteLineAndCleanSide, kNoFlag},
    {Thyroid, "甲状腺", kNoFlag, WhenAbnormal::WriteLine, kNoFlag},
    {Stomach, "胃", kNoFlag, WhenAbnormal::WriteLine, kNoFlag},
    {Liver, "肝", kNoFlag, WhenAbnormal::WriteLine, kNoFlag},
    {Gallbladder, "胆", kNoFlag, WhenAbnormal::WriteLineIfBuilt, GallbladderNotShown},
    {Pancreas, "胰", kNoFlag, WhenAbnormal::WriteLineIfBuilt, PancreasNotShown},
    {Spleen, "脾", kNoFlag, WhenAbnormal::WriteLineIfBuilt, SpleenNotShown},
    {Bladder, "膀胱", kNoFlag, WhenAbnormal::WriteLineIfBuilt, BladderNotShown},
    {Prostate, "前列腺", kNoFlag, WhenAbnormal::WriteLineIfBuilt, ProstateNotShown},
    {SeminalVesicles, "双侧精囊", kNoFlag, WhenAbnormal::WriteLineAndCleanSide, kNoFlag},
    {Appendix, nullptr, AppendixNormal, WhenAbnormal::WriteLineIfBuilt, kNoFlag},
    {Bowel, nullptr, BowelNormal, WhenAbnormal::WriteLineIfBuilt, kNoFlag},
};
} // namespace

// The result points into the constant table and is not owned by the caller. Paired organs and the
// uterus give null, and the Appendix and Bowel rows have a null normalName.
const SingleOrgan *singleOrgan(int slot)
{
    for (const SingleOrgan &organ : kSingleOrgans) {
        if (organ.slot == slot)
            return &organ;
    }
    return nullptr;
}

// The slots run right then left, but the names run both, left, right, right alone, left alone. All
// five are plain strings, so the compiler would not notice a swap.
const PairedOrgan kEyes = {RightEye, LeftEye, false, "双眼", "左眼", "右眼", "右眼", "左眼"};
const PairedOrgan kBreasts = {RightBreast, LeftBreast, true, "双侧乳房", "左侧乳房", "右侧乳房", "右乳房", "左乳房"};
const PairedOrgan kTestes = {RightTestis, LeftTestis, false, "双侧睾丸", "左睾丸", "右睾丸", "右睾丸", "左睾丸"};
// The one-side-abnormal names leave out the ureter, which has separate constants, while the other
// three include it.
const PairedOrgan kKidneys = {RightKidney, LeftKidney, false, "双肾双输尿管", "左肾", "右肾", "右肾右输尿管", "左肾左输尿管"};
// These are whole sentences with their own full stop, so they cannot be joined into the list that
// kNormalListEnd closes.
const PairedOrgan kLowerLimbs = {RightLowerLimb, LeftLowerLimb, false,
                                 "双下肢血管扫查未见明显异常声像。", "左下肢血管扫查未见明显异常声像。",
                                 "右下肢血管扫查未见明显异常声像。", "右下肢血管扫查未见明显异常声像。",
                                 "左下肢血管扫查未见明显异常声像。"};

// The pouch code depends on the stage, "k" or "i" here and "v" for the uterus, so one row's letter
// cannot serve another.
const std::array<PregnancyStage, 4> kPregnancyStages = {{
    {VeryEarlyPregnancy, PregnancyPhrase::Early, "宫内早早孕。", "k"},
    {EarlyPregnancy, PregnancyPhrase::Early, "宫内早孕。", "i"},
    {EarlyMidPregnancy, PregnancyPhrase::Mid, "单活胎头位中孕（相当于孕周天）。", nullptr},
    {MidLatePregnancy, PregnancyPhrase::Mid, "单活胎头位中晚孕。", nullptr},
}};

const std::array<EffusionLine, 2> kEffusionLines = {{
    {PleuralEffusion, "胸腔积液。"},
    {Ascites, "腹腔积液。"},
}};

} // namespace conclusion
} // namespace report
