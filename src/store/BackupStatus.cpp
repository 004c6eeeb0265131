/*
 * Finds the newest backup by the dates in the file names, not by file times, and puts the result
 * into words for the user. An invalid date stands for "no backup" throughout: it is shown as such
 * and counts as overdue.
 */
#include "BackupStatus.h"

#include "BackupPlan.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString backupFolderOf(const QString &databasePath, const QString &folder)
{
    return folder.isEmpty() ? QFileInfo(databasePath).absoluteDir().filePath(u"备份"_s) : folder;
}

QDate lastBackupDay(const QString &databasePath, const QString &folder)
{
    const QString base = QFileInfo(databasePath).completeBaseName();
    QDate last;
    const QDir dir(backupFolderOf(databasePath, folder));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QDate day = backupDay(base, name);
        if (day.isValid() && (!last.isValid() || day > last))
            last = day;
    }
    return last;
}

QString lastBackupText(const QDate &last)
{
    return u"上次备份：%1"_s.arg(last.isValid() ? last.toString(u"yyyy-MM-dd"_s) : u"无"_s);
}

bool backupOverdue(const QDate &last, const QDate &today)
{
    // With the last backup on 06-05, 06-07 is not overdue yet and 06-08 is.
    return !last.isValid() || last.daysTo(today) > 2;
}

QString backupFailedHint(const QString &folder)
{
    return u"今天的数据库备份未能完成，请检查备份文件夹：%1"_s.arg(QDir::toNativeSeparators(folder));
}

bool BackupFailureNotice::tellOn(const QDate &today)
{
    // Only the latest day told is remembered, and only in this object, so a new one tells again.
    if (m_told == today)
        return false;
    m_told = today;
    return true;
}
