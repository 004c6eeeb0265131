// RecordFile::scan: a walk over chosen fields of every record without the
// cursor, one SQL statement per slice.
#include "ConditionSql.h"
#include "FieldValues.h"
#include "OpenDatabase.h"
#include "RecordFile.h"

#include <algorithm>
#include <vector>


using namespace recordstore;

// Visits up to `limit` undeleted records with a row id above `from`, and returns the value to pass
// as `from` next time. Resuming by row id rather than by offset keeps later slices as cheap as the
// first.
qint64 RecordFile::scan(const QStringList &fields, qint64 from, int limit, const ScanVisitor &visit,
                        const Condition &where)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(QStringLiteral("no database is open"));
        return -1;
    }
    const FieldTable &table = db->table();
    QString columns;
    std::vector<FieldType> types;
    for (const QString &name : fields) {
        const int index = table.indexOf(name);
        if (index < 0) {
            fail(QStringLiteral("no field %1").arg(name));
            return -1;
        }
        const FieldType type = table.fields[index].type;
        // Byte sets have no column in "_records", so selecting one would fail in SQL.
        if (type == FieldType::ByteSet) {
            fail(QStringLiteral("field %1 holds bytes").arg(name));
            return -1;
        }
        columns += QStringLiteral(", ") + quoted(name);
        types.push_back(type);
    }
    ConditionSql condition;
    QString why;
    if (!conditionSql(table, where, condition, why)) {
        fail(why);
        return -1;
    }
    // The parentheses around the condition keep an OR inside it from bypassing the row id and
    // deletion tests. Both texts go into one arg() call, so a percent sign in a field name is not
    // taken for a placeholder.
    const auto stmt = db->statement(
        QStringLiteral("SELECT _rid, _recno%1 FROM _records WHERE _rid > ? AND _deleted = 0 AND (%2) ORDER BY _rid LIMIT ?")
            .arg(columns, condition.sql));
    if (!stmt) {
        failSql(QStringLiteral("cannot read the records"));
        return -1;
    }
    ResetOnExit done(*stmt);
    sqlite3_stmt *s = stmt->get();
    sqlite3_bind_int64(s, 1, from);
    if (!bindAll(s, 2, condition.params)) {
        failSql(QStringLiteral("cannot read the records"));
        return -1;
    }
    // `from` is parameter 1 and the condition's values start at 2, so with two of them the limit
    // is parameter 4.
    sqlite3_bind_int(s, 2 + int(condition.params.size()), limit);
    return stepSlice(s, types.data(), limit, visit);
}

// Runs a caller's own SELECT by the same slice rules. It must yield row id and record number
// first, take `from` and `limit` as its two parameters, and return rows above `from` in rising row
// id order, or resuming would skip or repeat rows.
qint64 RecordFile::scanQuery(const QString &select, qint64 from, int limit, const ScanVisitor &visit)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(QStringLiteral("no database is open"));
        return -1;
    }
    const auto stmt = db->statement(select);
    if (!stmt) {
        failSql(QStringLiteral("cannot read the records"));
        return -1;
    }
    ResetOnExit done(*stmt);
    sqlite3_stmt *s = stmt->get();
    // The remaining columns all count as text. The max() keeps a statement with fewer than two
    // columns from turning into a huge unsigned size.
    const std::vector<FieldType> types(size_t(std::max(0, sqlite3_column_count(s) - 2)), FieldType::Text);
    sqlite3_bind_int64(s, 1, from);
    sqlite3_bind_int(s, 2, limit);
    return stepSlice(s, types.data(), limit, visit);
}

// Hands the whole text to exec, which, as in createSchema, can hold several statements. They
// succeed or are undone together.
bool RecordFile::execute(const QString &sql)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(QStringLiteral("no database is open"));
    db->stopCursor();
    Savepoint step(db->handle());
    if (!step.ok() || !exec(db->handle(), sql) || !step.release())
        return failSql(QStringLiteral("cannot change the database"));
    m_lastError.clear();
    return true;
}

// Gives the first column of the first row. No row and a NULL both give an invalid QVariant without
// an error; blobs and floating-point numbers arrive as text.
QVariant RecordFile::queryValue(const QString &sql)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(QStringLiteral("no database is open"));
        return {};
    }
    Stmt query;
    if (!query.prepare(db->handle(), sql)) {
        failSql(QStringLiteral("cannot read the database"));
        return {};
    }
    QVariant value;
    const int rc = sqlite3_step(query.get());
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(query.get(), 0)) {
        case SQLITE_INTEGER:
            value = sqlite3_column_int64(query.get(), 0);
            break;
        case SQLITE_NULL:
            break;
        default:
            value = QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(query.get(), 0)),
                            sqlite3_column_bytes16(query.get(), 0) / 2);
        }
    } else if (rc != SQLITE_DONE) {
        failSql(QStringLiteral("cannot read the database"));
        return {};
    }
    m_lastError.clear();
    return value;
}

qint64 RecordFile::ScanRow::rowId() const
{
    return sqlite3_column_int64(m_stmt, 0);
}

// Steps a bound slice statement whose columns 0 and 1 are the row id and the
// record number: where the next slice starts, 0 after the last, -1 on failure.
qint64 RecordFile::stepSlice(sqlite3_stmt *s, const FieldType *types, int limit, const ScanVisitor &visit)
{
    qint64 last = 0;
    int read = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        last = sqlite3_column_int64(s, 0);
        ++read;
        // The row reads straight from the statement's current position, so it and any text view
        // taken from it are good only during this call. A visitor must copy what it wants to keep.
        visit(ScanRow(s, types, int(sqlite3_column_int64(s, 1))));
    }
    if (rc != SQLITE_DONE) {
        failSql(QStringLiteral("cannot read the records"));
        return -1;
    }
    m_lastError.clear();
    // With a limit of 100, 100 rows ending at row id 140 return 140, and 37 rows return 0. If the
    // records end exactly at a full slice, the next call reads nothing and returns 0.
    return read < limit ? 0 : last;
}

// Columns 0 and 1 of the scan are the rowid and the record number.
bool RecordFile::ScanRow::isNull(int field) const
{
    // Ask this before reading the field: SQLite leaves the type undefined once a read has
    // converted the value.
    return sqlite3_column_type(m_stmt, field + 2) == SQLITE_NULL;
}

qint64 RecordFile::ScanRow::integer(int field) const
{
    // A NULL reads as 0; isNull tells the two apart.
    return sqlite3_column_int64(m_stmt, field + 2);
}

QStringView RecordFile::ScanRow::text(int field) const
{
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, field + 2));
    // Points into SQLite's buffer without copying. NULL gives a null view, and the byte count is
    // halved into UTF-16 units.
    return text ? QStringView(text, sqlite3_column_bytes16(m_stmt, field + 2) / 2) : QStringView();
}

QVariant RecordFile::ScanRow::value(int field) const
{
    // The statement column is shifted by 2, but the type list starts at the first requested field.
    return recordstore::fromColumn(m_stmt, field + 2, m_types[field]);
}
