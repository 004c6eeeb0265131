/*
 * Lays down and checks the structure of a record database and moves whole database files about on
 * disk. createSchema writes the field list and the tables that follow from it. For an existing
 * file, checkHeader looks at the raw first 100 bytes, and readFieldTable then loads the list
 * through SQL and compares it with the tables found. A field's id ties these together, being both
 * its key in "_fields" and part of its side table's name. A file under construction gets its name
 * from siblingTempFile and its final one from replaceFile or renameNoReplace; removeLeftoverTemps
 * recognises abandoned ones by that same naming.
 */
#include "RecordFileFormat.h"

#include "AtomicFile.h"
#include "StoreLog.h"

#include "FieldValues.h"
#include "SqliteSupport.h"

#include <QFile>

#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <filesystem>

namespace recordstore {

namespace {

// "USWR" in the header's application id field.
constexpr quint32 kApplicationId = 0x55535752;
constexpr int kFormatVersion = 1;

// Big-endian, as SQLite stores its header numbers: 55 53 57 52 gives 0x55535752. The quint8 casts
// keep bytes from 0x80 up from being sign-extended. The caller makes sure that at + 3 lies inside
// the array.
quint32 be32(const QByteArray &b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

// Copies the text at once, since SQLite's pointer lasts only until the statement is stepped or
// reset. A NULL column gives a null string.
QString columnText(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

} // namespace

// Rebuilds the name lookup from scratch. It must run again after any change to `fields`, or
// indexOf returns stale positions.
void FieldTable::reindex()
{
    byName.clear();
    for (int i = 0; i < fields.size(); ++i)
        byName.insert(fields[i].name, i);
}

QString bytesTable(qint64 fieldId) { return QStringLiteral("\"_bytes_%1\"").arg(fieldId); }

// The bytes are read through the connection's own file handle: opening and
// closing the file by other means would drop the POSIX locks this process
// holds on it through other connections, exclusive ones included. Nothing is
// read through the pager before this check, so SQLite never gets the chance
// to roll back a foreign journal or open a WAL.
QString checkHeader(sqlite3 *db, const QString &path)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return QStringLiteral("cannot read %1").arg(path);
    sqlite3_int64 size = 0;
    QByteArray header(100, '\0');
    // The size is tested first because SQLite reports a read past the end as an error. An empty
    // file is therefore turned away here too.
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < header.size() ||
        file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 0) != SQLITE_OK)
        return QStringLiteral("%1 is not a record database").arg(path);
    if (!header.startsWith(QByteArray("SQLite format 3\0", 16)) || be32(header, 68) != kApplicationId)
        return QStringLiteral("%1 is not a record database").arg(path);
    // Bytes 18 and 19 are the write and read versions: 1 means a rollback journal, 2 means WAL.
    if (header[18] != 1 || header[19] != 1)
        return QStringLiteral("%1 has an unexpected journal format").arg(path);
    // The page size is a two-byte number, so 10 00 is 4096. 65536 does not fit, and SQLite writes
    // 1 for it.
    quint32 pageSize = (quint32(quint8(header[16])) << 8) | quint8(header[17]);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = be32(header, 28);
    // The page count at 28 can be relied on only when the change counter at 24 equals the copy at
    // 92 made when the count was written.
    const bool pagesValid = pages != 0 && be32(header, 24) == be32(header, 92);
    // A hot journal of our own file: SQLite restores the file from it.
    const bool hotJournal = QFileInfo::exists(path + QStringLiteral("-journal"));
    // With 3 pages of 4096 the file needs at least 12288 bytes; a longer file passes. An
    // interrupted write can leave count and size at odds, so the test is skipped while a journal
    // is there to repair them.
    if (!hotJournal && (!pagesValid || qint64(pages) * pageSize > size))
        return QStringLiteral("%1 is truncated or damaged").arg(path);
    return {};
}

bool createSchema(sqlite3 *db, const QList<FieldSpec> &fields)
{
    QString columns;
    for (const FieldSpec &f : fields) {
        // Byte sets get no column in "_records"; the loop below gives each one a table instead.
        if (f.type != FieldType::ByteSet)
            columns += QStringLiteral(", %1 %2").arg(quoted(f.name), sqlType(f.type));
    }
    // UTF-16 text: values reach QString by a plain copy. Set before anything
    // is written, as SQLite fixes the encoding with the first page.
    QString sql = QStringLiteral("PRAGMA encoding = 'UTF-16le'; PRAGMA application_id = %1; PRAGMA user_version = %2; BEGIN;"
                                 "CREATE TABLE _fields(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                                 " type INTEGER NOT NULL, width INTEGER NOT NULL, position INTEGER NOT NULL UNIQUE);"
                                 "CREATE TABLE _records(_rid INTEGER PRIMARY KEY, _recno INTEGER NOT NULL,"
                                 " _deleted INTEGER NOT NULL DEFAULT 0%3);"
                                 "CREATE INDEX _records_recno ON _records(_recno);")
                      .arg(kApplicationId)
                      .arg(kFormatVersion)
                      .arg(columns);
    // The side table carries the id i + 1, which must equal the id bound for the same field in the
    // insert below: a byte set in third place is id 3 and lives in "_bytes_3".
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].type == FieldType::ByteSet)
            sql += QStringLiteral("CREATE TABLE %1(rid INTEGER PRIMARY KEY, data BLOB NOT NULL);").arg(bytesTable(i + 1));
    }
    if (!exec(db, sql))
        return false;
    Stmt insert;
    if (!insert.prepare(db, QStringLiteral("INSERT INTO _fields(id, name, type, width, position) VALUES(?, ?, ?, ?, ?)")))
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        // Declared before `done`, so it is destroyed after it and the text still exists while the
        // statement is in use.
        const SqlValue name = SqlValue::ofText(fields[i].name);
        ResetOnExit done(insert);
        sqlite3_stmt *s = insert.get();
        sqlite3_bind_int(s, 1, i + 1);
        bind(s, 2, name);
        sqlite3_bind_int(s, 3, static_cast<int>(fields[i].type));
        sqlite3_bind_int(s, 4, fields[i].width);
        sqlite3_bind_int(s, 5, i + 1);
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
    }
    // The BEGIN is in the SQL text above, so tables and field list become visible together or not
    // at all.
    return exec(db, QStringLiteral("COMMIT"));
}

// Fills `table` in field order, with ids[i] belonging to fields[i]. On failure `why` holds the
// reason and `table` may be partly filled, without its name lookup, so it must not be used.
bool readFieldTable(sqlite3 *db, FieldTable &table, QString &why)
{
    table = FieldTable();
    Stmt query;
    if (!query.prepare(db, QStringLiteral("SELECT id, name, type, width FROM _fields ORDER BY position"))) {
        why = errorText(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
        const int type = sqlite3_column_int(query.get(), 2);
        // Checked before the cast below, so a number outside the enum never becomes a FieldType.
        if (!knownType(type)) {
            why = QStringLiteral("unknown field type %1").arg(type);
            return false;
        }
        table.ids.push_back(sqlite3_column_int64(query.get(), 0));
        table.fields.append({columnText(query.get(), 1), static_cast<FieldType>(type), sqlite3_column_int(query.get(), 3)});
    }
    if (rc != SQLITE_DONE) {
        why = errorText(db);
        return false;
    }
    why = validateFields(table.fields);
    if (!why.isEmpty())
        return false;

    // The tables must hold exactly what the field list promises.
    QStringList expected{QStringLiteral("_rid"), QStringLiteral("_recno"), QStringLiteral("_deleted")};
    QStringList sideTables;
    // For NAME, a byte set PHOTO with id 2, and AGE, the columns must be _rid, _recno, _deleted,
    // NAME, AGE and the side table _bytes_2. The names stay unquoted here because they are
    // compared with names as SQLite's catalogue stores them.
    for (int i = 0; i < table.fields.size(); ++i) {
        if (table.fields[i].type == FieldType::ByteSet)
            sideTables.append(QStringLiteral("_bytes_%1").arg(table.idAt(i)));
        else
            expected.append(table.fields[i].name);
    }
    Stmt info;
    if (!info.prepare(db, QStringLiteral("SELECT name FROM pragma_table_info('_records') ORDER BY cid"))) {
        why = errorText(db);
        return false;
    }
    QStringList actual;
    while (sqlite3_step(info.get()) == SQLITE_ROW)
        actual.append(columnText(info.get(), 0));
    // Order counts as well as names: the columns must follow the field positions.
    if (actual != expected) {
        why = QStringLiteral("the record table does not match the field list");
        return false;
    }
    Stmt tableExists;
    if (!tableExists.prepare(db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"))) {
        why = errorText(db);
        return false;
    }
    for (const QString &name : sideTables) {
        const SqlValue value = SqlValue::ofText(name);
        ResetOnExit done(tableExists);
        bind(tableExists.get(), 1, value);
        if (sqlite3_step(tableExists.get()) != SQLITE_ROW) {
            why = QStringLiteral("a byte set table is missing");
            return false;
        }
    }
    table.reindex();
    return true;
}

// The file lies in the target's own folder so that the later rename stays within one filesystem.
// For "a.db" the name looks like "a.db.Kq3ZxB.part". Opening creates the file, which reserves the
// name; with auto-removal off it outlives `temp`, and the caller has to rename or remove it.
QString siblingTempFile(const QString &target)
{
    const QFileInfo info(target);
    QTemporaryFile temp(info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".XXXXXX.part"));
    temp.setAutoRemove(false);
    if (!temp.open())
        return {};
    return temp.fileName();
}

bool replaceFile(const QString &from, const QString &to)
{
    std::error_code ec;
    // Replaces an existing `to` in one step. The error_code overload reports failure through `ec`
    // instead of throwing.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), ec);
    return !ec;
}

bool renameNoReplace(const QString &from, const QString &to)
{
    // A hard link fails when the name exists, however the race runs.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // Fails also when the two names are on different filesystems. After success both names refer
    // to the same file until the old one is unlinked.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

QStringList removeLeftoverTemps(const QString &folder, const std::function<bool(const QString &target)> &ours)
{
    static const QString journal = QStringLiteral("-journal");
    constexpr qsizetype kTail = 12; // ".XXXXXX.part"
    QStringList removed;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A copy is itself built under a temporary name beside its target,
        // so a name may carry the suffix more than once.
        QString target = name.endsWith(journal) ? name.chopped(journal.size()) : name;
        bool temporary = false;
        // "a.db.AAAAAA.part.BBBBBB.part-journal" loses the journal ending, then 12 characters
        // twice, and leaves "a.db". The size test keeps the remaining name from being empty.
        while (target.size() > kTail && atomicfile::isTemporaryNameOf(target, target.chopped(kTail))) {
            target.chop(kTail);
            temporary = true;
        }
        // A name without a temporary suffix stops here before `ours` is asked, so a finished
        // database and its own journal stay.
        if (!temporary || !ours(target))
            continue;
        if (QFile::remove(dir.filePath(name))) {
            removed.append(name);
            qCInfo(lcStore).noquote() << "left-over partial copy removed:" << dir.filePath(name);
        } else {
            qCWarning(lcStore).noquote() << "left-over partial copy not removed:" << dir.filePath(name);
        }
    }
    return removed;
}

// The journal goes first. Were the database removed first and the run interrupted, a stray journal
// would remain that SQLite could roll back into a later file of the same name.
void removeWithJournal(const QString &path)
{
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

} // namespace recordstore
