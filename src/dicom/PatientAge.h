#pragma once
// The age the form shows for a birth date on the examination day, in the
// form's age units: whole years ("岁") from one year on, else whole months
// ("月") from one month on, else days ("天").
#include <QDate>
#include <QString>

#include <optional>

namespace dicom {

struct PatientAge
{
    int value = 0;
    int unit = 0; // 0 岁, 1 月, 2 天 (as "年龄单位")
};

// Nothing for an invalid date or a birth after the examination day.
std::optional<PatientAge> ageOn(const QDate &birth, const QDate &examinationDay);
QString ageUnitCaption(int unit);

} // namespace dicom
