#pragma once
// The diagnosis tab filled as for a printed page: 2021-06-05 09:30, male, 45,
// two findings lines and one conclusion, under `name`.
#include "ReportBoxText.h"
#include "StartedWorkstation.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

inline void fillReportForm(StartedWorkstation &s, const QString &name)
{
    s.c<QDateTimeEdit>("检查日期框")->setDateTime(QDateTime(QDate(2021, 6, 5), QTime(9, 30)));
    s.c<QLineEdit>("姓名编辑框")->setText(name);
    s.c<QLineEdit>("性别编辑框")->setText(QStringLiteral("男"));
    s.c<QLineEdit>("年龄编辑框")->setText(QStringLiteral("45"));
    report::setBoxText(s.c<QPlainTextEdit>("超声所见编辑框"), QStringLiteral("肝脏形态大小正常。\r\n胆囊大小正常。"));
    report::setBoxText(s.c<QPlainTextEdit>("超声提示编辑框"), QStringLiteral("肝胆未见明显异常声像。"));
}
