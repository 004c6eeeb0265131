#pragma once
// The conclusion composer's tables: which phrase builder serves each organ
// slot, the names gathered into the closing sentence, and the fixed phrases
// of the closing sentence, the pregnancy stages and the final assembly.
#include "ConclusionPhrases.h"

#include <array>

namespace report {

// Every organ's phrase builder in one shape. `side` is the side word ("右",
// "左" or "双") for the organs whose phrase begins with it, empty otherwise.
using PhraseBuilder = Concluded (*)(const QString &codes, const QString &side);
using PhraseBuilders = std::array<PhraseBuilder, kSlotCount + 1>; // index = organ slot

// The workstation's builders; an entry is null for the organs without a
// disease list (测排卵, 胸腔积液, 腹腔积液).
const PhraseBuilders &conclusionBuilders();

namespace conclusion {

inline constexpr const char *kLineSeparator = "、";
inline constexpr const char *kLineEnd = "\r\n";
// A phrase with nothing before its full stop writes no line.
inline constexpr const char *kEmptyPhrase = "。";

// Flags that end up as phrases of the closing sentence, in the order they
// are written there.
enum TailFlag {
    GallbladderNotShown,
    PancreasNotShown,
    SpleenNotShown,
    BladderNotShown,
    ProstateNotShown,
    AppendixNormal,
    BowelNormal,
    TailFlagCount,
};
inline constexpr int kNoFlag = -1;

struct TailFlagPhrase {
    const char *whenTailEmpty;
    const char *whenTailNotEmpty;
};
extern const std::array<TailFlagPhrase, TailFlagCount> kTailFlagPhrases;

// What becomes of an unpaired organ's ticked box.
enum class WhenAbnormal {
    WriteLine,             // always write its line
    WriteLineAndCleanSide, // write its line, then name the builder's clean side as normal
    WriteLineIfBuilt,      // write its line when the builder succeeds, else set the fail flag (if any)
};
struct SingleOrgan {
    int slot;
    const char *normalName; // added to the normal list when the slot is empty; null: set normalFlag
    int normalFlag;
    WhenAbnormal whenAbnormal;
    int failFlag;
};
const SingleOrgan *singleOrgan(int slot); // null for organs without a row

// Paired organs: what is added to the normal list (or, for the lower limbs,
// to the closing sentence) in each case.
struct PairedOrgan {
    int right;
    int left;
    bool sideInLine;         // the builder's phrase has no side word; the line carries it
    const char *bothNormal;  // both ticked and normal
    const char *leftNormal;  // both ticked, only the right one abnormal
    const char *rightNormal; // both ticked, only the left one abnormal
    const char *rightAlone;  // only the right one ticked, normal
    const char *leftAlone;   // only the left one ticked, normal
};
extern const PairedOrgan kEyes;
extern const PairedOrgan kBreasts;
extern const PairedOrgan kTestes;
extern const PairedOrgan kKidneys;
extern const PairedOrgan kLowerLimbs;

// Ureters named normal after the kidneys.
inline constexpr const char *kBothUretersNormal = "双输尿管";
inline constexpr const char *kRightUreterNormal = "右输尿管";
inline constexpr const char *kLeftUreterNormal = "左输尿管";

// Uterus and pouch.
inline constexpr const char *kUterusName = "子宫";
inline constexpr const char *kUterusPouchOnly = "v"; // 子宫直肠窝积液 alone
inline constexpr char kUterusAdnexaUnclear = 'w';    // 子宫附件显示不清
inline constexpr const char *kPouchLine = "子宫直肠窝积液。";

// Pregnancy stages, in the order they are looked at.
enum class PregnancyPhrase { Early, Mid };
struct PregnancyStage {
    int slot;
    PregnancyPhrase kind;
    const char *normalPhrase;
    const char *pouchOnly; // slot text that is only 子宫直肠窝积液; null: none
};
extern const std::array<PregnancyStage, 4> kPregnancyStages;

// Adnexa: names in the normal list and at the head of their lines.
inline constexpr const char *kBothAdnexaNormal = "双侧附件";
inline constexpr const char *kRightAdnexa = "右附件";
inline constexpr const char *kLeftAdnexa = "左附件";
inline constexpr const char *kBothAdnexa = "双附件";

// Closing sentence.
inline constexpr const char *kNormalListEnd = "未见明显异常声像";
inline constexpr const char *kTailEnd = "。";
struct EffusionLine {
    int slot;
    const char *line;
};
extern const std::array<EffusionLine, 2> kEffusionLines;
inline constexpr const char *kBodySurfaceNormal = "体表肿胀处扫查未见明显异常声像。";

// Final assembly.
inline constexpr const char *kMaternalHeading = "母体";

// Ovulation monitoring, written after the conclusion.
inline constexpr const char *kOvulationSentence = "侧卵巢见优势/成熟卵泡。";

} // namespace conclusion
} // namespace report
