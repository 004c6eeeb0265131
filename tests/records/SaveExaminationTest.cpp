// Saving examinations into a real main database: the records written, where
// year and month items are created, and that a broken save stores nothing.
#include "RecordSchema.h"
#include "RecordTree.h"
#include "SaveExamination.h"
#include "TreeFixture.h"
#include "TreeInvariants.h"

#include <QFile>

namespace {

using namespace RecordSchema;

// Adds nothing to TreeFixture; it only gives these tests a suite name of their own.
class SaveExaminationTest : public TreeFixture
{};

// Saves one examination into an empty database and checks it three ways: the items the call
// returns, the tree read back, and the single fields of each record.
TEST_F(SaveExaminationTest, FirstSaveCreatesYearMonthAndExaminationRecords)
{
    Examination exam = examination(QStringLiteral("2021-12-31 16:45"), QStringLiteral("张 三"));
    // The short fields get spaces at the start or in the middle, which have to be gone in the
    // record. Findings, conclusion and remarks get them too, but must be stored exactly as given.
    exam.age = QStringLiteral(" 4 5");
    exam.address = QStringLiteral("城关镇 东街 12号");
    exam.findings = QStringLiteral("  肝脏 大小正常。\r\n胆囊 未见异常。 ");
    exam.conclusion = QStringLiteral("1、肝 胆未见异常。");
    exam.remarks = QStringLiteral(" 建议 复查 ");
    exam.referringDoctor = QStringLiteral("李 医生");
    exam.examiningDoctor = QStringLiteral(" 王医生");
    exam.department = QStringLiteral("内 科");

    const SaveResult saved = saveExamination(db, exam);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    // Index, parent index, caption and the two icons. Indices start at 0, and -1 as parent marks a
    // top item. Year and month have the icons 4 and 5, the examination those of the patient's sex.
    const QList<TreeItem> expected = {
        {0, -1, QStringLiteral("2021年"), 4, 5},
        {1, 0, QStringLiteral("12月"), 4, 5},
        {2, 1, QStringLiteral("31—张三"), 0, 1},
    };
    EXPECT_EQ(saved.created, expected);
    EXPECT_EQ(readRecordTree(db), expected);

    // Record numbers start at 1, so record 1 holds the item with index 0. Year and month records
    // have only the tree's fields filled; the patient's fields remain null.
    ASSERT_TRUE(db.goTo(1));
    EXPECT_EQ(db.read(ItemNumber).toInt(), 1);
    EXPECT_TRUE(db.read(PatientName).isNull());
    EXPECT_TRUE(db.read(ExaminationTime).isNull());
    EXPECT_TRUE(db.read(Picture).isNull());
    ASSERT_TRUE(db.goTo(2));
    EXPECT_EQ(db.read(ItemNumber).toInt(), 2);

    ASSERT_TRUE(db.goTo(3));
    // The item number is one more than the index: number 3, index 2, under the month with index 1.
    // Long texts, time and picture are compared with the input itself, so any change to them would
    // show.
    const QList<std::pair<QString, QVariant>> fields = {
        {ItemNumber, 3},
        {ItemIndex, 2},
        {ParentIndex, 1},
        {ImageIndex, 0},
        {SelectedImageIndex, 1},
        {ItemName, QStringLiteral("31—张三")},
        {PatientName, QStringLiteral("张三")},
        {Sex, 1},
        {AgeUnit, 0},
        {Age, QStringLiteral("45")},
        {AddressKind, 1},
        {Address, QStringLiteral("城关镇东街12号")},
        {Department, QStringLiteral("内科")},
        {Findings, exam.findings},
        {Conclusion, exam.conclusion},
        {Remarks, exam.remarks},
        {ReferringDoctor, QStringLiteral("李医生")},
        {ExaminingDoctor, QStringLiteral("王医生")},
        {ExaminationTime, exam.time},
        {Picture, exam.picture},
    };
    for (const auto &[field, value] : fields)
        EXPECT_EQ(db.read(field), value) << field.toStdString();
    EXPECT_FALSE(db.read(Expanded).toBool());
    // An empty string is the result expected of a tree in order; any other text appears in the
    // failure message.
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SaveExaminationTest, SexAgeUnitAndAddressCaptionsBecomeCodes)
{
    struct Case
    {
        QString sex, ageUnit, address;
        int sexCode, icon, selectedIcon, ageUnitCode;
        // A QVariant, not an int, so that a field left unwritten can be told from code 0.
        QVariant addressKind; // null: not written
    };
    // Captions have to match exactly. Only "男" gives sex 1 with icons 0 and 1; an empty caption,
    // one with a leading space or "男性" gives 2 with icons 2 and 3. An age unit other than "岁" and
    // "月" becomes 2. An unknown address caption has no fallback code, and its field stays null.
    const Case cases[] = {
        {QStringLiteral("男"), QStringLiteral("岁"), QStringLiteral("地址"), 1, 0, 1, 0, 0},
        {QStringLiteral("女"), QStringLiteral("月"), QStringLiteral("住院号"), 2, 2, 3, 1, 1},
        {QString(), QStringLiteral("天"), QStringLiteral("门诊号"), 2, 2, 3, 2, 2},
        {QStringLiteral(" 男"), QString(), QStringLiteral("床号"), 2, 2, 3, 2, 3},
        {QStringLiteral("男性"), QStringLiteral("周"), QStringLiteral("部位"), 2, 2, 3, 2, 4},
        {QStringLiteral("男"), QStringLiteral("岁"), QStringLiteral("病区"), 1, 0, 1, 0, QVariant()},
    };
    for (const Case &c : cases) {
        Examination exam = examination(QStringLiteral("2021-06-05 09:30"), QStringLiteral("甲"), c.sex);
        exam.ageUnitCaption = c.ageUnit;
        exam.addressCaption = c.address;
        const SaveResult saved = saveExamination(db, exam);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // The first save also creates the year and month, the later ones only an examination. The
        // examination is the last item created in both cases, and its record is the last one in
        // the database.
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

// A save looks only at the last year and the last month in the tree. A matching item further up is
// not searched for, so the same year or month can occur more than once, and the records stay in
// the order of saving.
TEST_F(SaveExaminationTest, OnlyTheLastYearAndMonthItemsAreReused)
{
    // Each save is a date and a name. In the expected tree the indent shows the depth, and the
    // number after # counts the items in the order they were created.
    struct Case
    {
        const char *what;
        QStringList saves;
        QStringList tree;
    };
    // In "May after June" the third save finds June as the last month and creates a second May,
    // #6, under the same year. In "2020 after 2021" the last year differs at each save, so four
    // saves make 4 * 3 = 12 items. At the turn of the year the second January save reuses #5, and
    // February adds only a month and an examination.
    const Case cases[] = {
        {"two saves in a row",
         {QStringLiteral("2021-06-05 甲"), QStringLiteral("2021-06-05 甲")},
         {QStringLiteral("2021年 #1"), QStringLiteral("  6月 #2"), QStringLiteral("    5—甲 #3"), QStringLiteral("    5—甲 #4")}},
        {"May after June",
         {QStringLiteral("2021-05-03 甲"), QStringLiteral("2021-06-05 乙"), QStringLiteral("2021-05-20 丙")},
         {QStringLiteral("2021年 #1"), QStringLiteral("  5月 #2"), QStringLiteral("    3—甲 #3"), QStringLiteral("  6月 #4"),
          QStringLiteral("    5—乙 #5"), QStringLiteral("  5月 #6"), QStringLiteral("    20—丙 #7")}},
        {"2020 after 2021",
         {QStringLiteral("2020-03-01 甲"), QStringLiteral("2021-06-05 乙"), QStringLiteral("2020-03-02 丙"),
          QStringLiteral("2021-06-06 丁")},
         {QStringLiteral("2020年 #1"), QStringLiteral("  3月 #2"), QStringLiteral("    1—甲 #3"), QStringLiteral("2021年 #4"),
          QStringLiteral("  6月 #5"), QStringLiteral("    5—乙 #6"), QStringLiteral("2020年 #7"), QStringLiteral("  3月 #8"),
          QStringLiteral("    2—丙 #9"), QStringLiteral("2021年 #10"), QStringLiteral("  6月 #11"),
          QStringLiteral("    6—丁 #12")}},
        {"the turn of a year",
         {QStringLiteral("2021-12-31 甲"), QStringLiteral("2022-01-01 乙"), QStringLiteral("2022-01-02 丙"),
          QStringLiteral("2022-02-01 丁")},
         {QStringLiteral("2021年 #1"), QStringLiteral("  12月 #2"), QStringLiteral("    31—甲 #3"), QStringLiteral("2022年 #4"),
          QStringLiteral("  1月 #5"), QStringLiteral("    1—乙 #6"), QStringLiteral("    2—丙 #7"), QStringLiteral("  2月 #8"),
          QStringLiteral("    1—丁 #9")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The database has to be closed before its file is created anew; each case then starts
        // empty and its numbers begin at #1.
        db.closeAll();
        ASSERT_TRUE(RecordSchema::createDatabase(path));
        ASSERT_TRUE(db.open(path, MainAlias, true));
        saveAll(c.saves);
        EXPECT_EQ(outline(true), c.tree);
        EXPECT_EQ(checkTreeInvariants(db), QString());
    }
}

TEST_F(SaveExaminationTest, InterruptedSaveLeavesTheDatabaseAsBefore)
{
    // Gives five records: the year, May with one examination and June with one. The next free
    // index is therefore 5.
    saveAll({QStringLiteral("2021-05-03 甲"), QStringLiteral("2021-06-05 乙")});
    // A save of 2022 creates a year, a month and an examination item; it is
    // broken off after each of them in turn.
    const Examination exam = examination(QStringLiteral("2022-01-04 08:00"), QStringLiteral("丙"), QStringLiteral("女"));
    for (int breakAt = 0; breakAt < 3; ++breakAt) {
        SCOPED_TRACE(breakAt);
        // The file is read while the database is closed, so its bytes can be compared with those
        // after the broken save, also read after closing.
        db.closeAll();
        const QByteArray fileBefore = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_TRUE(db.open(path, MainAlias, true));
        const QList<QVariantList> before = snapshot();

        int written = 0;
        QList<int> seen;
        // The callback is called for each item created, and returning false breaks the save off.
        // With breakAt = 1 the first call returns true (0 < 1) and the second false (1 < 1).
        const SaveResult broken = saveExamination(db, exam, [&](const TreeItem &item) {
            seen.append(item.index);
            return written++ < breakAt;
        });
        EXPECT_FALSE(broken.ok);
        EXPECT_FALSE(broken.error.isEmpty());
        // Items already reported to the callback are not listed in the result once the save has
        // failed.
        EXPECT_TRUE(broken.created.isEmpty());
        // The item at which the save stops has been reported too, hence breakAt + 1 entries: for
        // breakAt = 1 these are 5 and 6.
        EXPECT_EQ(seen, QList<int>({5, 6, 7}).mid(0, breakAt + 1));
        EXPECT_FALSE(db.inTransaction());
        // Checked twice: here through the open database, and below byte by byte in the closed
        // file.
        EXPECT_EQ(snapshot(), before);
        db.closeAll();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), fileBefore);
        f.close();
        // Opened again for the next round and, after the last one, for the complete save that
        // follows the loop.
        ASSERT_TRUE(db.open(path, MainAlias, true));
    }
    // The same examination without a callback now goes through. It gets the numbers 6 to 8, so the
    // three broken attempts used up none.
    const SaveResult saved = saveExamination(db, exam);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.created.size(), 3);
    // Skips the five lines of the earlier saves.
    EXPECT_EQ(outline(true).mid(5), QStringList({QStringLiteral("2022年 #6"), QStringLiteral("  1月 #7"),
                                                  QStringLiteral("    4—丙 #8")}));
    EXPECT_EQ(checkTreeInvariants(db), QString());
}

TEST_F(SaveExaminationTest, AnExaminationWithoutADateIsRefused)
{
    saveAll({QStringLiteral("2021-06-05 甲")});
    const QList<QVariantList> before = snapshot();
    Examination exam = examination(QStringLiteral("2021-06-05 09:30"), QStringLiteral("乙"));
    // A default QDateTime is invalid and gives no year, month or day to file the examination
    // under. The record saved before makes sure the comparison below is not between two empty
    // snapshots.
    exam.time = QDateTime();
    const SaveResult saved = saveExamination(db, exam);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

// The save is bound to the main alias, not to whichever database is current. With only a scratch
// database open it has to fail instead of writing there.
TEST_F(SaveExaminationTest, SaveNeedsTheMainDatabase)
{
    const QString other = dir.filePath(QStringLiteral("临时库.edb"));
    ASSERT_TRUE(RecordSchema::createDatabase(other));
    ASSERT_TRUE(db.close(MainAlias));
    ASSERT_TRUE(db.open(other, ScratchAlias));
    const SaveResult saved = saveExamination(db, examination(QStringLiteral("2021-06-05 09:30"), QStringLiteral("甲")));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    // The scratch database is the only one open, so the count is its own: nothing was written to
    // it.
    EXPECT_EQ(db.recordCount(), 0);

    // With the main database open again the save goes there, not into the
    // current one.
    ASSERT_TRUE(db.open(path, MainAlias, true));
    // Makes the wrong database current on purpose, so the save has to switch to the main one by
    // itself.
    ASSERT_TRUE(db.setCurrent(ScratchAlias));
    EXPECT_TRUE(saveExamination(db, examination(QStringLiteral("2021-06-05 09:30"), QStringLiteral("甲"))).ok);
    EXPECT_EQ(db.currentAlias(), MainAlias);
    // Year, month and examination: the main database was empty until now, and the refused save
    // left nothing in it.
    EXPECT_EQ(db.recordCount(), 3);
    // recordCount() speaks of the current database, and the save has left the main one current, so
    // the scratch database must be selected again before it is counted.
    ASSERT_TRUE(db.setCurrent(ScratchAlias));
    EXPECT_EQ(db.recordCount(), 0);
}

} // namespace
