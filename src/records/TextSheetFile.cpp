/*
 * Writes rows of text into a one-sheet workbook through libxlsxwriter, loaded as a table of calls.
 * The data goes into a temporary file beside the target: column widths first, then the rows, then
 * the close that produces the file, a read-back check and finally the commit over the target.
 * Until the close, an early exit has to free the workbook; once the temporary file exists, exits
 * before the commit also remove it. Cancel and progress are shared with the caller through two
 * atomics.
 */
#include "TextSheetFile.h"

#include "AtomicFile.h"
#include "GbkText.h"
#include "ItemTexts.h"
#include "RecordFileFormat.h"
#include "WorkbookCheck.h"
#include "XlsxWriterLibrary.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The most characters a cell holds.
constexpr qsizetype kMaxCellLength = 32767;

TextSheetResult failure(const QString &error, const QString &detail)
{
    return {TextSheetResult::Outcome::Failed, error, detail};
}

} // namespace

TextSheetResult writeTextSheet(const QString &target, const QList<QStringList> &rows,
                               const std::atomic<bool> &cancel, std::atomic<int> &rowsWritten,
                               const QList<int> &dateColumns)
{
    const QFileInfo info(target);
    atomicfile::Result made;
    const QString temp = atomicfile::makeTemporaryBeside(target, &made);
    if (temp.isEmpty())
        return failure(u"无法在文件夹%1中建立文件"_s.arg(info.absolutePath()), made.detail);
    QString why;
    const XlsxWriterCalls *xlsx = xlsxWriter(&why);
    if (!xlsx) {
        QFile::remove(temp);
        return failure(u"表格组件（libxlsxwriter）缺失或已损坏，无法导出表格"_s, why);
    }
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook_options options{};
    // Rows go to a scratch file as they are written instead of staying in memory.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = xlsx->newWorkbook(tempName.constData(), &options);
    lxw_worksheet *sheet = book ? xlsx->addWorksheet(book, nullptr) : nullptr;
    if (!sheet) {
        if (book)
            xlsx->freeWorkbook(book);
        QFile::remove(temp);
        return failure(u"无法建立表格"_s, QStringLiteral("libxlsxwriter cannot start a workbook"));
    }

    // Both loops below stop at the first error, which is then handled in one place after them.
    lxw_error error = LXW_NO_ERROR;
    // Widths in characters of the default font, a CJK character counting
    // two: each column fits its heading, a date column its dates.
    lxw_format *dateFormat = xlsx->addFormat(book);
    if (dateFormat)
        xlsx->setNumberFormat(dateFormat, "yyyy\"年\"m\"月\"d\"日\" h\"时\"mm\"分\"");
    // value(0) gives an empty list when there are no rows, so an empty sheet is still written.
    const QStringList headings = rows.value(0);
    for (qsizetype c = 0; c < headings.size() && error == LXW_NO_ERROR; ++c) {
        // The byte length in GBK gives two for a CJK character, plus two for a margin: "姓名" is 4
        // bytes and gets width 6. As a date column it would be raised to 22.
        double width = gbk::byteLength(headings[c]) + 2;
        if (dateColumns.contains(int(c)))
            width = std::max(width, 22.0);
        error = xlsx->setColumn(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    }
    // Rows must be written from the top down, because in constant_memory mode the library cannot
    // go back to an earlier row.
    for (qsizetype r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r) {
        if (cancel.load(std::memory_order_relaxed)) {
            xlsx->freeWorkbook(book);
            QFile::remove(temp);
            return {TextSheetResult::Outcome::Cancelled, {}, {}};
        }
        const QStringList &row = rows[r];
        for (qsizetype c = 0; c < row.size() && error == LXW_NO_ERROR; ++c) {
            // A skipped cell does not shift the others, as cells are addressed by row and column.
            if (row[c].isEmpty())
                continue;
            // The heading row stays text. A value that does not parse as a date, or a missing date
            // format, falls through to the plain string below, so no content is lost.
            if (r > 0 && dateFormat && dateColumns.contains(int(c))) {
                if (const QDateTime t = ItemTexts::parseDateTime(row[c]); t.isValid()) {
                    lxw_datetime when{t.date().year(), t.date().month(), t.date().day(),
                                      t.time().hour(), t.time().minute(), double(t.time().second())};
                    error = xlsx->writeDateTime(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), &when,
                                                dateFormat);
                    continue;
                }
            }
            // The library refuses longer strings, and that error would fail the whole export, so
            // the text is cut instead: 40000 characters keep the first 32767.
            const QByteArray text = row[c].left(kMaxCellLength).toUtf8();
            error = xlsx->writeString(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                           text.constData(), nullptr);
        }
        // The heading row is counted too, so after the last row the value equals rows.size().
        rowsWritten.store(static_cast<int>(r + 1), std::memory_order_relaxed);
    }
    if (error != LXW_NO_ERROR) {
        xlsx->freeWorkbook(book);
        QFile::remove(temp);
        return failure(u"写入表格出错"_s, QString::fromUtf8(xlsx->errorText(error)));
    }
    error = xlsx->closeWorkbook(book); // writes the file and frees the workbook
    // The workbook is already freed even when closing fails, so only the temporary file is left to
    // remove.
    if (error != LXW_NO_ERROR) {
        QFile::remove(temp);
        return failure(u"无法写入文件%1"_s.arg(target), QString::fromUtf8(xlsx->errorText(error)));
    }
    // The last look at cancel: closing a large workbook takes time, and from here on the write
    // goes through to the end.
    if (cancel.load()) {
        QFile::remove(temp);
        return {TextSheetResult::Outcome::Cancelled, {}, {}};
    }
    // The library does not notice a full disk under its own scratch files:
    // the workbook is read back before it replaces anything.
    const QString damage = workbookDamage(temp);
    if (!damage.isEmpty()) {
        QFile::remove(temp);
        return failure(u"无法写入文件%1（磁盘空间不足）"_s.arg(target), u"workbook %1 incomplete: %2"_s.arg(temp, damage));
    }
    const atomicfile::Result committed = atomicfile::commitTemporary(temp, target);
    if (!committed)
        return failure((committed.diskFull() ? u"无法写入文件%1（磁盘空间不足）"_s : u"无法写入文件%1"_s).arg(target),
                       committed.detail);
    return {TextSheetResult::Outcome::Written, {}, {}};
}
