#include "ItemTexts.h"

#include "GbkText.h"

namespace ItemTexts {

QString year(const QDate &date) { return QString::number(date.year()) + QStringLiteral("年"); }

QString month(const QDate &date) { return QString::number(date.month()) + QStringLiteral("月"); }

QString examination(const QDate &date, const QString &name)
{
    return QString::number(date.day()) + DaySeparator + gbk::removeSpaces(name);
}

QString dayOf(const QString &examinationText)
{
    const qsizetype at = examinationText.indexOf(DaySeparator);
    return at < 0 ? examinationText : examinationText.left(at);
}

} // namespace ItemTexts
