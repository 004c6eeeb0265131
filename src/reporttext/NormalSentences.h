#pragma once
// The findings composer's own texts: the sentence written for a ticked organ
// whose slot is empty, the flow endings that differ between a colour-Doppler
// and a B-mode report, the lower-limb template and the words the composer
// puts around describer texts.
#include "ReportTypes.h"

#include <QString>

namespace report {

// A text with a colour-Doppler wording and a B-mode wording.
struct FlowEnding {
    const char *colour;
    const char *bMode;

    QString in(ReportType type) const;
};

// Every normal sentence of the findings. The "beside" eye and breast texts
// are those written for a normal organ next to an abnormal partner.
enum class Normal {
    EarlyMidFetus,
    MidLateFetus,
    Heart,
    NeckVessels,
    BothEyes,
    RightEyeBesideLeft,
    LeftEyeBesideRight,
    RightEyeAlone,
    LeftEyeAlone,
    Thyroid,
    BothBreasts,
    RightBreastAlone,
    LeftBreastAlone,
    RightBreastBesideLeft,
    LeftBreastBesideRight,
    Stomach,
    Liver,
    Gallbladder,
    Pancreas,
    Spleen,
    BothKidneys,
    RightKidney,
    LeftKidney,
    Bladder,
    Prostate,
    SeminalVesicles,
    BothTestes,
    RightTestis,
    LeftTestis,
    Appendix,
    Bowel,
    Uterus,
    VeryEarlyPregnancy,
    EarlyPregnancy,
    BothAdnexa,
    RightAdnexa,
    LeftAdnexa,
    Ovulation,
    PleuralEffusion,
    Ascites,
    BodySurface,
};

// The full sentence, its flow ending chosen by the report type.
QString normalText(Normal which, ReportType type);

// The two indented lower-limb paragraphs for `side` ("右侧", "左侧" or
// "双侧"); they mention CDFI and PW in both report types.
QString lowerLimbTemplate(const QString &side);

// The colour-flow summary closing the organs that carry no flow statement of
// their own; nothing in a B-mode report.
QString flowSummary(ReportType type);

// Words the composer writes itself.
namespace words {
extern const char *const kFetusHeading;   // before the fetal part
extern const char *const kMotherHeading;  // between the fetal and the maternal part
extern const char *const kRight;          // side word for a describer, and the adnexa prefix
extern const char *const kLeft;
extern const char *const kBoth;           // both testes described together
extern const char *const kRightSide;      // breast prefix, lower-limb side
extern const char *const kLeftSide;
extern const char *const kBothSides;
extern const char *const kHeartGap;       // after an abnormal heart's text
extern const char *const kLineBreak;      // before and between lower-limb texts
} // namespace words

// Describer texts that tell the composer the organ could not be seen, so the
// flow summary does not apply to it.
namespace notShown {
extern const char *const kPancreas;
extern const char *const kBladder;
} // namespace notShown

} // namespace report
