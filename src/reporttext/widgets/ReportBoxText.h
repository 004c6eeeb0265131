#pragma once
// The report boxes hold their text with "\n" paragraph breaks (as Qt's text
// edits do); the report text itself uses "\r\n". These convert at the box.
#include <QPlainTextEdit>
#include <QString>

namespace report {

inline QString boxText(const QPlainTextEdit *box)
{
    return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

inline void setBoxText(QPlainTextEdit *box, QString text)
{
    box->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

} // namespace report
