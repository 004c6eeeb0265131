#pragma once
// The side table "_dicom_archive" of a record database: per examination
// (keyed by its "项目编号", which never changes while the examination
// exists) the DICOM identifiers it is archived under and its place in the
// archive outbox. The 25 record fields are never touched; a file without the
// table gains it with its first row, inside the save's transaction.
//
// Every function works on the current database of `db` and joins an open
// transaction; failures return false / nothing with `error` set and change
// nothing.
#include "NetworkConfig.h"
#include "RecordFile.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace dicom {

enum class ArchiveState {
    NotQueued = 0, // identifiers only (archiving was off at the save)
    Pending = 1,   // waiting in the outbox
    Archived = 2,  // every object acknowledged by the archive
    Failed = 3,    // the last try failed; tried again at nextTry
};

// What a worklist entry brings with it; all empty for a walk-in patient.
struct StudyIdentifiers
{
    QString patientId;
    QString accessionNumber;
    QString studyUid;
    QString birthDate; // YYYYMMDD or empty

    bool isEmpty() const
    {
        return patientId.isEmpty() && accessionNumber.isEmpty() && studyUid.isEmpty() && birthDate.isEmpty();
    }
};

struct ArchiveRow
{
    qint64 itemNumber = 0;
    QString patientId;
    QString accessionNumber;
    QString studyUid;
    QString pictureSeriesUid;
    QString pictureUid;
    QString pdfSeriesUid;
    QString pdfUid;
    QString birthDate;
    bool fromWorklist = false;
    ArchiveState state = ArchiveState::NotQueued;
    int attempts = 0;
    QString reason;     // why the last try failed
    QDateTime nextTry;  // when a pending or failed row is due
};

QString archiveTableName();
bool archiveTableExists(RecordFile &db);
// The archive table's problems for the file check ("archive table: …"):
// missing columns or rows that cannot be read; empty when sound or absent.
QStringList checkArchiveTable(RecordFile &db);
// The rows of `source`'s table written into `target` under the new item
// numbers (see SideTableSteps::copy); false only when writing fails.
bool copyArchiveRows(RecordFile &source, RecordFile &target, const QHash<qint64, qint64> &newItemNumbers,
                     QString *error);

// The row a save writes: the worklist's identifiers where given, the others
// made here (UIDs under `uidRoot`, the patient ID from this station's AE
// title, the examination time and the item number, so it never changes).
ArchiveRow makeArchiveRow(qint64 itemNumber, const QDateTime &examTime, const StudyIdentifiers &ids,
                          const NetworkConfig &config, bool queue);

// Creates the table when missing and writes `row` (replacing one with the
// same item number).
bool writeArchiveRow(RecordFile &db, const ArchiveRow &row, QString *error);
std::optional<ArchiveRow> readArchiveRow(RecordFile &db, qint64 itemNumber, QString *error = nullptr);
// Removes the rows of the examinations among the items firstIndex..lastIndex
// ("项目索引"); for the delete, before the records go.
bool removeArchiveRows(RecordFile &db, int firstIndex, int lastIndex, QString *error);

// The pending or failed row due first; nothing when none is due at `now`
// (`earliest` then gets the next due time, invalid when nothing waits).
std::optional<ArchiveRow> nextDueRow(RecordFile &db, const QDateTime &now, QDateTime *earliest);
bool markArchived(RecordFile &db, qint64 itemNumber, QString *error);
// Counts the try and sets the next one by the back-off (retryDelay).
bool markFailed(RecordFile &db, qint64 itemNumber, const QString &reason, const QDateTime &now, QString *error);
// "重新发送": pending again, due now, tries counted from zero.
bool queueAgain(RecordFile &db, qint64 itemNumber, const QDateTime &now, QString *error);

// Seconds to wait after the n-th failed try: 10, 20, 40 … at most 15 minutes.
int retryDelaySeconds(int attempts);

// What the record view shows: "已归档", "待发送", "发送失败：" + reason, or
// empty for a row that was never queued.
QString stateText(const ArchiveRow &row);

} // namespace dicom
