#pragma once
// What the doctor is told of the daily backups: the day of the newest one
// (on the settings page, marked when it is older than two days) and, once a
// day, that today's backup failed. A failure is otherwise only in the log.
#include <QDate>
#include <QString>

// The backup folder of the database at `databasePath`: `folder` when set,
// else "备份" beside the database.
QString backupFolderOf(const QString &databasePath, const QString &folder);

// The day of the newest backup of that database in its backup folder;
// invalid when there is none.
QDate lastBackupDay(const QString &databasePath, const QString &folder);

// "上次备份：2021-06-05", or "上次备份：无".
QString lastBackupText(const QDate &last);

// No backup at all, or the newest is more than two days old.
bool backupOverdue(const QDate &last, const QDate &today);

// The hint line's words for a failed daily backup into `folder`.
QString backupFailedHint(const QString &folder);

// Tells a failure once per day: true the first time it is asked on a day.
class BackupFailureNotice
{
public:
    bool tellOn(const QDate &today);

private:
    QDate m_told;
};
