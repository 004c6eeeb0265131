#pragma once
// Reading a written workbook back before it replaces anything: the
// spreadsheet library does not notice when its own scratch files hit a full
// disk, and then zips truncated parts into a file that looks whole. Every
// part must inflate to its recorded size and checksum, and every XML part
// must be well-formed to its end.
#include <QString>

// Empty when the workbook at `path` is complete, else what is wrong (English,
// for the log).
QString workbookDamage(const QString &path);
