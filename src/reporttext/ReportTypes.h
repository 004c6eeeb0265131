#pragma once
// Types shared by the selection model, the findings and conclusion composers
// and the organ describers. Plain data: no widgets.
#include <QString>

#include <array>

namespace report {

inline constexpr int kOrganCount = 34; // organ slots 1..34
inline constexpr int kSlotCount = 35;  // slot 35 belongs to no organ and stays empty

// Colour-Doppler report ("彩超报告") or B-mode report ("B超报告").
enum class ReportType { Colour, BMode };

// What the composers read: the check state of every organ (1 = ticked) and
// the organ slots (disease codes in tick order). Index 0 is unused so that
// index n is organ slot n.
struct Selection {
    std::array<int, kSlotCount + 1> checkState{};
    std::array<QString, kSlotCount + 1> slotTexts; // ("slots" is a Qt keyword)

    bool ticked(int slot) const { return checkState.at(slot) == 1; }
    const QString &slot(int n) const { return slotTexts.at(n); }
};

// What an organ describer returns.
struct Described {
    QString text;
    bool flow = false;        // the text carries a flow statement of its own
    bool bothOvaries = false; // adnexa only: the finding describes both ovaries
};

// Organ slot numbers, named.
enum Organ : int {
    Liver = 1, Gallbladder = 2, Pancreas = 3, Spleen = 4, RightKidney = 5, LeftKidney = 6,
    Stomach = 7, Appendix = 8, Bladder = 9, Prostate = 10, Thyroid = 11, Heart = 12,
    Uterus = 13, RightAdnexa = 14, LeftAdnexa = 15, Ovulation = 16, RightBreast = 17,
    LeftBreast = 18, VeryEarlyPregnancy = 19, EarlyPregnancy = 20, EarlyMidPregnancy = 21,
    MidLatePregnancy = 22, Bowel = 23, SeminalVesicles = 24, RightTestis = 25, LeftTestis = 26,
    RightEye = 27, LeftEye = 28, NeckVessels = 29, RightLowerLimb = 30, LeftLowerLimb = 31,
    BodySurface = 32, PleuralEffusion = 33, Ascites = 34,
};

} // namespace report
