#pragma once
// Damage only SQLite's own check sees: the last overflow page of the file
// (a part of a picture) is made to point back at itself, so the records and
// the tree still read, while the page chain is broken. The file must not be
// open.
#include <QFile>
#include <QString>

#include <sqlite3.h>

inline bool damageOverflowPage(const QString &path)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return false;
    }
    sqlite3_stmt *stmt = nullptr;
    qint64 page = 0;
    qint64 pageSize = 0;
    if (sqlite3_prepare_v2(raw,
                           "SELECT max(pageno), (SELECT page_size FROM pragma_page_size) FROM dbstat"
                           " WHERE pagetype = 'overflow'",
                           -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        page = sqlite3_column_int64(stmt, 0);
        pageSize = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    if (page <= 0 || pageSize <= 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * pageSize))
        return false;
    const char next[4] = {char(page >> 24), char(page >> 16), char(page >> 8), char(page)};
    return file.write(next, 4) == 4;
}
