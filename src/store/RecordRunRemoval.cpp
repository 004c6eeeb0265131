// RecordFile::removeRun: a run of records removed and every later record
// renumbered in one pass over them, instead of a mark, a pack that rewrites
// every later record's number, and a second walk that rewrites the fields
// numbered after them. A later record is rewritten once however many of its
// fields change.
#include "ConditionSql.h"
#include "OpenDatabase.h"
#include "RecordFile.h"
#include "RecordFileFormat.h"
#include "SqliteSupport.h"

using namespace recordstore;

namespace {

constexpr const char *kStepFunction = "_engine_step";

// The caller's step check, called by the statement for each record it changes.
void callStep(sqlite3_context *context, int, sqlite3_value **)
{
    // The user data is the address of the std::function that removeRun registered, so it must stay
    // alive for as long as the statement runs.
    const auto *step = static_cast<const std::function<bool()> *>(sqlite3_user_data(context));
    // A non-zero result lets the record through the WHERE clause. An error result ends the whole
    // UPDATE, so removeRun sees something other than SQLITE_DONE and its savepoint undoes the
    // change.
    if ((*step)())
        sqlite3_result_int(context, 1);
    else
        sqlite3_result_error(context, "broken off", -1);
}

// The row id of record `number`, 0 when there is none.
qint64 rowOf(OpenDatabase &db, int number)
{
    const auto stmt = db.statement(QStringLiteral("SELECT _rid FROM _records WHERE _recno = ?"));
    // A statement that cannot be prepared also gives 0, so callers treat it like a missing record.
    if (!stmt)
        return 0;
    ResetOnExit done(*stmt);
    sqlite3_bind_int(stmt->get(), 1, number);
    return sqlite3_step(stmt->get()) == SQLITE_ROW ? sqlite3_column_int64(stmt->get(), 0) : 0;
}

// Both ends of the range are removed. Table and column go into the SQL text as they are, while the
// limits are bound. Matching no row still counts as success, because such a DELETE also ends in
// SQLITE_DONE.
bool removeRows(OpenDatabase &db, const QString &table, const char *column, qint64 from, qint64 to)
{
    const auto stmt =
        db.statement(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN ? AND ?").arg(table, QLatin1String(column)));
    if (!stmt)
        return false;
    ResetOnExit done(*stmt);
    sqlite3_bind_int64(stmt->get(), 1, from);
    sqlite3_bind_int64(stmt->get(), 2, to);
    return sqlite3_step(stmt->get()) == SQLITE_DONE;
}

} // namespace

// The range and every shift are checked before a row is touched, so a bad argument returns with
// nothing changed. The deletes and the one UPDATE then share a savepoint and stand or fall
// together.
bool RecordFile::removeRun(int first, int last, const QList<FieldShift> &shifts, const std::function<bool()> &step)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    if (first < 1 || last < first || last > db->count())
        return fail(QStringLiteral("no records %1 to %2").arg(first).arg(last));
    const FieldTable &table = db->table();

    // Removing records 3 to 5 gives "_recno = _recno - 3", so record 6 becomes record 3. SQLite
    // works out all right-hand sides of an UPDATE from the old row, so a shift's condition sees
    // the fields before any shift, whatever the order of the list.
    QString assignments = QStringLiteral("_recno = _recno - ") + QString::number(last - first + 1);
    std::vector<SqlValue> params;
    for (const FieldShift &shift : shifts) {
        const int index = table.indexOf(shift.field);
        if (index < 0 || table.fields[index].type != FieldType::Integer)
            return fail(QStringLiteral("no integer field \"%1\"").arg(shift.field));
        ConditionSql when;
        QString why;
        if (!conditionSql(table, shift.when, when, why))
            return fail(why);
        const QString column = quoted(shift.field);
        // An empty field counts as 0, so a shift by -3 stores -3; without coalesce, NULL plus a
        // number would stay NULL. The ELSE branch writes the old value back where the condition
        // does not hold.
        assignments += QStringLiteral(", ") + column + QStringLiteral(" = CASE WHEN ") + when.sql +
                       QStringLiteral(" THEN coalesce(") + column + QStringLiteral(", 0) + ") +
                       QString::number(shift.by) + QStringLiteral(" ELSE ") + column + QStringLiteral(" END");
        // The values must follow the order in which their conditions stand in the SQL text, since
        // they are bound by position.
        params.insert(params.end(), when.params.begin(), when.params.end());
    }

    db->stopCursor();
    // Both row ids are looked up before the deletes, while the old numbers still lead to them.
    const qint64 firstRow = rowOf(*db, first);
    const qint64 lastRow = rowOf(*db, last);
    if (firstRow == 0 || lastRow == 0)
        return failSql(QStringLiteral("cannot find the records to remove"));

    bool ok;
    {
        Savepoint change(db->handle());
        ok = change.ok();
        // Records only ever gain higher row ids, so the run is a row id range.
        for (int i = 0; ok && i < table.fields.size(); ++i) {
            // Each byte set field has a table of its own keyed by row id. Later records keep their
            // row ids, so their bytes need no change.
            if (table.fields[i].type == FieldType::ByteSet)
                ok = removeRows(*db, bytesTable(table.idAt(i)), "rid", firstRow, lastRow);
        }
        ok = ok && removeRows(*db, QStringLiteral("_records"), "_rid", firstRow, lastRow);
        if (!ok) {
            failSql(QStringLiteral("cannot remove the records"));
        } else if (step && !step()) {
            ok = fail(QStringLiteral("the removal was broken off"));
        } else {
            // Without SQLITE_DETERMINISTIC, SQLite may not take this call without arguments for a
            // constant and evaluate it just once for the whole statement.
            if (step)
                sqlite3_create_function_v2(db->handle(), kStepFunction, 0, SQLITE_UTF8,
                                           const_cast<std::function<bool()> *>(&step), callStep, nullptr, nullptr,
                                           nullptr);
            {
                // The inner block finalizes the statement before the function is taken away below,
                // as SQLite refuses to change a function while a statement is running.
                Stmt renumber;
                ok = renumber.prepare(db->handle(),
                                      QStringLiteral("UPDATE _records SET %1 WHERE _rid > ?%2")
                                          .arg(assignments, step ? QStringLiteral(" AND %1()").arg(QLatin1String(kStepFunction))
                                                                 : QString()));
                if (ok) {
                    bindAll(renumber.get(), 1, params);
                    // The row id is the last placeholder: with six condition values at 1 to 6, it
                    // goes to 7.
                    sqlite3_bind_int64(renumber.get(), int(params.size()) + 1, lastRow);
                    ok = sqlite3_step(renumber.get()) == SQLITE_DONE;
                }
                if (!ok)
                    failSql(QStringLiteral("cannot renumber the records"));
            }
            // Registering null callbacks deletes the function, so the connection keeps no pointer
            // to the caller's `step` after this call.
            if (step)
                sqlite3_create_function_v2(db->handle(), kStepFunction, 0, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                           nullptr, nullptr);
        }
        // If the release is not reached or fails, the savepoint is still open and its destructor
        // rolls back at the end of this block, before the cursor is placed again.
        ok = ok && change.release();
    }
    db->first();
    if (ok)
        m_lastError.clear();
    return ok;
}
