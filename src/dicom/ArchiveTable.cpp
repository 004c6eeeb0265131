/*
 * Keeps the archive outbox as a table inside the record file, one row per examination, keyed by
 * item number. A save builds a row with makeArchiveRow and stores it with writeArchiveRow; the
 * sender then takes rows through nextDueRow and moves them on with markArchived or markFailed.
 * Stored states 1 and 3 are candidates for sending, and next_try says when. The table is created
 * by the first write, so the reading functions treat its absence as an empty outbox. The functions
 * open no transaction of their own, which leaves that to the caller.
 */
#include "ArchiveTable.h"

#include "DicomLog.h"
#include "RecordSchema.h"
#include "Uids.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

namespace {

// IF NOT EXISTS leaves a table that is already there untouched, even one that lacks columns.
// next_try alone is declared to allow NULL, which stands for no planned time.
const QString kCreate = u"CREATE TABLE IF NOT EXISTS _dicom_archive("
                        "item_number INTEGER PRIMARY KEY, patient_id TEXT NOT NULL, accession TEXT NOT NULL, "
                        "study_uid TEXT NOT NULL, picture_series_uid TEXT NOT NULL, picture_uid TEXT NOT NULL, "
                        "pdf_series_uid TEXT NOT NULL, pdf_uid TEXT NOT NULL, birth_date TEXT NOT NULL, "
                        "from_worklist INTEGER NOT NULL, state INTEGER NOT NULL, attempts INTEGER NOT NULL, "
                        "reason TEXT NOT NULL, next_try INTEGER)"_s;
// The order is a contract: rowFrom reads by position and writeArchiveRow binds its values in the
// same order. The check and the copy split this text at comma and space, so the separator must
// stay exactly that.
const QString kColumns = u"item_number, patient_id, accession, study_uid, picture_series_uid, picture_uid, "
                         "pdf_series_uid, pdf_uid, birth_date, from_worklist, state, attempts, reason, next_try"_s;

// Returns false so that callers can write `ok || failWith(...)` as their result.
bool failWith(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Expects all 14 values in the order of kColumns; a shorter list would be indexed past its end.
ArchiveRow rowFrom(const QVariantList &v)
{
    ArchiveRow r;
    r.itemNumber = v[0].toLongLong();
    r.patientId = v[1].toString();
    r.accessionNumber = v[2].toString();
    r.studyUid = v[3].toString();
    r.pictureSeriesUid = v[4].toString();
    r.pictureUid = v[5].toString();
    r.pdfSeriesUid = v[6].toString();
    r.pdfUid = v[7].toString();
    r.birthDate = v[8].toString();
    r.fromWorklist = v[9].toLongLong() != 0;
    const qlonglong state = v[10].toLongLong();
    // An unknown number, say 7, is shown as failed instead of becoming an invalid enum value.
    // nextDueRow filters on the stored number, so such a row is not picked until it is queued
    // again.
    r.state = state >= 0 && state <= 3 ? ArchiveState(state) : ArchiveState::Failed;
    r.attempts = int(v[11].toLongLong());
    r.reason = v[12].toString();
    // Without a stored time nextTry stays invalid, which nextDueRow takes as due now.
    if (!v[13].isNull())
        r.nextTry = QDateTime::fromMSecsSinceEpoch(v[13].toLongLong());
    return r;
}

QVariant msecs(const QDateTime &t)
{
    // Milliseconds since the epoch sort as plain integers in SQL and do not shift with the time
    // zone.
    return t.isValid() ? QVariant(t.toMSecsSinceEpoch()) : QVariant();
}

} // namespace

QString archiveTableName()
{
    return u"_dicom_archive"_s;
}

QStringList checkArchiveTable(RecordFile &db)
{
    // A file without the table has nothing to complain about.
    if (!archiveTableExists(db))
        return {};
    bool ok = false;
    const auto rows = db.query(u"SELECT name FROM pragma_table_info(?1)"_s, {archiveTableName()}, &ok);
    if (!ok)
        return {u"archive table: cannot be read: %1"_s.arg(db.lastError())};
    QStringList have;
    for (const QVariantList &row : rows)
        have.append(row.value(0).toString());
    QStringList missing;
    for (const QString &column : kColumns.split(u", "_s)) {
        if (!have.contains(column))
            missing.append(column);
    }
    if (!missing.isEmpty())
        return {u"archive table: no column %1; archiving is suspended until the file is repaired"_s.arg(missing.join(u", "_s))};
    // The column names come from the schema alone; fetching a row also tries the table's data.
    db.query(u"SELECT %1 FROM _dicom_archive LIMIT 1"_s.arg(kColumns), {}, &ok);
    if (!ok)
        return {u"archive table: cannot be read: %1"_s.arg(db.lastError())};
    return {};
}

// Trouble in the source table is logged and reported as success, so it does not stop the copy of
// the file. A failed write to the target returns false.
bool copyArchiveRows(RecordFile &source, RecordFile &target, const QHash<qint64, qint64> &newItemNumbers,
                     QString *error)
{
    if (!archiveTableExists(source))
        return true;
    bool ok = false;
    const auto info = source.query(u"SELECT name FROM pragma_table_info(?1)"_s, {archiveTableName()}, &ok);
    QStringList have;
    for (const QVariantList &row : info)
        have.append(row.value(0).toString());
    // Without the old item number a row cannot be matched to its examination in the new file.
    if (!ok || !have.contains(u"item_number"_s)) {
        qCWarning(lcDicom).noquote() << "archive table of" << source.currentPath() << "has no item numbers; not copied";
        return true;
    }
    // A column a damaged table lacks is read as empty: the table is rebuilt
    // whole in the new file.
    QStringList select;
    // NULL holds the place of a missing column, so the positions rowFrom relies on do not move. A
    // missing state, for instance, reads as 0, which nextDueRow does not pick.
    for (const QString &column : kColumns.split(u", "_s))
        select.append(have.contains(column) ? column : u"NULL"_s);
    const auto rows = source.query(u"SELECT %1 FROM _dicom_archive"_s.arg(select.join(u", "_s)), {}, &ok);
    if (!ok) {
        qCWarning(lcDicom).noquote() << "archive table of" << source.currentPath() << "cannot be read; not copied:"
                                     << source.lastError();
        return true;
    }
    int copied = 0;
    for (const QVariantList &values : rows) {
        const auto found = newItemNumbers.constFind(values[0].toLongLong());
        // An examination that has no new number was not carried over, so its row is left behind.
        if (found == newItemNumbers.cend())
            continue;
        ArchiveRow row = rowFrom(values);
        // Everything but the key is kept: with a mapping of 12 to 3, row 12 arrives as row 3 with
        // the same UIDs, state and attempts.
        row.itemNumber = found.value();
        if (!writeArchiveRow(target, row, error))
            return false;
        ++copied;
    }
    qCInfo(lcDicom).noquote() << copied << "archive rows copied to" << target.currentPath();
    return true;
}

bool archiveTableExists(RecordFile &db)
{
    bool ok = false;
    const auto rows = db.query(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"_s,
                               {archiveTableName()}, &ok);
    return ok && !rows.isEmpty();
}

ArchiveRow makeArchiveRow(qint64 itemNumber, const QDateTime &examTime, const StudyIdentifiers &ids,
                          const NetworkConfig &config, bool queue)
{
    ArchiveRow r;
    r.itemNumber = itemNumber;
    r.fromWorklist = !ids.isEmpty();
    r.patientId = ids.patientId;
    if (r.patientId.isEmpty()) {
        // Stable for the examination and distinct between rooms sharing the archive.
        const QString station = config.localAe.isEmpty() ? u"USW"_s : config.localAe;
        // Station R1 and item 42 give R1, the 14 digits of the examination time and 42, joined by
        // hyphens.
        r.patientId = u"%1-%2-%3"_s.arg(station, examTime.toString(u"yyyyMMddHHmmss"_s)).arg(itemNumber);
    }
    r.accessionNumber = ids.accessionNumber;
    // A study UID from the worklist is kept, so the objects join that study. The series and
    // instance UIDs below are made new here and then stored, so each later send reads the same
    // ones.
    r.studyUid = ids.studyUid.isEmpty() ? newUid(config.uidRoot) : ids.studyUid;
    r.pictureSeriesUid = newUid(config.uidRoot);
    r.pictureUid = newUid(config.uidRoot);
    r.pdfSeriesUid = newUid(config.uidRoot);
    r.pdfUid = newUid(config.uidRoot);
    r.birthDate = ids.birthDate;
    r.state = queue ? ArchiveState::Pending : ArchiveState::NotQueued;
    // A queued row is due from this moment; one that is not queued has no time.
    r.nextTry = queue ? QDateTime::currentDateTime() : QDateTime();
    return r;
}

bool writeArchiveRow(RecordFile &db, const ArchiveRow &r, QString *error)
{
    // Run before each insert, so the first row written also creates the table.
    if (!db.execute(kCreate, {}))
        return failWith(error, db.lastError());
    // item_number is the primary key, so writing an examination again replaces its whole row,
    // including the attempts and the reason.
    const bool ok = db.execute(u"INSERT OR REPLACE INTO _dicom_archive(%1) VALUES "
                               "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)"_s.arg(kColumns),
                               {r.itemNumber, r.patientId, r.accessionNumber, r.studyUid, r.pictureSeriesUid,
                                r.pictureUid, r.pdfSeriesUid, r.pdfUid, r.birthDate, int(r.fromWorklist),
                                int(r.state), r.attempts, r.reason, msecs(r.nextTry)});
    return ok || failWith(error, db.lastError());
}

// Nothing with `error` untouched means there is no table or no row; nothing with `error` set means
// the query failed. Callers rely on this difference to choose their message.
std::optional<ArchiveRow> readArchiveRow(RecordFile &db, qint64 itemNumber, QString *error)
{
    if (!archiveTableExists(db))
        return std::nullopt;
    bool ok = false;
    const auto rows =
        db.query(u"SELECT %1 FROM _dicom_archive WHERE item_number = ?1"_s.arg(kColumns), {itemNumber}, &ok);
    if (!ok) {
        failWith(error, db.lastError());
        return std::nullopt;
    }
    if (rows.isEmpty())
        return std::nullopt;
    return rowFrom(rows.first());
}

bool removeArchiveRows(RecordFile &db, int firstIndex, int lastIndex, QString *error)
{
    if (!archiveTableExists(db))
        return true;
    // The item numbers are looked up in _records by index, both ends included, so this must run
    // while the records are still there and before any renumbering.
    const QString sql = u"DELETE FROM _dicom_archive WHERE item_number IN (SELECT \"%1\" FROM _records "
                        "WHERE \"%2\" BETWEEN ?1 AND ?2)"_s.arg(RecordSchema::ItemNumber, RecordSchema::ItemIndex);
    return db.execute(sql, {firstIndex, lastIndex}) || failWith(error, db.lastError());
}

std::optional<ArchiveRow> nextDueRow(RecordFile &db, const QDateTime &now, QDateTime *earliest)
{
    // Cleared first, so a valid time afterwards means that a row is waiting and none is due yet.
    if (earliest)
        *earliest = QDateTime();
    if (!archiveTableExists(db))
        return std::nullopt;
    bool ok = false;
    // A NULL time counts as 0 and sorts first; equal times go by the lower item number. One row is
    // enough, because when the earliest is not yet due, no later one is.
    const auto rows = db.query(u"SELECT %1 FROM _dicom_archive WHERE state IN (1, 3) "
                               "ORDER BY coalesce(next_try, 0), item_number LIMIT 1"_s.arg(kColumns),
                               {}, &ok);
    if (!ok || rows.isEmpty())
        return std::nullopt;
    ArchiveRow row = rowFrom(rows.first());
    if (row.nextTry.isValid() && row.nextTry > now) {
        if (earliest)
            *earliest = row.nextTry;
        return std::nullopt;
    }
    return row;
}

bool markArchived(RecordFile &db, qint64 itemNumber, QString *error)
{
    // The attempts count and the UIDs stay in the row; clearing next_try leaves no time planned.
    return db.execute(u"UPDATE _dicom_archive SET state = 2, reason = '', next_try = NULL WHERE item_number = ?1"_s,
                      {itemNumber})
           || failWith(error, db.lastError());
}

bool markFailed(RecordFile &db, qint64 itemNumber, const QString &reason, const QDateTime &now, QString *error)
{
    const std::optional<ArchiveRow> row = readArchiveRow(db, itemNumber, error);
    if (!row)
        return false;
    // The count comes from the stored row, so the back-off goes on after a restart. With 2
    // attempts stored, this failure is the third and the next try comes 40 seconds after `now`.
    const int attempts = row->attempts + 1;
    const QDateTime next = now.addSecs(retryDelaySeconds(attempts));
    return db.execute(u"UPDATE _dicom_archive SET state = 3, attempts = ?2, reason = ?3, next_try = ?4 "
                      "WHERE item_number = ?1"_s,
                      {itemNumber, attempts, reason, next.toMSecsSinceEpoch()})
           || failWith(error, db.lastError());
}

bool queueAgain(RecordFile &db, qint64 itemNumber, const QDateTime &now, QString *error)
{
    // Zero attempts let the back-off start over at 10 seconds if this send fails too. An update
    // that matches no row is no error in SQL, so a caller who needs to know must look for the row
    // first.
    return db.execute(u"UPDATE _dicom_archive SET state = 1, attempts = 0, reason = '', next_try = ?2 "
                      "WHERE item_number = ?1"_s,
                      {itemNumber, now.toMSecsSinceEpoch()})
           || failWith(error, db.lastError());
}

int retryDelaySeconds(int attempts)
{
    // The wait doubles from 10 seconds: attempt 1 gives 10, attempt 4 gives 80, attempt 7 gives
    // 640, and attempt 8 would give 1280 but is cut to 900. The clamp keeps the shift small
    // however high the count grows, and a count of 0 also gives 10.
    const int steps = std::clamp(attempts - 1, 0, 7);
    return std::min(10 * (1 << steps), 15 * 60);
}

QString stateText(const ArchiveRow &row)
{
    switch (row.state) {
    case ArchiveState::Archived:
        return u"已归档"_s;
    case ArchiveState::Pending:
        return u"待发送"_s;
    case ArchiveState::Failed:
        return u"发送失败："_s + row.reason;
    // An examination that was never queued gets an empty text.
    case ArchiveState::NotQueued:
        break;
    }
    return {};
}

} // namespace dicom
