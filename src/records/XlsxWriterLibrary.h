#pragma once
// The spreadsheet writer library (libxlsxwriter, which brings OpenSSL's
// crypto library and minizip with it) is loaded the first time a workbook is
// written instead of at every start of the program; its header gives the
// types and the calls' signatures.
#include <QString>

#include <xlsxwriter.h>

struct XlsxWriterCalls
{
    decltype(&workbook_new_opt) newWorkbook = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_datetime) writeDateTime = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&format_set_num_format) setNumberFormat = nullptr;
    decltype(&workbook_close) closeWorkbook = nullptr;
    decltype(&lxw_workbook_free) freeWorkbook = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
};

// The library's calls, loaded on the first call from whatever thread (a
// second caller waits for the first); null with `error` set (English, for
// the log) when it cannot be loaded. The outcome holds for the life of the
// process.
const XlsxWriterCalls *xlsxWriter(QString *error = nullptr);

// Loads `fileName` (with `version`, as QLibrary takes them) every call anew;
// false with `error` set when it cannot be loaded or lacks one of the calls.
bool loadXlsxWriter(const QString &fileName, const QString &version, XlsxWriterCalls &calls, QString *error);
