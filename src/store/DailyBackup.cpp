/*
 * Makes today's copy if it is due and then thins out the old ones. prepareBackup() settles the
 * folder, clears partial copies and asks for the plan; makeDailyBackup() carries the plan out. The
 * order matters: a failed preparation or copy returns before the deletion loop, so no old backup
 * is deleted on a day without a new one.
 */
#include "DailyBackup.h"

#include "BackupPlan.h"
#include "DatabaseBackup.h"
#include "RecordFileFormat.h"
#include "StoreLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFolderName = u"备份"_s;

// The result carries only the reason; partial copies already removed by then are not listed in it.
DailyBackupResult failed(const QString &reason)
{
    qCWarning(lcStore).noquote() << "no daily backup:" << reason;
    return {false, reason, {}, {}};
}

} // namespace

BackupSetup prepareBackup(RecordFile &db, const QDate &today, const QString &folder)
{
    BackupSetup setup;
    const QString path = db.currentPath();
    if (path.isEmpty()) {
        setup.error = QStringLiteral("no database is open");
        return setup;
    }
    if (!today.isValid()) {
        setup.error = QStringLiteral("no valid date for the backup");
        return setup;
    }
    const QFileInfo database(path);
    setup.folder = folder.isEmpty() ? database.absoluteDir().filePath(kFolderName) : folder;
    // mkpath() makes missing parent folders too. It fails when a plain file has the folder's name,
    // and that ends the backup.
    if (!QFileInfo(setup.folder).isDir() && !QDir().mkpath(setup.folder)) {
        setup.error = QStringLiteral("cannot make the folder %1").arg(setup.folder);
        return setup;
    }
    // Partial copies of this database's backups, left by a process that was
    // killed while copying; only names of that form are touched.
    const QString baseName = database.completeBaseName();
    // Any valid day is accepted, so partial copies from earlier days go as well as today's, while
    // those of other databases stay.
    setup.removedLeftovers = recordstore::removeLeftoverTemps(setup.folder, [&](const QString &name) {
        return backupDay(baseName, name).isValid();
    });
    // Hidden and system files are listed too: a backup overlooked here would make the day seem
    // due, and the copy would then fail on the existing name.
    setup.plan = planBackups(database.completeBaseName(), today,
                             QDir(setup.folder).entryList(QDir::Files | QDir::Hidden | QDir::System));
    return setup;
}

DailyBackupResult makeDailyBackup(RecordFile &db, const QDate &today)
{
    const BackupSetup setup = prepareBackup(db, today);
    if (!setup.error.isEmpty())
        return failed(setup.error);
    const QDir backups(setup.folder);
    const BackupPlan &plan = setup.plan;
    DailyBackupResult result;
    result.removedLeftovers = setup.removedLeftovers;
    if (plan.due) {
        const QString target = backups.filePath(plan.todayName);
        // The file may have appeared since the folder was listed; backupDatabase() looks again and
        // fails rather than replace it.
        const BackupResult copied = backupDatabase(db, target);
        if (!copied.ok)
            return failed(copied.error);
        result.made = target;
        result.reason = QStringLiteral("backed up to %1").arg(target);
    } else {
        result.reason = QStringLiteral("today's backup %1 exists already").arg(plan.todayName);
    }
    result.ok = true;
    // Reached only with today's backup in place. A file that cannot be deleted adds to the reason
    // but leaves `ok` true; the plan is made from a fresh listing each time, so it comes up again.
    for (const QString &name : plan.toDelete) {
        if (QFile::remove(backups.filePath(name))) {
            result.deleted.append(name);
        } else {
            result.reason += QStringLiteral("; cannot delete %1").arg(name);
            qCWarning(lcStore).noquote() << "old backup" << backups.filePath(name) << "not deleted";
        }
    }
    return result;
}
