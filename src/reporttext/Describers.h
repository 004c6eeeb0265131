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

} // namespace report
