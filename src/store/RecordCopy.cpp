/*
 * Copies records in two stages. planRecordCopy() pairs the fields of both tables once, and
 * copyRecords() then streams the source rows through one SELECT and one INSERT built from that
 * plan, looking up each byte set by the old rowid and storing it under the new one. Copied rows
 * get consecutive record numbers from firstRecordNumber. A failure stops midway with rows already
 * inserted, so undoing them is up to the caller's transaction.
 */
#include "RecordCopy.h"

#include "FieldValues.h"
#include "GbkText.h"
#include "SqliteSupport.h"

namespace recordstore {

RecordCopyPlan planRecordCopy(const FieldTable &source, const FieldTable &target)
{
    RecordCopyPlan plan;
    // Walks the target, so each of its fields gets at most one source; a source field without a
    // counterpart is dropped.
    for (int t = 0; t < target.fields.size(); ++t) {
        const FieldSpec &to = target.fields[t];
        const int s = source.indexOf(to.name);
        if (s < 0)
            continue;
        const FieldSpec &from = source.fields[s];
        if (from.type != to.type && !(textLike(from.type) && textLike(to.type)))
            continue;
        if (to.type == FieldType::ByteSet)
            plan.byteSets.push_back({source.idAt(s), target.idAt(t)});
        else
            plan.columns.push_back({from.name, to.name, to.type, to.width});
    }
    return plan;
}

bool copyRecords(sqlite3 *source, sqlite3 *target, const RecordCopyPlan &plan, const QString &orderBy,
                 int firstRecordNumber, QString &error)
{
    QString selected, names, marks;
    // One pass builds all three lists, so position i means the same field in the SELECT, the
    // column names and the marks.
    for (const auto &c : plan.columns) {
        selected += QStringLiteral(", ") + quoted(c.sourceName);
        names += QStringLiteral(", ") + quoted(c.targetName);
        marks += QStringLiteral(", ?");
    }
    Stmt select, insert;
    if (!select.prepare(source, QStringLiteral("SELECT _rid, _deleted%1 FROM _records ORDER BY %2").arg(selected, orderBy))) {
        error = errorText(source);
        return false;
    }
    if (!insert.prepare(target, QStringLiteral("INSERT INTO _records(_recno, _deleted%1) VALUES(?, ?%2)").arg(names, marks))) {
        error = errorText(target);
        return false;
    }
    std::vector<Stmt> bytesSelect(plan.byteSets.size()), bytesInsert(plan.byteSets.size());
    for (size_t i = 0; i < plan.byteSets.size(); ++i) {
        if (!bytesSelect[i].prepare(source, QStringLiteral("SELECT data FROM %1 WHERE rid = ?").arg(bytesTable(plan.byteSets[i].sourceId))) ||
            !bytesInsert[i].prepare(target, QStringLiteral("INSERT INTO %1(rid, data) VALUES(?, ?)").arg(bytesTable(plan.byteSets[i].targetId)))) {
            error = QStringLiteral("cannot prepare the byte set copy");
            return false;
        }
    }

    int recordNumber = firstRecordNumber;
    // Holds the cut texts until the row is inserted: SQLITE_STATIC makes SQLite read these buffers
    // in place, so they must outlive the step.
    std::vector<QString> cut(plan.columns.size());
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        {
            ResetOnExit done(insert);
            sqlite3_stmt *in = insert.get();
            sqlite3_bind_int(in, 1, recordNumber);
            sqlite3_bind_value(in, 2, sqlite3_column_value(select.get(), 1));
            for (size_t i = 0; i < plan.columns.size(); ++i) {
                const auto &c = plan.columns[i];
                // The SELECT counts columns from 0 and has two before the fields, the INSERT
                // counts parameters from 1 with two before them: field 0 goes from column 2 to
                // parameter 3.
                const int from = static_cast<int>(i) + 2;
                const int to = static_cast<int>(i) + 3;
                sqlite3_value *v = sqlite3_column_value(select.get(), from);
                if (c.targetType == FieldType::Text && sqlite3_value_type(v) != SQLITE_NULL) {
                    const QString text(static_cast<const QChar *>(sqlite3_value_text16(v)), sqlite3_value_bytes16(v) / 2);
                    cut[i] = gbk::cutToBytes(text, c.targetWidth);
                    // Empty text is stored as NULL, the form write() gives an empty value.
                    if (cut[i].isEmpty())
                        sqlite3_bind_null(in, to);
                    else
                        sqlite3_bind_text16(in, to, cut[i].utf16(), static_cast<int>(cut[i].size() * 2), SQLITE_STATIC);
                } else {
                    sqlite3_bind_value(in, to, v);
                }
            }
            if (sqlite3_step(in) != SQLITE_DONE) {
                error = errorText(target);
                return false;
            }
        }
        // Taken before the byte sets are inserted, because their INSERTs can change what
        // sqlite3_last_insert_rowid() reports.
        const qint64 newRid = sqlite3_last_insert_rowid(target);
        const qint64 oldRid = sqlite3_column_int64(select.get(), 0);
        for (size_t i = 0; i < plan.byteSets.size(); ++i) {
            ResetOnExit doneSelect(bytesSelect[i]);
            sqlite3_bind_int64(bytesSelect[i].get(), 1, oldRid);
            if (sqlite3_step(bytesSelect[i].get()) != SQLITE_ROW)
                continue;
            ResetOnExit doneInsert(bytesInsert[i]);
            sqlite3_bind_int64(bytesInsert[i].get(), 1, newRid);
            sqlite3_bind_value(bytesInsert[i].get(), 2, sqlite3_column_value(bytesSelect[i].get(), 0));
            if (sqlite3_step(bytesInsert[i].get()) != SQLITE_DONE) {
                error = errorText(target);
                return false;
            }
        }
        ++recordNumber;
    }
    // The loop ends on anything but a row; other than SQLITE_DONE it means the source could not be
    // read to its end.
    if (rc != SQLITE_DONE) {
        error = errorText(source);
        return false;
    }
    return true;
}

} // namespace recordstore
