// Counting the examinations of a day, month and year on a real main database.
#include "RecordCounts.h"
#include "SubtreeDelete.h"
#include "TreeFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a small tree of two years, three months and eight examinations, and asks countDay,
// countMonth and countYear about items by their tree index. One test reads the tree as saved; the
// other deletes from it first. An index holds only until the next deletion, since removing an item
// moves up the items after it, so each later call uses the new numbering.
class RecordCountsTest : public TreeFixture
{
protected:
    // 0 2021年 / 1 3月 / 2 1—甲 / 3 10—乙 / 4 1—丙 / 5 11—丁 / 6 19—戊 / 7 2—己 /
    // 8 4月 / 9 1—庚 / 10 2022年 / 11 1月 / 12 1—辛
    void SetUp() override
    {
        TreeFixture::SetUp();
        saveAll({u"2021-03-01 甲"_s, u"2021-03-10 乙"_s, u"2021-03-01 丙"_s,
                 u"2021-03-11 丁"_s, u"2021-03-19 戊"_s, u"2021-03-02 己"_s,
                 u"2021-04-01 庚"_s, u"2022-01-01 辛"_s});
    }
};

TEST_F(RecordCountsTest, CountsOfDayMonthAndYear)
{
    struct Case
    {
        const char *what;
        std::optional<int> (*count)(RecordFile &, int, QString *);
        int index;
        int expected;
    };
    const Case cases[] = {
        {"the 1st leaves out the 10th to the 19th", countDay, 2, 2},
        {"the same day counted from its other examination", countDay, 4, 2},
        {"the 10th", countDay, 3, 1},
        {"the 1st of another month", countDay, 9, 1},
        {"a month of six", countMonth, 1, 6},
        {"a month of one", countMonth, 8, 1},
        {"a year of two months and seven examinations", countYear, 0, 7},
        {"the last year", countYear, 10, 1},
        {"the last month", countMonth, 11, 1},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(c.count(db, c.index, &error), c.expected) << c.what << " " << error.toStdString();
    }
}

TEST_F(RecordCountsTest, EmptiedMonthAndYearCountNothing)
{
    // Removing 庚 leaves 4月 standing empty at 8 and moves 2022年 from 10 to 9 and its 1月 from 11 to
    // 10, which is why the next deletion names 10.
    ASSERT_TRUE(deleteSubtree(db, 9).ok);
    EXPECT_EQ(countMonth(db, 8), 0);
    EXPECT_EQ(countYear(db, 0), 6);
    ASSERT_TRUE(deleteSubtree(db, 10).ok); // 2022's only month
    EXPECT_EQ(countYear(db, 9), 0);

    QString error;
    // Ten items are left, 0 to 9, so index 10 is past the end: no count and a message, unlike the
    // plain 0 of an emptied item.
    EXPECT_EQ(countDay(db, 10, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
