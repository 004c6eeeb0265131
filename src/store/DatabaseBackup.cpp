/*
 * Copies the open database to a temporary file, opens that copy to compare its record count, and
 * renames it to the target as the last step, so the target's name never stands for an unchecked
 * copy. Every failure is logged and returned through failed(), after the temporary file and its
 * journal have been removed if there was one.
 */
#include "DatabaseBackup.h"

#include "RecordFileFormat.h"
#include "StoreLog.h"

#include <QFileInfo>

using namespace recordstore;

namespace {

// QFileInfo::exists() follows links and is false for a link to nowhere, yet such a link occupies
// the name as well.
bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

BackupResult failed(const QString &targetPath, const QString &error, bool targetExists = false)
{
    qCWarning(lcStore).noquote() << "no backup to" << targetPath << ":" << error;
    return {false, targetExists, error};
}

} // namespace

BackupResult backupDatabase(RecordFile &db, const QString &targetPath)
{
    if (targetPath.isEmpty())
        return failed(targetPath, QStringLiteral("no target file named"));
    if (exists(targetPath))
        return failed(targetPath, QStringLiteral("%1 exists already").arg(targetPath), true);
    // Taken before the copy, so a source whose count changes in between fails the comparison.
    const int records = db.recordCount();
    // What an earlier copy to this name left when it was killed goes first.
    const QFileInfo target(targetPath);
    removeLeftoverTemps(target.absolutePath(), [&](const QString &name) { return name == target.fileName(); });
    const QString temp = siblingTempFile(targetPath);
    if (temp.isEmpty())
        return failed(targetPath, QStringLiteral("cannot create a file beside %1").arg(targetPath));
    QString error;
    if (!db.copyTo(temp)) {
        error = db.lastError();
    } else {
        // `copy` lives only in this block, so it is gone before the file is renamed or removed.
        RecordFile copy;
        if (!copy.open(temp))
            error = QStringLiteral("the copy does not open: ") + copy.lastError();
        else if (copy.recordCount() != records)
            error = QStringLiteral("the copy holds %1 records, not %2").arg(copy.recordCount()).arg(records);
    }
    // Another file can take the name while the copy is being made. Looking once more tells that
    // case from other rename failures, and the caller learns it through targetExists.
    if (error.isEmpty() && !renameNoReplace(temp, targetPath)) {
        const bool taken = exists(targetPath);
        removeWithJournal(temp);
        return failed(targetPath, taken ? QStringLiteral("%1 exists already").arg(targetPath)
                                        : QStringLiteral("cannot name the copy %1").arg(targetPath),
                      taken);
    }
    if (!error.isEmpty()) {
        removeWithJournal(temp);
        return failed(targetPath, error);
    }
    return {true, false, {}};
}
