#pragma once
// The texts ("项目名称") of year, month and examination items, all taken from
// the examination date.
#include <QDate>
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

} // namespace ItemTexts
