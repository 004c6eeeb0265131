// The daily backup: which backup is due and which old ones go, then a real
// backup into the folder beside a database.
#include "BackupPlan.h"
#include "DailyBackup.h"
#include "RecordFile.h"
#include "TreeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// "2024-03-01" -> "超声-2024-03-01.edb"
QString named(const QString &day) { return u"超声-"_s + day + u".edb"_s; }

// The overload for several days keeps their order. A list of a single day is passed as an explicit
// QStringList, because bare braces around one string could also be taken for the QString overload.
QStringList named(const QStringList &days)
{
    QStringList names;
    for (const QString &day : days)
        names.append(named(day));
    return names;
}

// Every day from `first` to `last`, as "yyyy-MM-dd".
QStringList daysFrom(const char *first, const char *last)
{
    // Both ends are included, and a `first` later than `last` gives an empty list. Days come out
    // in ascending order, which the list comparisons below depend on.
    QStringList days;
    for (QDate d = QDate::fromString(QLatin1String(first), Qt::ISODate);
         d <= QDate::fromString(QLatin1String(last), Qt::ISODate); d = d.addDays(1))
        days.append(d.toString(Qt::ISODate));
    return days;
}

// One folder listing on one day and the plan expected for it. `deleted` is compared as a list, so
// its order counts too: oldest first.
struct PlanCase
{
    const char *what;
    const char *today;
    QStringList existing;
    bool due;
    QStringList deleted;
};

// The rows share one rule: the seven newest backups stay, today's included even while it is still
// to be made, and of the older ones the earliest of each month stays, for at most twelve months.
QList<PlanCase> planCases()
{
    // Seven counts files, not calendar days: in the row with gaps, today's 03-30 and 03-28, 03-25,
    // 03-20, 03-14, 03-09 and 03-05 are the daily ones, 03-01 and 02-03 the monthly ones, and
    // 02-10 goes. A month's copy is its earliest backup present, whatever the day: across the
    // month boundary 03-28 to 04-03 are daily, 03-20 stays for March, and 03-21 to 03-27 go.
    return {
        {"empty folder", "2024-03-10", {}, true, {}},
        {"fewer than seven", "2024-03-10", named(daysFrom("2024-03-05", "2024-03-09")), true, {}},
        {"today's exists", "2024-03-10", named(daysFrom("2024-03-04", "2024-03-10")), false, {}},
        {"the month's first stays", "2024-03-10", named(daysFrom("2024-03-01", "2024-03-09")), true,
         named({"2024-03-02", "2024-03-03"})},
        // April's first is a daily copy, March's first the monthly one.
        {"across a month boundary", "2024-04-03", named(daysFrom("2024-03-20", "2024-04-02")), true,
         named(daysFrom("2024-03-21", "2024-03-27"))},
        {"gaps of several days", "2024-03-30",
         named({"2024-02-03", "2024-02-10", "2024-03-01", "2024-03-05", "2024-03-09", "2024-03-14", "2024-03-20",
                "2024-03-25", "2024-03-28"}),
         true, named(QStringList{u"2024-02-10"_s})},
        {"across a year boundary", "2024-01-02", named(daysFrom("2023-12-20", "2024-01-01")), true,
         named(daysFrom("2023-12-21", "2023-12-26"))},
        // March 2025's first is a daily copy and takes no monthly place, so
        // the twelve monthly copies reach back to March 2024.
        {"twelve monthly copies besides the daily ones", "2025-03-15",
         named({"2024-01-01", "2024-02-01", "2024-03-01", "2024-04-01", "2024-05-01", "2024-06-01", "2024-07-01",
                "2024-08-01", "2024-09-01", "2024-10-01", "2024-11-01", "2024-12-01", "2025-01-01", "2025-02-01"}) +
             named(daysFrom("2025-03-09", "2025-03-14")),
         true, named({"2024-01-01", "2024-02-01"})},
        {"other names are left alone", "2024-03-10",
         named(daysFrom("2024-03-01", "2024-03-09")) +
             QStringList{u"超声2-2024-03-01.edb"_s, u"超声-备份-2024-03-02.edb"_s, u"超声-2024-3-02.edb"_s,
                         u"超声-2024-02-30.edb"_s, u"超声-2024-03-03.edb.bak"_s, u"超声-2024-03-03.EDB"_s,
                         u"超声-2024-03-03 .edb"_s, u"readme.txt"_s, u"别库-2023-01-01.edb"_s},
         true, named({"2024-03-02", "2024-03-03"})},
        // After the clock was set back: the later files neither go nor count.
        {"files dated after today", "2024-03-10",
         named(daysFrom("2024-03-04", "2024-03-09")) + named(daysFrom("2024-03-11", "2024-03-20")), true, {}},
    };
}

TEST(BackupPlan, DueBackupAndDeletions)
{
    for (const PlanCase &c : planCases()) {
        SCOPED_TRACE(c.what);
        const QDate today = QDate::fromString(QLatin1String(c.today), Qt::ISODate);
        const BackupPlan plan = planBackups(u"超声"_s, today, c.existing);
        EXPECT_EQ(plan.due, c.due);
        // The name is expected even when no backup is due, as in the row where today's file
        // exists.
        EXPECT_EQ(plan.todayName, named(QLatin1String(c.today)));
        EXPECT_EQ(plan.toDelete, c.deleted);

        // Carried out, the plan leaves nothing more to do.
        QStringList after = c.existing;
        for (const QString &name : plan.toDelete)
            after.removeOne(name);
        // Today's name goes to the end, so in the last row it follows later dates. The second plan
        // must therefore find it without relying on the order of the listing.
        if (plan.due)
            after.append(plan.todayName);
        const BackupPlan again = planBackups(u"超声"_s, today, after);
        EXPECT_FALSE(again.due);
        EXPECT_EQ(again.toDelete, QStringList());
    }
}

// Of 365 files 18 stay: twelve monthly copies, January's to December's, and the six days from
// 12-25 to 12-30, which make seven with the backup due on 12-31.
TEST(BackupPlan, AYearOfDailyBackupsKeepsSevenDaysAndTwelveMonths)
{
    const QStringList existing = named(daysFrom("2024-01-01", "2024-12-30"));
    const BackupPlan plan = planBackups(u"超声"_s, QDate(2024, 12, 31), existing);
    ASSERT_TRUE(plan.due);
    // Removing names keeps the others in date order, so `kept` can be compared directly with the
    // list built below.
    QStringList kept = existing;
    for (const QString &name : plan.toDelete)
        kept.removeOne(name);
    QStringList expected;
    for (int month = 1; month <= 12; ++month)
        expected.append(named(QDate(2024, month, 1).toString(Qt::ISODate)));
    expected += named(daysFrom("2024-12-25", "2024-12-30"));
    EXPECT_EQ(kept, expected);
}

class DailyBackupTest : public TreeFixture
{};

TEST_F(DailyBackupTest, BacksUpIntoTheFolderBesideTheDatabaseAndThinsItOut)
{
    saveAll({u"2021-06-05 张三"_s, u"2021-07-01 李四"_s});
    // Kept to show at the end that the backups and deletions did not change the number of records
    // in the source.
    const int records = db.recordCount();
    const QString folder = dir.filePath(u"备份"_s);
    ASSERT_FALSE(QFileInfo::exists(folder));

    // The first backup makes the folder.
    const DailyBackupResult first = makeDailyBackup(db, QDate(2024, 3, 10));
    ASSERT_TRUE(first.ok) << first.reason.toStdString();
    EXPECT_EQ(first.made, QDir(folder).filePath(named(u"2024-03-10"_s)));
    RecordFile copy;
    ASSERT_TRUE(copy.open(first.made)) << copy.lastError().toStdString();
    EXPECT_EQ(snapshotOf(copy), snapshot());
    copy.closeAll();

    // The same day again makes nothing.
    const DailyBackupResult again = makeDailyBackup(db, QDate(2024, 3, 10));
    // Success with an empty `made` is how "nothing was due" differs from a failure, which has ok
    // false and a reason.
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.made.isEmpty());
    EXPECT_TRUE(again.deleted.isEmpty());

    // Older backups and a stranger's file: the next day thins out the former.
    const QStringList older = named(daysFrom("2024-03-01", "2024-03-09"));
    // These files hold plain text, not databases, so the test also shows that thinning out does
    // not depend on a backup being readable. The stranger's file has a date that would be deleted
    // under this database's own name.
    for (const QString &name : older + QStringList{u"别的库-2024-03-02.edb"_s}) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older backup");
    }
    const DailyBackupResult next = makeDailyBackup(db, QDate(2024, 3, 11));
    ASSERT_TRUE(next.ok) << next.reason.toStdString();
    // With 03-11 made, the seven daily copies are 03-05 to 03-11 and 03-01 is March's copy, which
    // leaves 03-02 to 03-04 to go.
    EXPECT_EQ(next.deleted, named({"2024-03-02", "2024-03-03", "2024-03-04"}));
    QStringList expected = named(QStringList{u"2024-03-01"_s}) + named(daysFrom("2024-03-05", "2024-03-11"));
    expected.append(u"别的库-2024-03-02.edb"_s);
    expected.sort();
    // Hidden files are listed as well, so a leftover partial copy would show up. Both lists are
    // sorted in the same way before they are compared.
    QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    present.sort();
    EXPECT_EQ(present, expected);
    // The database itself is unchanged and still usable.
    EXPECT_EQ(db.recordCount(), records);
}

TEST_F(DailyBackupTest, AFileInTheFolderPlaceFailsWithAReason)
{
    saveAll({u"2021-06-05 张三"_s});
    // An ordinary file under the folder's name makes it impossible to create the folder, whatever
    // rights the test runs with.
    QFile blocker(dir.filePath(u"备份"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DailyBackupResult result = makeDailyBackup(db, QDate(2024, 3, 10));
    EXPECT_FALSE(result.ok);
    // The reason has to name the place that failed, not just say that something did.
    EXPECT_TRUE(result.reason.contains(u"备份"_s)) << result.reason.toStdString();
    EXPECT_TRUE(result.made.isEmpty());
}

} // namespace
