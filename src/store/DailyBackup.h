#pragma once
// The daily backup of the open main database: today's copy into the folder
// "备份" beside the database file (made when missing), named and thinned out
// as BackupPlan.h decides. Old backups are deleted only once today's exists;
// one that cannot be deleted is reported and left for the next day.
#include "BackupPlan.h"
#include "RecordFile.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct DailyBackupResult
{
    bool ok = false;     // today's backup exists
    QString reason;      // what was done, or why it failed
    QString made;        // path of the backup made now; empty when none was due
    QStringList deleted; // names of the old backups deleted
    QStringList removedLeftovers; // partial copies of interrupted backups removed
};

// Backs up the current database of `db` (no transaction open) for `today`.
DailyBackupResult makeDailyBackup(RecordFile &db, const QDate &today);

// What today's backup of the current database needs: its folder (made when
// missing; `folder` empty means "备份" beside the database, cleared of the
// partial copies interrupted backups left) and the plan.
// `error` says why there is none.
struct BackupSetup
{
    QString folder;
    BackupPlan plan;
    QString error;
    QStringList removedLeftovers; // partial copies of interrupted backups removed
};
BackupSetup prepareBackup(RecordFile &db, const QDate &today, const QString &folder = QString());
