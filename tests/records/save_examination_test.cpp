// Saving examinations into a real main database: the records written, where
// year and month items are created, and that a broken save stores nothing.
#include "RecordSchema.h"
#include "RecordTree.h"
#include "SaveExamination.h"
#include "SubtreeDelete.h"
#include "TreeFixture.h"
#include "TreeInvariants.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

class SaveExaminationTest : public TreeFixture
{};

TEST_F(SaveExaminationTest, FirstSaveCreatesYearMonthAndExaminationRecords)
{
    Examination exam = examination(QStringLiteral("2021-12-31 16:45"), u"张 三"_s);
    // Spaces are put into every kind of field on purpose. Name, age, address, doctors and
    // department are stored without them, inner ones included, so " 4 5" becomes "45"; findings,
    // conclusion and remarks must come back exactly as entered.
    exam.age = QStringLiteral(" 4 5");
    exam.address = u"城关镇 东街 12号"_s;
    exam.findings = u"  肝脏 大小正常。\r\n胆囊 未见异常。 "_s;
    exam.conclusion = u"1、肝 胆未见异常。"_s;
    exam.remarks = u" 建议 复查 "_s;
    exam.referringDoctor = u"李 医生"_s;
    exam.examiningDoctor = u" 王医生"_s;
    exam.department = u"内 科"_s;

    const SaveResult saved = saveExamination(db, exam);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    // The columns are item index, parent index, text, icon and selected icon. The first save into
    // an empty tree has to create the whole branch, parents first, so that each parent index names
    // an item already there.
    const QList<TreeItem> expected = {
        {0, -1, u"2021年"_s, 4, 5},
        {1, 0, u"12月"_s, 4, 5},
        {2, 1, u"31—张三"_s, 0, 1},
    };
    EXPECT_EQ(saved.created, expected);
    EXPECT_EQ(readRecordTree(db), expected);

    ASSERT_TRUE(db.goTo(1));
    EXPECT_EQ(db.read(ItemNumber).toInt(), 1);
    // On year and month items the examination fields stay null, not merely empty.
    EXPECT_TRUE(db.read(PatientName).isNull());
    EXPECT_TRUE(db.read(ExaminationTime).isNull());
    EXPECT_TRUE(db.read(Picture).isNull());
    ASSERT_TRUE(db.goTo(2));
    EXPECT_EQ(db.read(ItemNumber).toInt(), 2);

    ASSERT_TRUE(db.goTo(3));
    // The item number counts from 1 and equals the record number; the item index is one less, and
    // the parent index refers to item indexes, not to numbers.
    const QList<std::pair<QString, QVariant>> fields = {
        {ItemNumber, 3},
        {ItemIndex, 2},
        {ParentIndex, 1},
        {ImageIndex, 0},
        {SelectedImageIndex, 1},
        {ItemName, u"31—张三"_s},
        {PatientName, u"张三"_s},
        {Sex, 1},
        {AgeUnit, 0},
        {Age, QStringLiteral("45")},
        {AddressKind, 1},
        {Address, u"城关镇东街12号"_s},
        {Department, u"内科"_s},
        {Findings, exam.findings},
        {Conclusion, exam.conclusion},
        {Remarks, exam.remarks},
        {ReferringDoctor, u"李医生"_s},
        {ExaminingDoctor, u"王医生"_s},
        {ExaminationTime, exam.time},
        {Picture, exam.picture},
    };
    for (const auto &[field, value] : fields)
        EXPECT_EQ(db.read(field), value) << field.toStdString();
    EXPECT_FALSE(db.read(Expanded).toBool());
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SaveExaminationTest, SexAgeUnitAndAddressCaptionsBecomeCodes)
{
    struct Case
    {
        QString sex, ageUnit, address;
        int sexCode, icon, selectedIcon, ageUnitCode;
        // Null is kept apart from 0, which is a valid code.
        QVariant addressKind; // null: not written
    };
    // Only the exact text "男" gives sex code 1; an empty caption, a leading space or "男性" all give
    // 2. The icons follow the code: 0 and 1 for the first, 2 and 3 for the second. An age unit
    // other than "岁" or "月" becomes 2, while an unknown address caption leaves its field
    // unwritten.
    const Case cases[] = {
        {u"男"_s, u"岁"_s, u"地址"_s, 1, 0, 1, 0, 0},
        {u"女"_s, u"月"_s, u"住院号"_s, 2, 2, 3, 1, 1},
        {QString(), u"天"_s, u"门诊号"_s, 2, 2, 3, 2, 2},
        {u" 男"_s, QString(), u"床号"_s, 2, 2, 3, 2, 3},
        {u"男性"_s, u"周"_s, u"部位"_s, 2, 2, 3, 2, 4},
        {u"男"_s, u"岁"_s, u"病区"_s, 1, 0, 1, 0, QVariant()},
    };
    for (const Case &c : cases) {
        Examination exam = examination(QStringLiteral("2021-06-05 09:30"), u"甲"_s, c.sex);
        exam.ageUnitCaption = c.ageUnit;
        exam.addressCaption = c.address;
        const SaveResult saved = saveExamination(db, exam);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // The examination is created after its folders, so it is the last entry whether or not the
        // save had to create a year and a month.
        const TreeItem &item = saved.created.last();
        EXPECT_EQ(item.icon, c.icon) << c.sex.toStdString();
        EXPECT_EQ(item.selectedIcon, c.selectedIcon) << c.sex.toStdString();
        ASSERT_TRUE(db.last());
        EXPECT_EQ(db.read(ImageIndex).toInt(), c.icon);
        EXPECT_EQ(db.read(SelectedImageIndex).toInt(), c.selectedIcon);
        EXPECT_EQ(db.read(Sex).toInt(), c.sexCode) << c.sex.toStdString();
        EXPECT_EQ(db.read(AgeUnit).toInt(), c.ageUnitCode) << c.ageUnit.toStdString();
        EXPECT_EQ(db.read(AddressKind), c.addressKind) << c.address.toStdString();
    }
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SaveExaminationTest, OnlyTheLastYearAndMonthItemsAreReused)
{
    struct Case
    {
        const char *what;
        QStringList saves;
        // One line per item, indented by its depth and followed by its record number.
        QStringList tree;
    };
    // A save looks only at the end of the tree. After May and June, another examination of May
    // does not go back to record #2 but opens a second May item, #6. If the year at the end
    // differs, year and month are both created anew, even where the same year stands further up.
    const Case cases[] = {
        {"two saves in a row",
         {u"2021-06-05 甲"_s, u"2021-06-05 甲"_s},
         {u"2021年 #1"_s, u"  6月 #2"_s, u"    5—甲 #3"_s, u"    5—甲 #4"_s}},
        {"May after June",
         {u"2021-05-03 甲"_s, u"2021-06-05 乙"_s, u"2021-05-20 丙"_s},
         {u"2021年 #1"_s, u"  5月 #2"_s, u"    3—甲 #3"_s, u"  6月 #4"_s,
          u"    5—乙 #5"_s, u"  5月 #6"_s, u"    20—丙 #7"_s}},
        {"2020 after 2021",
         {u"2020-03-01 甲"_s, u"2021-06-05 乙"_s, u"2020-03-02 丙"_s,
          u"2021-06-06 丁"_s},
         {u"2020年 #1"_s, u"  3月 #2"_s, u"    1—甲 #3"_s, u"2021年 #4"_s,
          u"  6月 #5"_s, u"    5—乙 #6"_s, u"2020年 #7"_s, u"  3月 #8"_s,
          u"    2—丙 #9"_s, u"2021年 #10"_s, u"  6月 #11"_s,
          u"    6—丁 #12"_s}},
        {"the turn of a year",
         {u"2021-12-31 甲"_s, u"2022-01-01 乙"_s, u"2022-01-02 丙"_s,
          u"2022-02-01 丁"_s},
         {u"2021年 #1"_s, u"  12月 #2"_s, u"    31—甲 #3"_s, u"2022年 #4"_s,
          u"  1月 #5"_s, u"    1—乙 #6"_s, u"    2—丙 #7"_s, u"  2月 #8"_s,
          u"    1—丁 #9"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty tree, since its numbers start at #1. The database is closed
        // before a new one is created at the same path.
        db.closeAll();
        ASSERT_TRUE(RecordSchema::createDatabase(path));
        ASSERT_TRUE(db.open(path, MainAlias, true));
        saveAll(c.saves);
        EXPECT_EQ(outline(true), c.tree);
        EXPECT_EQ(checkTreeInvariants(db), QString());
    }
}

// The last year and month are read from the tree's last records: after
// deletes that record may be a month or a year item of its own.
TEST_F(SaveExaminationTest, TheEndOfTheTreeAfterDeletes)
{
    // This gives items 0 to 5, with 2022 as item 3, its month as 4 and 乙 as 5. Each delete below
    // removes the end of the tree, and the next save has to find its place from what is left.
    saveAll({u"2021-06-05 甲"_s, u"2022-01-01 乙"_s});
    ASSERT_TRUE(deleteSubtree(db, 5).ok); // 乙: the month item is last
    saveAll({u"2022-01-02 丙"_s});
    EXPECT_EQ(outline(true), QStringList({u"2021年 #1"_s, u"  6月 #2"_s, u"    5—甲 #3"_s, u"2022年 #4"_s, u"  1月 #5"_s,
                                          u"    2—丙 #6"_s}));
    // Takes 丙 along with the month. The year 2022 remains without children and is reused, so the
    // save creates only a month and an examination.
    ASSERT_TRUE(deleteSubtree(db, 4).ok); // 1月: the year item is last
    saveAll({u"2022-01-03 丁"_s});
    EXPECT_EQ(outline(true), QStringList({u"2021年 #1"_s, u"  6月 #2"_s, u"    5—甲 #3"_s, u"2022年 #4"_s, u"  1月 #5"_s,
                                          u"    3—丁 #6"_s}));
    // Removes the year with everything below it. The last record is now 甲, whose month and year
    // are found through its parents; 戊 joins the same month and nothing but the examination is
    // created.
    ASSERT_TRUE(deleteSubtree(db, 3).ok); // 2022年: an examination is last
    saveAll({u"2021-06-07 戊"_s});
    EXPECT_EQ(outline(true), QStringList({u"2021年 #1"_s, u"  6月 #2"_s, u"    5—甲 #3"_s, u"    7—戊 #4"_s}));
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SaveExaminationTest, InterruptedSaveLeavesTheDatabaseAsBefore)
{
    saveAll({u"2021-05-03 甲"_s, u"2021-06-05 乙"_s});
    // A save of 2022 creates a year, a month and an examination item; it is
    // broken off after each of them in turn.
    const Examination exam = examination(QStringLiteral("2022-01-04 08:00"), u"丙"_s, u"女"_s);
    for (int breakAt = 0; breakAt < 3; ++breakAt) {
        SCOPED_TRACE(breakAt);
        db.closeAll();
        // The file is read while the database is closed, so its bytes can be compared with those
        // after the broken save. If it cannot be read the result is empty, and the comparison at
        // the end then fails.
        const QByteArray fileBefore = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_TRUE(db.open(path, MainAlias, true));
        const QList<QVariantList> before = snapshot();

        int written = 0;
        QList<int> seen;
        // The callback runs once for each item created, and returning false breaks the save off.
        // With breakAt 0 it stops at the year; with 2 it accepts year and month and stops at the
        // examination.
        const SaveResult broken = saveExamination(db, exam, [&](const TreeItem &item) {
            seen.append(item.index);
            return written++ < breakAt;
        });
        EXPECT_FALSE(broken.ok);
        EXPECT_FALSE(broken.error.isEmpty());
        EXPECT_TRUE(broken.created.isEmpty());
        // The two saves at the start made items 0 to 4, so the new ones are 5, 6 and 7. The item
        // at which the save stops has been seen as well, hence breakAt + 1 entries.
        EXPECT_EQ(seen, QList<int>({5, 6, 7}).mid(0, breakAt + 1));
        // A transaction left open would hold the half-finished save and get in the way of the next
        // one.
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(snapshot(), before);
        db.closeAll();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Stricter than the snapshot: not only the records but every byte of the file must be as
        // before.
        EXPECT_EQ(f.readAll(), fileBefore);
        f.close();
        ASSERT_TRUE(db.open(path, MainAlias, true));
    }
    const SaveResult saved = saveExamination(db, exam);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.created.size(), 3);
    // The numbers go on at 6 without a gap, so the three broken attempts used up none. The first
    // five lines are the items from before.
    EXPECT_EQ(outline(true).mid(5), QStringList({u"2022年 #6"_s, u"  1月 #7"_s,
                                                  u"    4—丙 #8"_s}));
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SaveExaminationTest, AnExaminationWithoutADateIsRefused)
{
    saveAll({u"2021-06-05 甲"_s});
    const QList<QVariantList> before = snapshot();
    Examination exam = examination(QStringLiteral("2021-06-05 09:30"), u"乙"_s);
    // A default QDateTime is invalid. Without a date there is no year, month or day to file the
    // examination under, so the save must refuse before it creates any item.
    exam.time = QDateTime();
    const SaveResult saved = saveExamination(db, exam);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaveExaminationTest, SaveNeedsTheMainDatabase)
{
    const QString other = dir.filePath(u"临时库.edb"_s);
    ASSERT_TRUE(RecordSchema::createDatabase(other));
    // Only a database under the scratch alias is open now. It has the same fields, so the alias
    // alone decides that the save is refused.
    ASSERT_TRUE(db.close(MainAlias));
    ASSERT_TRUE(db.open(other, ScratchAlias));
    const SaveResult saved = saveExamination(db, examination(QStringLiteral("2021-06-05 09:30"), u"甲"_s));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    EXPECT_EQ(db.recordCount(), 0);

    // With the main database open again the save goes there, not into the
    // current one.
    ASSERT_TRUE(db.open(path, MainAlias, true));
    ASSERT_TRUE(db.setCurrent(ScratchAlias));
    EXPECT_TRUE(saveExamination(db, examination(QStringLiteral("2021-06-05 09:30"), u"甲"_s)).ok);
    // The save makes the main database current and leaves it so. Code that was working in another
    // database has to select that one again afterwards.
    EXPECT_EQ(db.currentAlias(), MainAlias);
    EXPECT_EQ(db.recordCount(), 3);
    ASSERT_TRUE(db.setCurrent(ScratchAlias));
    EXPECT_EQ(db.recordCount(), 0);
}

} // namespace
