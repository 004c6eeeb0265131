// Repair: a file whose tree was broken in several ways is rebuilt into one
// that keeps the tree rules and holds the same examinations, in time order.
#include "DatabaseRepair.h"
#include "RecordSchema.h"
#include "TreeFixture.h"
#include "TreeInvariants.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

// The particulars of each examination record (icons 0 to 3, not marked
// deleted) of the current database, in record order.
QList<QVariantList> examinationsOf(RecordFile &db)
{
    QList<QVariantList> found;
    if (!db.first())
        return found;
    do {
        const int icon = db.read(ImageIndex).toInt();
        if (db.isDeleted() || icon < 0 || icon > 3)
            continue;
        // The order matters to the tests below, which read the time at position 0 and the name at
        // position 1.
        QVariantList values;
        for (const QString &field : {ExaminationTime, PatientName, Sex, AgeUnit, Age, AddressKind, Address, Department,
                                     Findings, Conclusion, Remarks, ReferringDoctor, ExaminingDoctor, Picture})
            values.append(db.read(field));
        found.append(values);
    } while (db.next());
    return found;
}

// The files in `dir` but for the journal the locked source keeps.
QStringList filesIn(const QTemporaryDir &dir)
{
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(u"超声.edb-journal"_s);
    names.sort();
    return names;
}

// Every field of record `a` changes places with that of record `b`.
void swapRecords(RecordFile &db, int a, int b)
{
    // Both records are read in full before either is written, since the first write would
    // otherwise destroy values still needed. Record numbers and deletion marks stay where they
    // are; the listed fields alone change places.
    QVariantList first;
    QVariantList second;
    ASSERT_TRUE(db.goTo(a));
    for (const FieldSpec &f : fields())
        first.append(db.read(f.name));
    ASSERT_TRUE(db.goTo(b));
    for (const FieldSpec &f : fields())
        second.append(db.read(f.name));
    // The current record is still `b` after the reading above, so `a`'s values go there without
    // another goTo.
    for (qsizetype i = 0; i < fields().size(); ++i)
        ASSERT_TRUE(db.write(fields()[i].name, first[i]));
    ASSERT_TRUE(db.goTo(a));
    for (qsizetype i = 0; i < fields().size(); ++i)
        ASSERT_TRUE(db.write(fields()[i].name, second[i]));
}

void writeField(RecordFile &db, int record, const QString &field, const QVariant &value)
{
    ASSERT_TRUE(db.goTo(record));
    ASSERT_TRUE(db.write(field, value));
}

class DatabaseRepairTest : public TreeFixture
{
protected:
    // Records: 1 2021年, 2 6月, 3 5—张三, 4 7—李四, 5 7月, 6 1—王五,
    // 7 2020年, 8 12月, 9 31—赵六 (entered late), 10 2021年, 11 7月, 12 2—孙七.
    void SetUp() override
    {
        TreeFixture::SetUp();
        saveAll({u"2021-06-05 张三"_s, u"2021-06-07 李四"_s, u"2021-07-01 王五"_s, u"2020-12-31 赵六"_s,
                 u"2021-07-02 孙七"_s});
    }
};

TEST_F(DatabaseRepairTest, RebuildsTheExaminationsInTimeOrder)
{
    // One kind of damage and the counts repair should report for it. `breaksTree` says whether the
    // damage violates the tree rules, which the test confirms before it repairs.
    struct Case
    {
        const char *what;
        std::function<void(RecordFile &)> damage;
        bool breaksTree;
        QStringList lost; // names not kept
        int folders;
        int deleted;
        int unreadable;
    };
    // The counts cover all twelve source records: kept, folders, deleted and unreadable add up to
    // 12. The sound file gives 5 + 7 + 0 + 0; the undated examination gives 4 + 7 + 0 + 1. A month
    // item with an examination icon is no longer a folder but has no examination to keep, so it
    // gives 5 + 6 + 0 + 1.
    const Case cases[] = {
        {"a sound file with a late entry", [](RecordFile &) {}, false, {}, 7, 0, 0},
        {"two examinations' records swapped", [](RecordFile &d) { swapRecords(d, 3, 9); }, true, {}, 7, 0, 0},
        {"item indexes and numbers running backwards",
         [](RecordFile &d) {
             for (int n = 1; n <= 12; ++n) {
                 writeField(d, n, ItemIndex, 12 - n);
                 writeField(d, n, ItemNumber, 100 - n);
             }
         },
         true, {}, 7, 0, 0},
        {"parents pointing nowhere",
         [](RecordFile &d) {
             for (int n = 1; n <= 12; ++n)
                 writeField(d, n, ParentIndex, 40 + n);
         },
         true, {}, 7, 0, 0},
        {"an examination without a date", [](RecordFile &d) { writeField(d, 4, ExaminationTime, QVariant()); },
         true, {u"李四"_s}, 7, 0, 1},
        {"an examination with an unknown icon", [](RecordFile &d) { writeField(d, 6, ImageIndex, 9); }, true,
         {u"王五"_s}, 7, 0, 1},
        {"a month item with an examination icon", [](RecordFile &d) { writeField(d, 2, ImageIndex, 0); }, true, {},
         6, 0, 1},
        {"an examination marked deleted", [](RecordFile &d) { ASSERT_EQ(d.remove(Condition::eq(PatientName, u"孙七"_s)), 1); },
         false, {u"孙七"_s}, 7, 1, 0},
    };
    const QString out = dir.filePath(u"修复.edb"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly filled database. At the end of the previous one `db` has
        // the repaired file open, so it is closed before that file is removed and SetUp opens the
        // source again. Without the removal, repair would refuse the existing target.
        db.closeAll();
        QFile::remove(out);
        SetUp();
        // Read before the damage, so the repaired file is compared with the sound examinations and
        // not with what the damage made of them.
        QList<QVariantList> expected = examinationsOf(db);
        expected.removeIf([&](const QVariantList &e) { return c.lost.contains(e[1].toString()); });
        // The late entry 赵六 of 2020 moves from last place to first. The sort is stable, so
        // examinations of equal time would keep their record order.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const QVariantList &a, const QVariantList &b) { return a[0].toDateTime() < b[0].toDateTime(); });
        c.damage(db);
        // Makes sure the damage did what the case claims; otherwise a repair could pass without
        // anything to mend.
        ASSERT_EQ(checkTreeInvariants(db).isEmpty(), !c.breaksTree) << checkTreeInvariants(db).toStdString();
        const QList<QVariantList> before = snapshot();

        const RepairResult result = repairDatabase(db, out);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.kept, expected.size());
        EXPECT_EQ(result.folders, c.folders);
        EXPECT_EQ(result.deleted, c.deleted);
        EXPECT_EQ(result.unreadable, c.unreadable);
        // Repair writes to the new file alone: even a broken source must read the same afterwards,
        // deletion marks included.
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(filesIn(dir), QStringList({u"修复.edb"_s, u"超声.edb"_s}));

        db.closeAll();
        ASSERT_TRUE(db.open(out, MainAlias, true)) << db.lastError().toStdString();
        // An empty string means no rule is broken.
        EXPECT_EQ(checkTreeInvariants(db), QString());
        EXPECT_EQ(examinationsOf(db), expected);
    }
}

TEST_F(DatabaseRepairTest, YearsAndMonthsAreMadeAnew)
{
    const QString out = dir.filePath(u"修复.edb"_s);
    ASSERT_TRUE(repairDatabase(db, out).ok);
    db.closeAll();
    ASSERT_TRUE(db.open(out, MainAlias, true));
    // The source's two 2021年 items and two 7月 items become one each, so twelve records shrink to
    // ten, and item numbers run from 1 in the new order. The folder count of 7 in the cases above
    // is therefore that of the source, not of the result.
    EXPECT_EQ(outline(true), QStringList({u"2020年 #1"_s, u"  12月 #2"_s, u"    31—赵六 #3"_s, u"2021年 #4"_s,
                                          u"  6月 #5"_s, u"    5—张三 #6"_s, u"    7—李四 #7"_s, u"  7月 #8"_s,
                                          u"    1—王五 #9"_s, u"    2—孙七 #10"_s}));
}

TEST_F(DatabaseRepairTest, AnExistingTargetIsNeverReplaced)
{
    const QString out = dir.filePath(u"修复.edb"_s);
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be lost");
    }
    const RepairResult result = repairDatabase(db, out);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.targetExists);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not to be lost"));
    EXPECT_EQ(filesIn(dir), QStringList({u"修复.edb"_s, u"超声.edb"_s}));

    // A missing folder is not created, and the failure is not reported as a name already taken.
    const RepairResult nowhere = repairDatabase(db, dir.filePath(u"无此目录/修复.edb"_s));
    EXPECT_FALSE(nowhere.ok);
    EXPECT_FALSE(nowhere.targetExists);
}

} // namespace
