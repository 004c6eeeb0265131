#include "PatientAge.h"

using namespace Qt::Literals::StringLiterals;

namespace dicom {

std::optional<PatientAge> ageOn(const QDate &birth, const QDate &day)
{
    if (!birth.isValid() || !day.isValid() || birth > day)
        return std::nullopt;
    int months = (day.year() - birth.year()) * 12 + (day.month() - birth.month());
    if (day.day() < birth.day()) {
        // Not a whole month yet, unless the birth day does not exist this
        // month and the month's last day has come.
        const bool lastDay = day.day() == day.daysInMonth() && birth.day() > day.daysInMonth();
        if (!lastDay)
            --months;
    }
    if (months >= 12)
        return PatientAge{months / 12, 0};
    if (months >= 1)
        return PatientAge{months, 1};
    return PatientAge{int(birth.daysTo(day)), 2};
}

QString ageUnitCaption(int unit)
{
    switch (unit) {
    case 1:
        return u"月"_s;
    case 2:
        return u"天"_s;
    default:
        return u"岁"_s;
    }
}

} // namespace dicom
