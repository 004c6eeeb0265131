// The tree check itself: it passes a tree the saves built and names each kind
// of damage.
#include "RecordSchema.h"
#include "TreeFixture.h"
#include "TreeInvariants.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

// A record number here is the item index plus one, so record 8 holds item 7, which is 2—丙.
class TreeInvariantsTest : public TreeFixture
{};

TEST_F(TreeInvariantsTest, EachKindOfDamageIsReported)
{
    // 0 2020年 / 1 3月 / 2 1—甲 / 3 2021年 / 4 5月 / 5 1—乙 / 6 6月 / 7 2—丙
    const QStringList saves = {u"2020-03-01 甲"_s, u"2021-05-01 乙"_s,
                               u"2021-06-02 丙"_s};
    struct Case
    {
        const char *what;
        int record;
        QString field;
        QVariant value;
        const char *problem;
    };
    // The values are picked to break one rule at a time. Record 6 stands at index 5 and is given
    // 9. An examination time of 2 July 2021 keeps the day that 2—丙 names, so it is the month alone
    // that disagrees with 6月.
    const Case cases[] = {
        {"index out of step", 6, ItemIndex, 9, "record 6: item index 9"},
        {"parent an earlier year's month", 8, ParentIndex, 1, "record 8: parent index 1"},
        {"examination under a year", 8, ParentIndex, 3, "record 8: \"2—丙\""},
        {"parent after the child", 5, ParentIndex, 7, "record 5: parent index 7"},
        {"month under a month", 7, ParentIndex, 4, "record 7: \"6月\""},
        {"item numbers not rising", 7, ItemNumber, 2, "record 7: item number 2"},
        {"month text", 5, ItemName, u"13月"_s, "record 5: \"13月\""},
        {"year icons", 4, ImageIndex, 0, "record 4: \"2021年\" with icons 0/5"},
        {"examination icons against sex", 8, Sex, 2, "record 8: icons 0/1 do not fit sex 2"},
        {"day against date", 8, ItemName, u"3—丙"_s, "record 8: \"3—丙\" under 2021年6月"},
        {"month against date", 8, ExaminationTime, QDateTime(QDate(2021, 7, 2), QTime(9, 0)), "record 8: \"2—丙\" under 2021年6月"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest has already run SetUp once for this test. Closing and running it again starts
        // each row afresh, so damage written for one row does not reach the next.
        db.closeAll();
        TreeFixture::SetUp();
        saveAll(saves);
        ASSERT_EQ(checkTreeInvariants(db), QString());
        ASSERT_TRUE(db.goTo(c.record));
        ASSERT_TRUE(db.write(c.field, c.value));
        // An undamaged tree gives an empty string, which starts with none of these prefixes, so
        // damage that goes unnoticed fails here.
        EXPECT_TRUE(checkTreeInvariants(db).startsWith(QString::fromUtf8(c.problem))) << checkTreeInvariants(db).toStdString();
    }
}

} // namespace
