/*
 * Reads chosen fields of matching records in slices. Each call to next() looks up the fields and
 * builds the condition afresh against the current database, then runs one limited query from the
 * saved rowid. The same database must therefore be current for every slice of a scan.
 */
#include "RecordScan.h"

#include "ConditionSql.h"
#include "FieldValues.h"
#include "OpenDatabase.h"

#include <vector>

using namespace recordstore;

RecordScan::RecordScan(QStringList fields, Condition condition)
    : m_fields(std::move(fields))
    , m_condition(std::move(condition))
{
}

bool RecordScan::failed(const QString &why)
{
    m_error = why;
    return false;
}

bool RecordScan::next(RecordFile &db, int limit, QList<QVariantList> &rows)
{
    if (m_atEnd)
        return true;
    OpenDatabase *open = db.current();
    if (!open)
        return failed(QStringLiteral("no current database"));
    const FieldTable &table = open->table();
    QString columns;
    std::vector<FieldType> types;
    for (const QString &name : m_fields) {
        const int index = table.indexOf(name);
        // The record table has no column for a byte set, so such a field is refused before any SQL
        // is built.
        if (index < 0 || table.fields[index].type == FieldType::ByteSet)
            return failed(QStringLiteral("no text, number or date field \"%1\"").arg(name));
        columns += QStringLiteral(", ") + quoted(name);
        types.push_back(table.fields[index].type);
    }
    ConditionSql where;
    QString why;
    if (!conditionSql(table, m_condition, where, why))
        return failed(why);
    // Rowids rise with record numbers, and the primary key makes resuming a seek.
    const auto stmt = open->statement(
        QStringLiteral("SELECT _rid%1 FROM _records WHERE _rid > ? AND (%2) ORDER BY _rid LIMIT ?").arg(columns, where.sql));
    if (!stmt)
        return failed(QStringLiteral("cannot read the records: ") + open->error());
    ResetOnExit done(*stmt);
    sqlite3_stmt *s = stmt->get();
    sqlite3_bind_int64(s, 1, m_afterRow);
    if (!bindAll(s, 2, where.params))
        return failed(QStringLiteral("cannot read the records: ") + open->error());
    // The limit's placeholder comes after the condition's: with two parameters they take 2 and 3,
    // and the limit takes 4.
    sqlite3_bind_int(s, 2 + static_cast<int>(where.params.size()), limit);
    int read = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(static_cast<qsizetype>(types.size()));
        // Column 0 is the rowid, so field i is in column i + 1.
        for (size_t i = 0; i < types.size(); ++i)
            values.append(fromColumn(s, static_cast<int>(i) + 1, types[i]));
        rows.append(std::move(values));
        // Advanced per row, so after a failure midway the rows already appended are not read
        // again.
        m_afterRow = sqlite3_column_int64(s, 0);
        ++read;
    }
    if (rc != SQLITE_DONE)
        return failed(QStringLiteral("cannot read the records: ") + open->error());
    // Only a short slice proves the end: 200 matches at a limit of 100 need a third call, which
    // reads none.
    m_atEnd = read < limit;
    return true;
}
