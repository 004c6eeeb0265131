/*
 * Copies the open database into a folder beside it when today's backup is due, then deletes the
 * old copies the plan names. planBackups() decides both from the file names already in the folder.
 * A failed copy returns before the deletions, so no old backup is removed on a day when the new
 * one could not be made.
 */
#include "DailyBackup.h"

#include "BackupPlan.h"
#include "DatabaseBackup.h"
#include "RecordsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFolderName = u"备份"_s;

DailyBackupResult failed(const QString &reason)
{
    qCWarning(lcRecords).noquote() << "no daily backup:" << reason;
    return {false, reason, {}, {}};
}

} // namespace

DailyBackupResult makeDailyBackup(RecordFile &db, const QDate &today)
{
    const QString path = db.currentPath();
    if (path.isEmpty())
        return failed(QStringLiteral("no database is open"));
    if (!today.isValid())
        return failed(QStringLiteral("no valid date for the backup"));
    const QFileInfo database(path);
    const QDir beside = database.absoluteDir();
    const QString folder = beside.filePath(kFolderName);
    if (!QFileInfo(folder).isDir() && !beside.mkdir(kFolderName))
        return failed(QStringLiteral("cannot make the folder %1").arg(folder));

    const QDir backups(folder);
    // Only the last suffix is dropped from the database name: "a.b.db" gives "a.b". Hidden and
    // system files are listed too, so that a backup with such an attribute still counts.
    const BackupPlan plan = planBackups(database.completeBaseName(), today,
                                        backups.entryList(QDir::Files | QDir::Hidden | QDir::System));
    DailyBackupResult result;
    if (plan.due) {
        const QString target = backups.filePath(plan.todayName);
        const BackupResult copied = backupDatabase(db, target);
        if (!copied.ok)
            return failed(copied.error);
        result.made = target;
        result.reason = QStringLiteral("backed up to %1").arg(target);
    } else {
        result.reason = QStringLiteral("today's backup %1 exists already").arg(plan.todayName);
    }
    // Set before the deletions: an old backup that cannot be removed only adds to the reason and
    // the log.
    result.ok = true;
    for (const QString &name : plan.toDelete) {
        if (QFile::remove(backups.filePath(name))) {
            result.deleted.append(name);
        } else {
            result.reason += QStringLiteral("; cannot delete %1").arg(name);
            qCWarning(lcRecords).noquote() << "old backup" << backups.filePath(name) << "not deleted";
        }
    }
    return result;
}
