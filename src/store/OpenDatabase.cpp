/*
 * Runs one record database over prepared SQLite statements. open() checks the header, reads the
 * field table through reload() and goes to the first record. The position is a rowid plus a record
 * number, kept apart from m_live, which says whether m_scan is stepped onto that row: stopCursor()
 * drops the scan but keeps the position, and ensureRow() finds the row again when a column is
 * needed. Record numbers run from 1 without gaps; 0 means no current record. After reload() or
 * changes made around the cursor, resync() brings the position up to date.
 */
#include "OpenDatabase.h"

#include "FieldValues.h"

namespace recordstore {

namespace {

constexpr int kMaxCachedStatements = 64;

} // namespace

std::unique_ptr<OpenDatabase> OpenDatabase::open(const QString &path, bool exclusive, QString &why)
{
    std::unique_ptr<OpenDatabase> db(new OpenDatabase);
    // Opening the connection reads nothing yet.
    db->m_connection = openConnection(path, SQLITE_OPEN_READWRITE);
    if (!db->m_connection) {
        why = QStringLiteral("cannot open %1").arg(path);
        return nullptr;
    }
    why = checkHeader(db->handle(), path);
    if (!why.isEmpty())
        return nullptr;
    // The lock mode is set before the first read so that the shared lock taken
    // while reading the field list is kept and turned into the exclusive one.
    if (exclusive && !exec(db->handle(), QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))) {
        why = QStringLiteral("cannot open %1: %2").arg(path, db->error());
        return nullptr;
    }
    QString reason;
    if (!db->reload(reason)) {
        why = QStringLiteral("%1 is not a usable record database: %2").arg(path, reason);
        return nullptr;
    }
    // In this locking mode SQLite takes locks as they are needed and then keeps them; the empty
    // exclusive transaction makes it take the write lock now, so a database in use elsewhere fails
    // here.
    if (exclusive && !exec(db->handle(), QStringLiteral("BEGIN EXCLUSIVE; COMMIT"))) {
        why = QStringLiteral("cannot lock %1: %2").arg(path, db->error());
        return nullptr;
    }
    db->first();
    return db;
}

bool OpenDatabase::reload(QString &why)
{
    stopCursor();
    // Cached statements name columns of the old field list, so they go with it.
    m_cached.clear();
    if (!readFieldTable(handle(), m_table, why))
        return false;
    if (!prepareStatements()) {
        why = error();
        return false;
    }
    return true;
}

bool OpenDatabase::prepareStatements()
{
    const size_t n = static_cast<size_t>(m_table.fields.size());
    m_scanColumn.assign(n, -1);
    m_update = std::vector<Stmt>(n);
    m_bytesRead = std::vector<Stmt>(n);
    m_bytesWrite = std::vector<Stmt>(n);
    m_bytesClear = std::vector<Stmt>(n);

    QString columns;
    int column = 3; // after _rid, _recno, _deleted
    for (size_t k = 0; k < n; ++k) {
        const FieldSpec &f = m_table.fields[static_cast<int>(k)];
        if (f.type == FieldType::ByteSet) {
            const QString table = bytesTable(m_table.ids[k]);
            if (!m_bytesRead[k].prepare(handle(), QStringLiteral("SELECT data FROM %1 WHERE rid = ?").arg(table)) ||
                !m_bytesWrite[k].prepare(handle(), QStringLiteral("INSERT OR REPLACE INTO %1(rid, data) VALUES(?, ?)").arg(table)) ||
                !m_bytesClear[k].prepare(handle(), QStringLiteral("DELETE FROM %1 WHERE rid = ?").arg(table)))
                return false;
            continue;
        }
        columns += QStringLiteral(", ") + quoted(f.name);
        // Byte sets take no column of the scan: for an integer, a byte set and a text,
        // m_scanColumn becomes 3, -1, 4.
        m_scanColumn[k] = column++;
        if (!m_update[k].prepare(handle(), QStringLiteral("UPDATE _records SET %1 = ? WHERE _rid = ?").arg(quoted(f.name))))
            return false;
    }
    // The lower bound serves both uses of the scan: one step finds a row, further steps walk on
    // from it.
    return m_scan.prepare(handle(), QStringLiteral("SELECT _rid, _recno, _deleted%1 FROM _records WHERE _rid >= ? ORDER BY _rid").arg(columns)) &&
           m_rowOfNumber.prepare(handle(), QStringLiteral("SELECT _rid FROM _records WHERE _recno = ?")) &&
           m_numberOfRow.prepare(handle(), QStringLiteral("SELECT _recno FROM _records WHERE _rid = ?")) &&
           m_lastRow.prepare(handle(), QStringLiteral("SELECT _rid FROM _records ORDER BY _rid DESC LIMIT 1")) &&
           m_count.prepare(handle(), QStringLiteral("SELECT coalesce(max(_recno), 0) FROM _records")) &&
           m_insertBlank.prepare(handle(), QStringLiteral("INSERT INTO _records(_recno, _deleted) VALUES(?, 0)"));
}

// Null when the SQL cannot be prepared. A full cache is emptied as a whole; a caller's shared
// pointer keeps its statement alive beyond that.
std::shared_ptr<Stmt> OpenDatabase::statement(const QString &sql)
{
    if (auto it = m_cached.constFind(sql); it != m_cached.constEnd())
        return it.value();
    auto stmt = std::make_shared<Stmt>();
    if (!stmt->prepare(handle(), sql))
        return nullptr;
    if (m_cached.size() >= kMaxCachedStatements)
        m_cached.clear();
    m_cached.insert(sql, stmt);
    return stmt;
}

int OpenDatabase::count()
{
    // Record numbers are dense, so the largest is the count.
    ResetOnExit done(m_count);
    return sqlite3_step(m_count.get()) == SQLITE_ROW ? static_cast<int>(sqlite3_column_int64(m_count.get(), 0)) : 0;
}

void OpenDatabase::stopCursor()
{
    m_scan.reset();
    m_live = false;
}

// Record number 0 with eof set is the state of an empty database.
void OpenDatabase::clearPosition()
{
    stopCursor();
    m_rowid = 0;
    m_recordNumber = 0;
    m_eof = true;
}

// Puts the cursor on the first record whose rowid is at least `target`.
bool OpenDatabase::seek(qint64 target)
{
    // A statement must be reset before it can be bound again. A target with no row at or above it
    // leaves rowid, number and eof as they were.
    stopCursor();
    sqlite3_bind_int64(m_scan.get(), 1, target);
    if (sqlite3_step(m_scan.get()) != SQLITE_ROW) {
        m_scan.reset();
        return false;
    }
    m_rowid = sqlite3_column_int64(m_scan.get(), 0);
    m_recordNumber = static_cast<int>(sqlite3_column_int64(m_scan.get(), 1));
    m_live = true;
    m_eof = false;
    return true;
}

bool OpenDatabase::ensureRow()
{
    if (m_live)
        return true;
    if (m_recordNumber == 0)
        return false;
    const qint64 wanted = m_rowid;
    const int number = m_recordNumber;
    const bool eof = m_eof;
    // seek() stops at the next higher rowid when the wanted one is gone, say 8 for 7, hence the
    // comparison. It also clears eof, which is put back because this is no move.
    if (seek(wanted) && m_rowid == wanted) {
        m_eof = eof;
        return true;
    }
    // The record has gone under us (another connection): keep the position
    // so that the failure shows, and let the caller report it.
    stopCursor();
    m_rowid = wanted;
    m_recordNumber = number;
    m_eof = eof;
    return false;
}

bool OpenDatabase::first()
{
    if (seek(0))
        return true;
    clearPosition();
    return false;
}

bool OpenDatabase::last()
{
    stopCursor();
    qint64 target = 0;
    {
        ResetOnExit done(m_lastRow);
        if (sqlite3_step(m_lastRow.get()) != SQLITE_ROW) {
            clearPosition();
            return false;
        }
        target = sqlite3_column_int64(m_lastRow.get(), 0);
    }
    return seek(target);
}

bool OpenDatabase::goTo(int number)
{
    if (number < 1)
        return false;
    // Walking record by record keeps the cursor stepping instead of seeking.
    if (m_live && number == m_recordNumber + 1) {
        bool failed = false;
        if (next(failed))
            return true;
        // next() set eof on running out, but a goTo() that misses is no move past the end; the
        // look-up below decides.
        m_eof = false;
    }
    if (number == m_recordNumber && ensureRow())
        return true;
    qint64 target = 0;
    {
        ResetOnExit done(m_rowOfNumber);
        sqlite3_bind_int(m_rowOfNumber.get(), 1, number);
        if (sqlite3_step(m_rowOfNumber.get()) != SQLITE_ROW)
            return false;
        target = sqlite3_column_int64(m_rowOfNumber.get(), 0);
    }
    return seek(target);
}

bool OpenDatabase::moveToRow(qint64 rowid) { return seek(rowid) && m_rowid == rowid; }

bool OpenDatabase::next(bool &failed)
{
    failed = false;
    if (m_recordNumber == 0) {
        m_eof = true;
        return false;
    }
    // The scan has to stand on the current record first, so that one step gives the following one;
    // after a run-out this lets next() see records added since.
    if (!ensureRow()) {
        failed = true;
        return false;
    }
    const int rc = sqlite3_step(m_scan.get());
    if (rc == SQLITE_ROW) {
        m_rowid = sqlite3_column_int64(m_scan.get(), 0);
        m_recordNumber = static_cast<int>(sqlite3_column_int64(m_scan.get(), 1));
        m_eof = false;
        return true;
    }
    // Past the last record: stay on it; the run-out scan is positioned again
    // when next needed.
    stopCursor();
    m_eof = true;
    failed = rc != SQLITE_DONE;
    return false;
}

// The rowid tells which record it was; its number is read afresh because it may have changed. With
// no record before, first() picks up one that has appeared.
void OpenDatabase::resync()
{
    stopCursor();
    if (m_recordNumber > 0) {
        ResetOnExit done(m_numberOfRow);
        sqlite3_bind_int64(m_numberOfRow.get(), 1, m_rowid);
        if (sqlite3_step(m_numberOfRow.get()) == SQLITE_ROW) {
            m_recordNumber = static_cast<int>(sqlite3_column_int64(m_numberOfRow.get(), 0));
            return;
        }
    }
    first();
}

// The new record becomes current without a live scan; the next ensureRow() seeks it by rowid. On
// failure the old position stands.
bool OpenDatabase::addBlank()
{
    stopCursor();
    const int number = count() + 1;
    ResetOnExit done(m_insertBlank);
    sqlite3_bind_int(m_insertBlank.get(), 1, number);
    if (sqlite3_step(m_insertBlank.get()) != SQLITE_DONE)
        return false;
    m_rowid = sqlite3_last_insert_rowid(handle());
    m_recordNumber = number;
    m_eof = false;
    return true;
}

// Takes a 0-based field index. A byte set comes from its own table by rowid, where a missing row
// means an empty value and not a failure.
QVariant OpenDatabase::read(int index, bool &failed)
{
    failed = false;
    const size_t k = static_cast<size_t>(index);
    const FieldType type = m_table.fields[index].type;
    if (type == FieldType::ByteSet) {
        const Stmt &q = m_bytesRead[k];
        ResetOnExit done(q);
        sqlite3_bind_int64(q.get(), 1, m_rowid);
        const int rc = sqlite3_step(q.get());
        failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        return rc == SQLITE_ROW ? fromColumn(q.get(), 0, type) : QVariant();
    }
    if (!ensureRow()) {
        failed = true;
        return {};
    }
    return fromColumn(m_scan.get(), m_scanColumn[k], type);
}

bool OpenDatabase::isDeleted()
{
    return ensureRow() && sqlite3_column_int64(m_scan.get(), 2) != 0;
}

bool OpenDatabase::write(int index, const SqlValue &value)
{
    stopCursor();
    const size_t k = static_cast<size_t>(index);
    if (m_table.fields[index].type != FieldType::ByteSet) {
        const Stmt &update = m_update[k];
        ResetOnExit done(update);
        bind(update.get(), 1, value);
        sqlite3_bind_int64(update.get(), 2, m_rowid);
        // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count is what
        // reveals a vanished record.
        return sqlite3_step(update.get()) == SQLITE_DONE && sqlite3_changes(handle()) == 1;
    }
    // An empty byte set is stored as no row at all, which read() returns as an invalid QVariant.
    const Stmt &stmt = value.kind == SqlValue::Kind::Null ? m_bytesClear[k] : m_bytesWrite[k];
    ResetOnExit done(stmt);
    sqlite3_bind_int64(stmt.get(), 1, m_rowid);
    if (value.kind != SqlValue::Kind::Null)
        bind(stmt.get(), 2, value);
    return sqlite3_step(stmt.get()) == SQLITE_DONE;
}

} // namespace recordstore
