/*
 * Builds the item texts from a date and a name, and takes the day back out of one.
 */
#include "ItemTexts.h"

#include "GbkText.h"

using namespace Qt::Literals::StringLiterals;

namespace ItemTexts {

QString year(const QDate &date) { return QString::number(date.year()) + u"年"_s; }

QString month(const QDate &date) { return QString::number(date.month()) + u"月"_s; }

QString examination(const QDate &date, const QString &name)
{
    return QString::number(date.day()) + DaySeparator + gbk::removeSpaces(name);
}

QString dayOf(const QString &examinationText)
{
    // Cuts at the first separator; a text without one comes back whole.
    const qsizetype at = examinationText.indexOf(DaySeparator);
    return at < 0 ? examinationText : examinationText.left(at);
}

} // namespace ItemTexts
