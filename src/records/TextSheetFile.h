#pragma once
// Writing a spreadsheet workbook (.xlsx) of one sheet whose cells hold
// text, row after row from the first; the first row is the headings, each
// column at least as wide as its heading. Cells of the date columns below
// the headings that hold an examination time (ItemTexts::dateTime) become
// date cells, so the column sorts and filters as dates. The workbook is built in a new file
// beside `target` and renamed over it only when complete, so a failure or a
// cancel leaves a file already at `target` as it was. Safe to run on a thread
// of its own: it touches nothing but the files and the two counters.
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

struct TextSheetResult
{
    enum class Outcome { Written, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString error;  // Failed: the reason, in the user's words
    QString detail; // Failed: the technical reason, for the log
};

// `cancel` is looked at between rows; `rowsWritten` counts the rows done.
TextSheetResult writeTextSheet(const QString &target, const QList<QStringList> &rows,
                               const std::atomic<bool> &cancel, std::atomic<int> &rowsWritten,
                               const QList<int> &dateColumns = {});
