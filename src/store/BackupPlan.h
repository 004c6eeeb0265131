#pragma once
// Which daily backup of a database to make and which older ones to delete.
// The backups lie in one folder, each named "<database base name>-YYYY-MM-DD.edb"
// after its day. Kept are the 7 newest (the daily copies) and, besides them,
// 12 monthly copies: of the earliest backups of each month, the 12 newest
// that are not daily copies already, since a file fills one place only.
// Names of any other form, those of other databases and those dated after
// today are never deleted and count for nothing. Decides only: the caller
// lists the folder and acts on the plan.
#include <QDate>
#include <QString>
#include <QStringList>

inline constexpr int KeptDailyBackups = 7;
inline constexpr int KeptMonthlyBackups = 12;

struct BackupPlan
{
    bool due = false;     // no backup of today's date exists yet
    QString todayName;    // the file name of today's backup, due or not
    QStringList toDelete; // file names, oldest first
};

QString backupFileName(const QString &databaseBaseName, const QDate &day);

// The day a backup file name of that database carries; an invalid date for
// any other name.
QDate backupDay(const QString &databaseBaseName, const QString &fileName);

// The plan for the folder holding `existingNames`. The deletions assume that
// today's backup exists, so they are to be carried out only once it does.
BackupPlan planBackups(const QString &databaseBaseName, const QDate &today, const QStringList &existingNames);
