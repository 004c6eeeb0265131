// Deleting examinations, months and years from a real main database: what
// remains, its numbering, the item selected afterwards, and that a broken
// delete changes nothing.
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "SubtreeDelete.h"
#include "TreeExpansion.h"
#include "TreeFixture.h"
#include "TreeInvariants.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

class SubtreeDeleteTest : public TreeFixture
{
protected:
    // 0 2020年 / 1 3月 / 2 1—甲 / 3 2—乙 /
    // 4 2021年 / 5 5月 / 6 1—丙 / 7 10—丁 / 8 6月 / 9 1—戊 / 10 2—己 / 11 7月 / 12 3—庚
    void SetUp() override
    {
        TreeFixture::SetUp();
        saveAll({u"2020-03-01 甲"_s, u"2020-03-02 乙"_s, u"2021-05-01 丙"_s,
                 u"2021-05-10 丁"_s, u"2021-06-01 戊"_s, u"2021-06-02 己"_s,
                 u"2021-07-03 庚"_s});
        ASSERT_EQ(outline().size(), 13);
    }

    static QStringList full()
    {
        return {u"2020年 #1"_s,  u"  3月 #2"_s,   u"    1—甲 #3"_s,
                u"    2—乙 #4"_s, u"2021年 #5"_s,  u"  5月 #6"_s,
                u"    1—丙 #7"_s, u"    10—丁 #8"_s, u"  6月 #9"_s,
                u"    1—戊 #10"_s, u"    2—己 #11"_s, u"  7月 #12"_s,
                u"    3—庚 #13"_s};
    }
};

TEST_F(SubtreeDeleteTest, DeletingRemovesTheRunAndRenumbersTheRest)
{
    struct Case
    {
        const char *what;
        int index;
        int last;
        int parent;
        int select;
    };
    const Case cases[] = {
        {"an examination followed by a month", 7, 7, 5, 6},
        {"an examination followed by its sibling", 6, 6, 5, 6},
        {"the last examination of the last month", 12, 12, 11, 11},
        {"a month from the middle of a year", 8, 10, 4, 8},
        {"the last month", 11, 12, 4, 10},
        {"the first year", 0, 3, -1, 0},
        {"the last year", 4, 12, -1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.closeAll();
        SetUp();

        const DeleteResult done = deleteSubtree(db, c.index);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
        EXPECT_EQ(done.first, c.index);
        EXPECT_EQ(done.last, c.last);
        EXPECT_EQ(done.parentIndex, c.parent);
        EXPECT_EQ(done.selectIndex, c.select);
        QStringList expected = full();
        expected.remove(c.index, c.last - c.index + 1);
        EXPECT_EQ(outline(true), expected);
        EXPECT_EQ(checkTreeInvariants(db), QString());
    }
}

TEST_F(SubtreeDeleteTest, EmptiedMonthAndYearStayUntilDeletedThemselves)
{
    // 2021's last month holds one examination: deleting it leaves the month,
    // deleting the month leaves the year; a save of July then starts a new
    // month under that year.
    ASSERT_TRUE(deleteSubtree(db, 12).ok);
    EXPECT_EQ(outline().last(), u"  7月"_s);
    ASSERT_TRUE(deleteSubtree(db, 11).ok);
    ASSERT_TRUE(deleteSubtree(db, 8).ok);
    ASSERT_TRUE(deleteSubtree(db, 5).ok);
    EXPECT_EQ(outline().mid(4), QStringList{u"2021年"_s});
    EXPECT_EQ(checkTreeInvariants(db), QString());

    const SaveResult saved = saveExamination(db, examination(QStringLiteral("2021-07-04 10:00"), u"辛"_s));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(outline(true).mid(4), QStringList({u"2021年 #5"_s, u"  7月 #6"_s,
                                                  u"    4—辛 #7"_s}));
    EXPECT_EQ(checkTreeInvariants(db), QString());

    // The largest item number present decides the next one.
    ASSERT_TRUE(deleteSubtree(db, 6).ok);
    ASSERT_TRUE(saveExamination(db, examination(QStringLiteral("2021-07-05 10:00"), u"壬"_s)).ok);
    EXPECT_EQ(outline(true).last(), u"    5—壬 #7"_s);

    ASSERT_TRUE(deleteSubtree(db, 0).ok);
    const DeleteResult last = deleteSubtree(db, 0);
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(last.selectIndex, -1);
    EXPECT_EQ(db.recordCount(), 0);
}

TEST_F(SubtreeDeleteTest, AnOpenParentIsClosed)
{
    ASSERT_TRUE(setItemExpanded(db, 4, true).ok);
    ASSERT_TRUE(setItemExpanded(db, 8, true).ok);
    const DeleteResult done = deleteSubtree(db, 9);
    ASSERT_TRUE(done.ok);
    EXPECT_TRUE(done.parentClosed);
    const auto fieldsOf = [&](int number) {
        EXPECT_TRUE(db.goTo(number));
        return QList<int>{db.read(ImageIndex).toInt(), db.read(SelectedImageIndex).toInt(), db.read(Expanded).toBool()};
    };
    EXPECT_EQ(fieldsOf(9), QList<int>({4, 5, 0}));
    EXPECT_EQ(fieldsOf(5), QList<int>({6, 7, 1})) << "only the parent";

    const DeleteResult again = deleteSubtree(db, 9);
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(again.parentClosed);
}

TEST_F(SubtreeDeleteTest, InterruptedDeleteLeavesTheDatabaseAsBefore)
{
    const QList<QVariantList> before = snapshot();
    // Deleting 5月 removes 3 records and renumbers the 5 after them; the delete
    // is broken off after the removal (0) and after each renumbered record.
    for (int breakAt : {0, 1, 5}) {
        SCOPED_TRACE(breakAt);
        int steps = 0;
        const DeleteResult broken = deleteSubtree(db, 5, [&] { return steps++ < breakAt; });
        EXPECT_FALSE(broken.ok);
        EXPECT_FALSE(broken.error.isEmpty());
        EXPECT_EQ(steps, breakAt + 1);
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    int steps = 0;
    ASSERT_TRUE(deleteSubtree(db, 5, [&] { return ++steps > 0; }).ok);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SubtreeDeleteTest, DeletingAMissingItemChangesNothing)
{
    const QList<QVariantList> before = snapshot();
    for (int index : {13, -1, 100}) {
        const DeleteResult done = deleteSubtree(db, index);
        EXPECT_FALSE(done.ok) << index;
        EXPECT_FALSE(done.error.isEmpty());
    }
    EXPECT_EQ(snapshot(), before);
}

} // namespace

namespace {

TEST_F(SubtreeDeleteTest, AFileOutOfItemOrderIsNotChanged)
{
    // Records 7 and 8 (丙 and 丁) swap their item indexes: the file no longer
    // stands in item order, and deleting 5月 or 丙 must not guess.
    ASSERT_TRUE(db.goTo(7));
    ASSERT_TRUE(db.write(ItemIndex, 7));
    ASSERT_TRUE(db.goTo(8));
    ASSERT_TRUE(db.write(ItemIndex, 6));
    const QList<QVariantList> before = snapshot();
    for (int index : {5, 7}) {
        const DeleteResult done = deleteSubtree(db, index);
        EXPECT_FALSE(done.ok) << index;
        EXPECT_FALSE(done.error.isEmpty());
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace
