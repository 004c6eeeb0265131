#pragma once
// The texts ("项目名称") of year, month and examination items, all taken from
// the examination date.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace ItemTexts {

// Between the day and the patient name of an examination item (GBK A1 AA).
inline const QString DaySeparator = QStringLiteral("—");

QString year(const QDate &date);  // "2021年"
QString month(const QDate &date); // "6月"
// "5—" + the name with its spaces removed.
QString examination(const QDate &date, const QString &name);
// The day part of an examination text: everything before the separator.
QString dayOf(const QString &examinationText);

// An examination time as searched and exported: "2021年6月5日", then "9时"
// unless the time is midnight, "30分" when minutes or seconds are not zero,
// "15秒" when seconds are not zero. Plain numbers; an invalid time is empty.
QString dateTime(const QDateTime &time);
// The time a dateTime() text stands for; invalid for any other text.
QDateTime parseDateTime(const QString &text);

} // namespace ItemTexts
