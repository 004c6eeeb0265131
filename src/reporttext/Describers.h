#pragma once
// The organ describers: each turns one organ's slot text (its disease codes)
// into the findings text for that organ. Paired organs take a side word
// ("右", "左"; the testes also "双"); breasts and adnexa take none.
#include "ReportTypes.h"

namespace report {

// Abdominal organs.
Described describeStomach(const QString &slot, ReportType type);
Described describeLiver(const QString &slot, ReportType type);
Described describeGallbladder(const QString &slot, ReportType type);
Described describePancreas(const QString &slot, ReportType type);
Described describeSpleen(const QString &slot, ReportType type);
Described describeAppendix(const QString &slot, ReportType type);
Described describeBowel(const QString &slot, ReportType type);

// Urinary and male genital organs.
Described describeKidney(const QString &slot, const QString &side, ReportType type);
Described describeBladder(const QString &slot, ReportType type);
Described describeProstate(const QString &slot, ReportType type);
Described describeSeminalVesicles(const QString &slot, ReportType type);
Described describeTestis(const QString &slot, const QString &side, ReportType type);

// Uterus and adnexa (one describer for either adnexa; it sets bothOvaries).
Described describeUterus(const QString &slot, ReportType type);
Described describeAdnexa(const QString &slot, ReportType type);

// Pregnancy stages: 早早孕, 早孕, 早中孕 and 中晚孕 (the last two describe the fetus).
Described describeVeryEarlyPregnancy(const QString &slot, ReportType type);
Described describeEarlyPregnancy(const QString &slot, ReportType type);
Described describeEarlyMidPregnancy(const QString &slot, ReportType type);
Described describeMidLatePregnancy(const QString &slot, ReportType type);

// Superficial organs (one describer for either breast).
Described describeThyroid(const QString &slot, ReportType type);
Described describeBreast(const QString &slot, ReportType type);
Described describeBodySurface(const QString &slot, ReportType type);

// Vessels: the neck vessels in one slot, each lower limb with its side word.
Described describeNeckVessels(const QString &slot, ReportType type);
Described describeLowerLimb(const QString &slot, const QString &side, ReportType type);

// Heart and eyes.
Described describeHeart(const QString &slot, ReportType type);
Described describeEye(const QString &slot, const QString &side, ReportType type);

} // namespace report
