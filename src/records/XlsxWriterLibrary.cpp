/*
 * Resolves the spreadsheet library's functions at run time into a table of typed pointers.
 * loadXlsxWriter does the work for any file name and hands out a complete table or none;
 * xlsxWriter runs it once for the process and keeps the table, or the reason for the failure, in
 * statics for later callers.
 */
#include "XlsxWriterLibrary.h"

#include "RecordsLog.h"

#include <QLibrary>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

bool loadXlsxWriter(const QString &fileName, const QString &version, XlsxWriterCalls &calls, QString *error)
{
    // Never unloaded once it is the writer: a loaded library costs nothing further.
    auto *library = new QLibrary(fileName, version);
    if (!library->load()) {
        if (error)
            *error = library->errorString();
        // The message above is copied first, since it belongs to the object deleted here.
        delete library;
        return false;
    }
    // Filled in a local table, so that `calls` stays untouched when a function is missing.
    XlsxWriterCalls found;
    // The casts drop the function types, so the compiler does not notice a name paired with the
    // wrong slot.
    const struct {
        const char *name;
        QFunctionPointer *slot;
    } wanted[] = {
        {"workbook_new_opt", reinterpret_cast<QFunctionPointer *>(&found.newWorkbook)},
        {"workbook_add_worksheet", reinterpret_cast<QFunctionPointer *>(&found.addWorksheet)},
        {"worksheet_write_string", reinterpret_cast<QFunctionPointer *>(&found.writeString)},
        {"worksheet_write_datetime", reinterpret_cast<QFunctionPointer *>(&found.writeDateTime)},
        {"worksheet_set_column", reinterpret_cast<QFunctionPointer *>(&found.setColumn)},
        {"workbook_add_format", reinterpret_cast<QFunctionPointer *>(&found.addFormat)},
        {"format_set_num_format", reinterpret_cast<QFunctionPointer *>(&found.setNumberFormat)},
        {"workbook_close", reinterpret_cast<QFunctionPointer *>(&found.closeWorkbook)},
        {"lxw_workbook_free", reinterpret_cast<QFunctionPointer *>(&found.freeWorkbook)},
        {"lxw_strerror", reinterpret_cast<QFunctionPointer *>(&found.errorText)},
    };
    for (const auto &w : wanted) {
        *w.slot = library->resolve(w.name);
        if (!*w.slot) {
            if (error)
                *error = u"%1 has no %2"_s.arg(library->fileName(), QLatin1String(w.name));
            // The error text above still needs the library's file name, so it is built before
            // this.
            library->unload();
            delete library;
            return false;
        }
    }
    calls = found;
    return true;
}

const XlsxWriterCalls *xlsxWriter(QString *error)
{
    static std::once_flag once;
    static XlsxWriterCalls calls;
    static bool loaded = false;
    static QString why;
    // A failure counts as the one run too: it is logged once and not tried again, while each later
    // caller still gets the stored reason.
    std::call_once(once, [] {
        loaded = loadXlsxWriter(u"xlsxwriter"_s, QString::fromLatin1(LXW_SOVERSION), calls, &why);
        if (!loaded)
            qCWarning(lcRecords).noquote() << "spreadsheet library not loaded:" << why;
    });
    if (!loaded && error)
        *error = why;
    return loaded ? &calls : nullptr;
}
