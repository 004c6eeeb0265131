// RecordFile::execute / query with bound parameters, for the tables other
// libraries keep beside the records.
#include "OpenDatabase.h"
#include "RecordFile.h"

using namespace recordstore;

namespace {

// Turns each QVariant into an SqlValue and binds them from parameter 1 on. Integers and bools go
// in as integers, byte arrays as blobs, and everything else, doubles included, as text. The vector
// belongs to the caller, so the values last beyond this call while the statement is stepped.
bool bindParams(sqlite3_stmt *stmt, const QVariantList &params, std::vector<SqlValue> &values)
{
    values.clear();
    values.reserve(size_t(params.size()));
    for (const QVariant &p : params) {
        if (p.isNull())
            values.push_back(SqlValue::null());
        else if (p.typeId() == QMetaType::QByteArray)
            values.push_back(SqlValue::ofBlob(p.toByteArray()));
        else if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong || p.typeId() == QMetaType::UInt
                 || p.typeId() == QMetaType::ULongLong || p.typeId() == QMetaType::Bool)
            values.push_back(SqlValue::ofInteger(p.toLongLong()));
        else
            values.push_back(SqlValue::ofText(p.toString()));
    }
    return bindAll(stmt, 1, values);
}

QVariant columnValue(sqlite3_stmt *s, int i)
{
    // The type is asked before the value is read, because SQLite leaves it undefined after a
    // conversion.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(s, i);
        return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(s, i));
    }
    default:
        // Floating-point columns come here too and are returned as text. SQLite counts bytes,
        // QString UTF-16 units: "abc" is 6 bytes, so 3.
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(s, i)), sqlite3_column_bytes16(s, i) / 2);
    }
}

} // namespace

bool RecordFile::execute(const QString &sql, const QVariantList &params)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(QStringLiteral("no database is open"));
    db->stopCursor();
    // Declared before the statement, so on an early return the statement is gone before the
    // savepoint ends and undoes the change.
    Savepoint step(db->handle());
    if (!step.ok())
        return failSql(QStringLiteral("cannot change the database"));
    Stmt stmt;
    std::vector<SqlValue> values;
    if (!stmt.prepare(db->handle(), sql) || !bindParams(stmt.get(), params, values))
        return failSql(QStringLiteral("cannot change the database"));
    int rc;
    // Rows are discarded, but stepping on to SQLITE_DONE is what completes the statement.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return failSql(QStringLiteral("cannot change the database"));
    // Finalizes the statement before the release, since SQLite refuses to commit while a write is
    // still pending.
    stmt = Stmt();
    if (!step.release())
        return failSql(QStringLiteral("cannot change the database"));
    m_lastError.clear();
    return true;
}

// Runs `step` inside a savepoint and keeps its changes only if it returns true. The return value
// says whether the frame worked, `*kept` whether the changes stayed: a step that declines gives
// true with `*kept` false. Savepoints nest, so the step may call execute.
bool RecordFile::undoable(const std::function<bool()> &step, bool *kept)
{
    *kept = false;
    OpenDatabase *db = current();
    if (!db)
        return fail(QStringLiteral("no database is open"));
    db->stopCursor();
    Savepoint point(db->handle());
    if (!point.ok())
        return failSql(QStringLiteral("cannot change the database"));
    *kept = step();
    if (*kept && !point.release()) {
        *kept = false;
        return failSql(QStringLiteral("cannot change the database"));
    }
    return true; // a step that failed is rolled back as the savepoint ends
}

// An empty list can mean no rows or a failure; `ok` tells them apart. Unlike execute, this leaves
// the cursor running.
QList<QVariantList> RecordFile::query(const QString &sql, const QVariantList &params, bool *ok)
{
    if (ok)
        *ok = false;
    QList<QVariantList> rows;
    OpenDatabase *db = current();
    if (!db) {
        fail(QStringLiteral("no database is open"));
        return rows;
    }
    Stmt stmt;
    std::vector<SqlValue> values;
    if (!stmt.prepare(db->handle(), sql) || !bindParams(stmt.get(), params, values)) {
        failSql(QStringLiteral("cannot read the database"));
        return rows;
    }
    const int columns = sqlite3_column_count(stmt.get());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(columnValue(stmt.get(), i));
        rows.append(row);
    }
    // Rows read before the error are dropped, so a partial result is never returned.
    if (rc != SQLITE_DONE) {
        failSql(QStringLiteral("cannot read the database"));
        return {};
    }
    m_lastError.clear();
    if (ok)
        *ok = true;
    return rows;
}
