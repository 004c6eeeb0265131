/*
 * Writes the Chinese year, month and examination texts of a date and reads times back. dateTime()
 * and parseDateTime() mirror each other to the second for years of one to four digits: zero parts
 * at the end are left out in writing and read back as zero.
 */
#include "ItemTexts.h"

#include "GbkText.h"

#include <QRegularExpression>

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
    const qsizetype at = examinationText.indexOf(DaySeparator);
    return at < 0 ? examinationText : examinationText.left(at);
}

QDateTime parseDateTime(const QString &text)
{
    // Each time part nests in the one before, so minutes need an hour and seconds need minutes:
    // "9时15秒" does not match.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日(?:(\\d{1,2})时(?:(\\d{1,2})分(?:(\\d{1,2})秒)?)?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A part left out is captured empty and toInt() makes it 0, so a bare date becomes midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString dateTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDate d = time.date();
    const QTime t = time.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return text;
    // The hour stands even when it is 0, since later parts need it: 00:30 gives "0时30分".
    text += QStringLiteral("%1时").arg(t.hour());
    if (t.minute() != 0 || t.second() != 0)
        text += QStringLiteral("%1分").arg(t.minute());
    if (t.second() != 0)
        text += QStringLiteral("%1秒").arg(t.second());
    return text;
}

} // namespace ItemTexts
