/*
 * Decides by file names and dates alone, without touching the disk. backupDay() reverses
 * backupFileName() and filters the names; planBackups() then counts today's backup in, sorts
 * newest first, marks the daily and monthly copies to keep, and lists whatever is left for
 * deletion.
 */
#include "BackupPlan.h"

#include <QSet>

#include <algorithm>

namespace {

struct Backup
{
    QDate day;
    QString name;
};

// Numbers the months without a gap across years: 2020-12 gives 24252 and 2021-01 gives 24253, so
// equal months of different years stay apart.
int monthOf(const QDate &day) { return day.year() * 12 + day.month(); }

} // namespace

QString backupFileName(const QString &databaseBaseName, const QDate &day)
{
    return databaseBaseName + QLatin1Char('-') + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".edb");
}

QDate backupDay(const QString &databaseBaseName, const QString &fileName)
{
    const qsizetype dateAt = databaseBaseName.size() + 1;
    const QString suffix = QStringLiteral(".edb");
    // Ten characters are the date. The base name is not compared yet; that happens below, when the
    // name is built again from the parsed day.
    if (fileName.size() != dateAt + 10 + suffix.size())
        return {};
    const QDate day = QDate::fromString(fileName.mid(dateAt, 10), QStringLiteral("yyyy-MM-dd"));
    // Only the exact name the backup would get counts, nothing similar.
    return day.isValid() && backupFileName(databaseBaseName, day) == fileName ? day : QDate();
}

BackupPlan planBackups(const QString &databaseBaseName, const QDate &today, const QStringList &existingNames)
{
    BackupPlan plan;
    plan.todayName = backupFileName(databaseBaseName, today);
    QList<Backup> backups;
    for (const QString &name : existingNames) {
        const QDate day = backupDay(databaseBaseName, name);
        if (day.isValid() && day <= today)
            backups.append({day, name});
    }
    plan.due = std::none_of(backups.cbegin(), backups.cend(), [&](const Backup &b) { return b.day == today; });
    // Today's backup takes one of the daily places before it exists, which is why the deletions
    // must wait until it has been made.
    if (plan.due)
        backups.append({today, plan.todayName});
    // One name per day, so the days order the backups completely.
    std::sort(backups.begin(), backups.end(), [](const Backup &a, const Backup &b) { return a.day > b.day; });

    QSet<QString> kept;
    for (qsizetype i = 0; i < backups.size() && i < KeptDailyBackups; ++i)
        kept.insert(backups[i].name);
    // Newest first, so the earliest of a month is the last one seen of it.
    QList<Backup> earliestOfMonth;
    for (const Backup &b : backups) {
        // With 06-20, 06-05 and 05-30 in this order, 06-05 replaces 06-20 and 05-30 opens a new
        // entry.
        if (!earliestOfMonth.isEmpty() && monthOf(earliestOfMonth.last().day) == monthOf(b.day))
            earliestOfMonth.last() = b;
        else
            earliestOfMonth.append(b);
    }
    int monthly = 0;
    for (const Backup &b : earliestOfMonth) {
        if (monthly == KeptMonthlyBackups)
            break;
        // A month whose earliest backup is already a daily copy uses up no monthly place, so the
        // search reaches further back.
        if (!kept.contains(b.name)) {
            kept.insert(b.name);
            ++monthly;
        }
    }
    // Walking the newest-first list backwards gives the oldest first.
    for (auto it = backups.crbegin(); it != backups.crend(); ++it) {
        if (!kept.contains(it->name))
            plan.toDelete.append(it->name);
    }
    return plan;
}
