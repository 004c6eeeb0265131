#pragma once
// A spreadsheet file read back by a real reader: openpyxl from Debian, run by
// /usr/bin/python3 (the Python first on PATH may lack it).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ReadBackWorkbook
{
    bool ok = false;
    QString problem;         // why it could not be read
    int sheets = 0;
    bool allText = false;    // every cell that holds something holds text
    QList<QStringList> rows; // the first sheet, empty cells as empty texts (a date as "2021-06-05 09:30:00")
    QStringList dateCells;   // "row,column|number format" of each date cell (0-based)
    QList<double> widths;    // each column's width as set, 0 when not set
};

inline ReadBackWorkbook readWorkbook(const QString &path)
{
    static const char script[] = R"(import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [list(r) for r in sheet.iter_rows(values_only=True)]
dates = ["%d,%d|%s" % (c.row - 1, c.column - 1, c.number_format)
         for r in sheet.iter_rows() for c in r if c.is_date]
widths = [sheet.column_dimensions[openpyxl.utils.get_column_letter(i)].width or 0
          if openpyxl.utils.get_column_letter(i) in sheet.column_dimensions else 0
          for i in range(1, sheet.max_column + 1)]
json.dump({"sheets": len(book.worksheets),
           "allText": all(v is None or isinstance(v, str) for r in rows for v in r),
           "rows": [["" if v is None else str(v) for v in r] for r in rows],
           "dates": dates, "widths": widths}, sys.stdout))";
    ReadBackWorkbook book;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        book.problem = QString::fromUtf8(python.readAllStandardError());
        return book;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    book.ok = true;
    book.sheets = json.value(QStringLiteral("sheets")).toInt();
    book.allText = json.value(QStringLiteral("allText")).toBool();
    for (const QJsonValue &cell : json.value(QStringLiteral("dates")).toArray())
        book.dateCells.append(cell.toString());
    for (const QJsonValue &width : json.value(QStringLiteral("widths")).toArray())
        book.widths.append(width.toDouble());
    for (const QJsonValue &row : json.value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        book.rows.append(cells);
    }
    return book;
}
