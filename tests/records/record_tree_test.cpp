// Reading the record tree and the record view, expanding and collapsing, on a
// real main database.
#include "RecordCodes.h"
#include "RecordSchema.h"
#include "RecordTree.h"
#include "SaveExamination.h"
#include "ShownRecord.h"
#include "TreeExpansion.h"
#include "TreeFixture.h"
#include "TreePath.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

class RecordTreeTest : public TreeFixture
{};

TEST_F(RecordTreeTest, LoadedTreeHoldsWhatTheSavesCreated)
{
    // An empty database is a successful read of no items, which is different from the missing
    // value of a failed read.
    const auto empty = readRecordTree(db);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    QList<TreeItem> created;
    // The dates make the saves create 3, 2, 1 and 3 items: a new year with its month, a new month,
    // an examination alone, and another year. The comparison below thus covers nine items, in the
    // order of their creation.
    for (const char *when : {"2021-05-03 08:00", "2021-06-05 08:00", "2021-06-05 09:00", "2020-01-02 08:00"}) {
        const SaveResult saved = saveExamination(db, examination(QString::fromLatin1(when), u"甲"_s, u"女"_s));
        ASSERT_TRUE(saved.ok);
        created += saved.created;
    }
    const auto items = readRecordTree(db);
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(*items, created);

    // Built with only the current path at hand, each item lands under the
    // item its record names.
    TreePath<int> path;
    for (const TreeItem &item : *items) {
        // The parent has to be asked for before the item is appended, because the path then still
        // ends at the item before it. Year items have parent -1 and get the fallback -1 back.
        EXPECT_EQ(path.parentFor(item.parentIndex, -1), item.parentIndex) << item.index;
        path.append(item.index, item.index);
    }
}

TEST(TreePath, ParentsComeFromTheCurrentPath)
{
    // (parent index of item n) -> the node it goes under; -1 is the root.
    const QList<std::pair<int, int>> items = {
        {-1, -1}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {4, 4}, {5, 5}, {-1, -1}, {7, 7},
        {4, -1}, // a damaged file: 4 is no longer on the path, which is cut
        {9, 9},
        {8, -1},
        {99, -1},
    };
    TreePath<int> path;
    for (int n = 0; n < items.size(); ++n) {
        EXPECT_EQ(path.parentFor(items[n].first, -1), items[n].second) << n;
        path.append(n, n);
    }
}

TEST_F(RecordTreeTest, ShownRecordOfExaminationAndOfFolderItems)
{
    Examination exam = examination(QStringLiteral("2021-06-05 09:30"), u"张三"_s, u"女"_s);
    exam.ageUnitCaption = u"天"_s;
    exam.addressCaption = u"部位"_s;
    exam.address = u"左颈部"_s;
    ASSERT_TRUE(saveExamination(db, exam).ok);

    // The argument is the item index, counted from 0, while record numbers count from 1: item 2 is
    // record 3. Items 0 and 1 are the year and month that the save created on the way.
    const auto shown = readShownRecord(db, 2);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->isExamination);
    EXPECT_EQ(shown->recordNumber, 3);
    EXPECT_EQ(shown->itemName, u"5—张三"_s);
    EXPECT_EQ(shown->name, exam.name);
    // The record stores codes, and they must turn back into the captions that were given to the
    // save.
    EXPECT_EQ(RecordCodes::sexText(shown->sex), u"女"_s);
    EXPECT_EQ(shown->age, exam.age);
    EXPECT_EQ(RecordCodes::ageUnitCaption(shown->ageUnit), u"天"_s);
    EXPECT_EQ(RecordCodes::addressKindCaption(shown->addressKind), u"部位"_s);
    EXPECT_EQ(shown->address, exam.address);
    EXPECT_EQ(shown->department, exam.department);
    EXPECT_EQ(shown->findings, exam.findings);
    EXPECT_EQ(shown->conclusion, exam.conclusion);
    EXPECT_EQ(shown->remarks, exam.remarks);
    EXPECT_EQ(shown->time, exam.time);
    EXPECT_EQ(shown->referringDoctor, exam.referringDoctor);
    EXPECT_EQ(shown->examiningDoctor, exam.examiningDoctor);
    EXPECT_EQ(shown->picture, exam.picture);

    const auto last = readLastShownRecord(db);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->recordNumber, 3);
    EXPECT_EQ(last->picture, exam.picture);

    for (int folder : {0, 1}) {
        const auto item = readShownRecord(db, folder);
        ASSERT_TRUE(item.has_value());
        EXPECT_FALSE(item->isExamination);
        EXPECT_EQ(item->recordNumber, folder + 1);
        EXPECT_TRUE(item->name.isEmpty());
    }
    QString error;
    // The single save made items 0 to 2, so index 3 is the first one past the end. It must give no
    // value and a message, not the last record.
    EXPECT_FALSE(readShownRecord(db, 3, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(RecordCodes, CodesOutsideTheTablesShowNothing)
{
    // Sex codes start at 1, so 0 is already outside, whereas 0 is a valid age unit and address
    // kind. A code outside its table gives no text at all rather than a default caption.
    EXPECT_EQ(RecordCodes::sexText(0), std::nullopt);
    EXPECT_EQ(RecordCodes::sexText(3), std::nullopt);
    EXPECT_EQ(RecordCodes::ageUnitCaption(3), std::nullopt);
    EXPECT_EQ(RecordCodes::ageUnitCaption(-1), std::nullopt);
    EXPECT_EQ(RecordCodes::addressKindCaption(5), std::nullopt);
    EXPECT_EQ(RecordCodes::sexText(1), u"男"_s);
    EXPECT_EQ(RecordCodes::ageUnitCaption(1), u"月"_s);
    EXPECT_EQ(RecordCodes::addressKindCaption(2), u"门诊号"_s);
}

TEST_F(RecordTreeTest, ExpandingAndCollapsingSwapTheFolderIcons)
{
    saveAll({u"2021-06-05 甲"_s});
    struct Case
    {
        int index;
        int storedIcon;
        bool expand;
        int icon, selectedIcon;
    };
    // A closed folder has icons 4 and 5, an open one 6 and 7. The result depends on the state
    // asked for and not on the stored icon, so opening an open folder changes nothing. An
    // examination keeps its own icons, though its Expanded field is still written.
    const Case cases[] = {
        {0, 4, true, 6, 7},
        {0, 6, true, 6, 7},  // stored open from last time: stays open
        {0, 6, false, 4, 5},
        {1, 4, false, 4, 5},
        {2, 0, true, 0, 1},  // not a folder
    };
    for (const Case &c : cases) {
        // Records are addressed from 1, items from 0, hence the +1.
        ASSERT_TRUE(db.goTo(c.index + 1));
        ASSERT_TRUE(db.write(ImageIndex, c.storedIcon));
        ASSERT_TRUE(db.write(SelectedImageIndex, c.storedIcon + 1));
        // The opposite state is stored first, so the check at the end passes only if
        // setItemExpanded really wrote the field.
        ASSERT_TRUE(db.write(Expanded, !c.expand));

        const ExpansionResult done = setItemExpanded(db, c.index, c.expand);
        ASSERT_TRUE(done.ok) << done.error.toStdString();
        EXPECT_EQ(done.icon, c.icon);
        EXPECT_EQ(done.selectedIcon, c.selectedIcon);
        // Goes to the record again, so that the reads do not depend on where setItemExpanded left
        // the current position.
        ASSERT_TRUE(db.goTo(c.index + 1));
        EXPECT_EQ(db.read(ImageIndex).toInt(), c.icon);
        EXPECT_EQ(db.read(SelectedImageIndex).toInt(), c.selectedIcon);
        EXPECT_EQ(db.read(Expanded).toBool(), c.expand);
    }
    // One examination makes items 0 to 2, so item 3 does not exist and must be refused.
    EXPECT_FALSE(setItemExpanded(db, 3, true).ok);
}

TEST_F(RecordTreeTest, ManyItemsExpandInOneTransactionOrNotAtAll)
{
    // 0 2020年 / 1 3月 / 2 1—甲 / 3 2021年 / 4 6月 / 5 5—乙
    saveAll({u"2020-03-01 甲"_s, u"2021-06-05 乙"_s});
    // The results come in the order of the indexes passed in: entry 0 belongs to item 3, entry 1
    // to item 4. Their records are 4 and 5.
    const ExpansionBatch done = setItemsExpanded(db, {3, 4}, true);
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    ASSERT_EQ(done.results.size(), 2);
    EXPECT_EQ(done.results[0].icon, 6);
    EXPECT_EQ(done.results[1].selectedIcon, 7);
    for (int number : {4, 5}) {
        ASSERT_TRUE(db.goTo(number));
        EXPECT_TRUE(db.read(Expanded).toBool());
    }

    // One item that cannot be written: none is.
    const QList<QVariantList> before = snapshot();
    // Items 0 and 1 could be written, but 9 does not exist. The failure of the last one must also
    // undo the two before it and leave no results behind.
    const ExpansionBatch failed = setItemsExpanded(db, {0, 1, 9}, true);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_TRUE(failed.results.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RecordTreeTest, AncestorsAreFoundByWalkingUp)
{
    // 0 2020年 / 1 3月 / 2 1—甲 / 3 2021年 / 4 6月 / 5 5—乙 / 6 6—丙
    saveAll({u"2020-03-01 甲"_s, u"2021-06-05 乙"_s, u"2021-06-06 丙"_s});
    struct Case
    {
        int ancestor, item;
        bool expected;
    };
    // The relation is strict and has one direction: an item is not its own ancestor, two
    // examinations of one month are not related, and a year is not below its month.
    const Case cases[] = {
        {3, 5, true}, {4, 5, true}, {3, 4, true}, {0, 5, false}, {1, 2, true},
        {5, 5, false}, {6, 5, false}, {4, 3, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isAncestor(db, c.ancestor, c.item), c.expected) << c.ancestor << " of " << c.item;
    // The items end at 6. A missing item gives no answer, which callers must keep apart from
    // false.
    EXPECT_EQ(isAncestor(db, 0, 7), std::nullopt);
}

} // namespace
