// The department overview's counts on a generated main database: against the
// record tree's own day, month and year counts, and against a plain walk over
// the records for every grouping.
#include "ConclusionOrgans.h"
#include "RecordCounts.h"
#include "RecordSchema.h"
#include "RecordStatistics.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
namespace F = RecordSchema;

namespace {

using Counts = QMap<QString, qint64>;

// Rows become a map so that tables compare by key whatever order they list their rows in. A key
// that came twice in the table would keep only its last count, since inserting into a QMap
// replaces the value.
Counts asMap(const stats::Table &table)
{
    Counts map;
    for (const stats::Row &row : table.rows)
        map.insert(row.key, row.count);
    return map;
}

// The database is generated once for the whole suite, while each test opens it through a
// RecordFile of its own. What one test writes is therefore still there for the next, so
// expectations should be read from the file or rest on totals that no test changes.
class RecordStatisticsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_path = s_dir->filePath(u"generated.edb"_s);
        // The tool gets the number of examinations and then the target path. The 3000 here is the
        // total that later tests expect, so the two must change together.
        const ToolRun made = runTool(QStringLiteral(USWKSTN_GENDB), {u"3000"_s, s_path});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the generated file from disk.
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(db.open(s_path, F::MainAlias)) << db.lastError().toStdString(); }

    // The default range is far wider than the generated years, so a call without dates counts
    // every examination. A failed count is reported here and yields an empty table, so the calling
    // test goes on and its own comparison fails as well.
    stats::Table counted(stats::Grouping by, QDate from = QDate(2000, 1, 1), QDate to = QDate(2099, 12, 31))
    {
        QString error;
        const auto table = stats::count(db, {from, to, by}, &error);
        EXPECT_TRUE(table) << error.toStdString();
        return table.value_or(stats::Table{});
    }

    RecordFile db;
    static QTemporaryDir *s_dir;
    static QString s_path;
};

QTemporaryDir *RecordStatisticsTest::s_dir = nullptr;
QString RecordStatisticsTest::s_path;

TEST_F(RecordStatisticsTest, AgreesWithTheTreeCountsOfEveryYearMonthAndDay)
{
    const Counts years = asMap(counted(stats::Grouping::Year));
    const Counts months = asMap(counted(stats::Grouping::Month));
    const Counts days = asMap(counted(stats::Grouping::Day));
    ASSERT_EQ(years.size(), 5); // the generator spreads over 2019 to 2023

    struct Item {
        int index;
        int parent;
        int icon;
        QString text;
    };
    QList<Item> items;
    qint64 from = 0;
    do {
        // Each call continues where the last one stopped: a positive result is the next start, 0
        // ends the loop and a negative one means failure. The numbers passed to r.integer() and
        // r.text() are positions in this field list, so both must be kept in the same order.
        from = db.scan({F::ItemIndex, F::ParentIndex, F::ImageIndex, F::ItemName}, from, 5000,
                       [&](const RecordFile::ScanRow &r) {
                           items.append({int(r.integer(0)), int(r.integer(1)), int(r.integer(2)), r.text(3).toString()});
                       });
        ASSERT_GE(from, 0);
    } while (from > 0);

    // An examination saved after a later one opens a second item of its
    // month (the tree only ever appends), so the tree's counts are summed
    // per year, month and day text before they are compared.
    Counts treeYears, treeMonths, treeDays;
    QString year, month;
    QSet<QString> seenDays; // per month item: its day counted once
    for (const Item &item : items) {
        // Icons from 4 up mark folder items; one without a parent is a year, any other a month.
        // Examinations have no year or month in their own text, so the loop relies on the tree's
        // order: each takes both from the folder items read last.
        if (item.icon >= 4 && item.parent < 0) {
            year = item.text.chopped(1);
            // A count that fails adds -1, so the sum no longer matches instead of the item being
            // passed over unnoticed.
            treeYears[year] += countYear(db, item.index).value_or(-1);
        } else if (item.icon >= 4) {
            // The text is brought into the form of the table's keys: under 2020, "3月" loses its
            // last character, is padded to two digits and becomes "2020-03".
            month = u"%1-%2"_s.arg(year).arg(item.text.chopped(1).toInt(), 2, 10, QLatin1Char('0'));
            treeMonths[month] += countMonth(db, item.index).value_or(-1);
            // A second item of the same month starts with no days seen, so its own share of a day
            // is added to the share from the first.
            seenDays.clear();
        } else {
            // The day is the number before the dash: "5—张三" under 2021-06 gives "2021-06-05".
            const QString day = u"%1-%2"_s.arg(month).arg(item.text.section(u'—', 0, 0).toInt(), 2, 10, QLatin1Char('0'));
            // countDay answers for the whole day, whichever of its examinations is asked. Adding
            // it for each of three examinations on one day would give 9 instead of 3.
            if (seenDays.contains(day))
                continue;
            seenDays.insert(day);
            treeDays[day] += countDay(db, item.index).value_or(-1);
        }
    }
    EXPECT_EQ(treeYears, years);
    EXPECT_EQ(treeMonths, months);
    EXPECT_EQ(treeDays, days);
    qint64 total = 0;
    for (qint64 n : years)
        total += n;
    EXPECT_EQ(total, 3000);
}

TEST_F(RecordStatisticsTest, AgreesWithAPlainWalkForEveryGrouping)
{
    // The range given back to front: the two ends count in either order.
    const QDate to(2020, 3, 15), from(2021, 8, 10);
    std::map<stats::Grouping, Counts> expected;
    qint64 examinations = 0;
    qint64 next = 0;
    do {
        next = db.scan({F::ImageIndex, F::ExaminationTime, F::ExaminingDoctor, F::Department, F::Sex, F::AgeUnit,
                        F::Age, F::Conclusion},
                       next, 4000, [&](const RecordFile::ScanRow &r) {
                           // Year and month items hold no examination and must not enter the
                           // counts.
                           if (r.integer(0) >= 4)
                               return;
                           const QDate day = QDate::fromString(r.text(1).left(10).toString(), u"yyyy-MM-dd"_s);
                           // Despite their names, "to" is the earlier end here. Both ends belong
                           // to the range: 2020-03-15 and 2021-08-10 themselves are counted.
                           if (day < to || day > from)
                               return;
                           ++examinations;
                           const QString doctor = r.text(2).toString(), department = r.text(3).toString();
                           ++expected[stats::Grouping::Day][day.toString(u"yyyy-MM-dd"_s)];
                           ++expected[stats::Grouping::Month][day.toString(u"yyyy-MM"_s)];
                           ++expected[stats::Grouping::Year][day.toString(u"yyyy"_s)];
                           // An examination without a doctor or department is counted under a key
                           // of its own rather than dropped, so these groupings still add up to
                           // all examinations.
                           ++expected[stats::Grouping::Doctor][doctor.isEmpty() ? u"未填写"_s : doctor];
                           ++expected[stats::Grouping::Department][department.isEmpty() ? u"未填写"_s : department];
                           // Sex, age and organ keys come from the same stats functions that have
                           // their own tests below. This walk therefore checks which examinations
                           // are counted and how often, not the wording of those keys.
                           ++expected[stats::Grouping::Sex][stats::sexKey(r.integer(4))];
                           ++expected[stats::Grouping::Age][stats::ageBandKey(int(r.integer(5)), r.text(6).toString())];
                           // One examination can add to several organs, and to the same organ once
                           // for each line that names it. The organ rows need not add up to the
                           // number of examinations.
                           for (const QString &line : r.text(7).toString().split(u"\r\n"_s)) {
                               for (const QString &organ : stats::organsNamedIn(line))
                                   ++expected[stats::Grouping::Organ][organ];
                           }
                       });
        ASSERT_GE(next, 0) << db.lastError().toStdString();
    } while (next > 0);
    // Guards against a range that hits hardly any records, where the comparisons below would prove
    // little.
    ASSERT_GT(examinations, 500);

    for (stats::Grouping by : stats::groupings()) {
        SCOPED_TRACE(stats::groupingName(by).toStdString());
        const stats::Table table = counted(by, from, to);
        // A grouping that stats::groupings() lists but the walk above does not fill gets an empty
        // map here, and the test fails until the walk covers it.
        EXPECT_EQ(asMap(table), expected[by]);
        EXPECT_EQ(table.examinations, examinations);
        EXPECT_FALSE(table.rows.isEmpty());
    }
    // Organs of the generated conclusions are found at all, sides included.
    const Counts organs = expected[stats::Grouping::Organ];
    EXPECT_GT(organs.value(u"胆囊"_s), 0);
    EXPECT_GT(organs.value(u"左肾"_s), 0);
}

TEST_F(RecordStatisticsTest, AChangeBetweenSlicesStartsTheCountOver)
{
    stats::Run run({QDate(2019, 1, 1), QDate(2023, 12, 31), stats::Grouping::Doctor});
    // Slices of 500 leave the run unfinished after two steps, so the update below falls in the
    // middle of a count.
    ASSERT_EQ(run.step(db, 500), stats::Run::State::More);
    ASSERT_EQ(run.step(db, 500), stats::Run::State::More);
    // The last examination changes its doctor, as a save through the window would.
    ASSERT_TRUE(db.execute(u"UPDATE _records SET %1 = '改后医师' WHERE _rid = (SELECT max(_rid) FROM _records)"_s
                               .arg(u"\"检查医师\""_s)));
    // The loop body is empty because step() does the work; it ends on success and on failure
    // alike, hence the check of the state after it.
    while (run.step(db, 500) == stats::Run::State::More) {
    }
    ASSERT_EQ(run.state(), stats::Run::State::Done);
    EXPECT_EQ(run.restarts(), 1);
    EXPECT_EQ(asMap(run.table()).value(u"改后医师"_s), 1);
    // Still exactly 3000: what the first two slices had counted is thrown away at the restart. Had
    // it been kept, those examinations would be counted twice.
    EXPECT_EQ(run.table().examinations, 3000);
}

TEST_F(RecordStatisticsTest, AFileWithoutTheRecordFieldsFailsInWords)
{
    RecordFile other;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"other.edb"_s);
    // A valid database with a single text field, so that opening succeeds and only the count can
    // fail.
    ASSERT_TRUE(other.create(path, {{u"名称"_s, FieldType::Text, 20}}));
    ASSERT_TRUE(other.open(path));
    QString error;
    EXPECT_FALSE(stats::count(other, {QDate(2020, 1, 1), QDate(2020, 2, 1), stats::Grouping::Month}, &error));
    EXPECT_TRUE(error.startsWith(u"统计失败："_s)) << error.toStdString();
}

TEST(ConclusionOrgans, LinesNameTheOrgansOfTheKnowledgeBase)
{
    struct Case {
        const char16_t *line;
        QStringList organs;
    };
    // The lists are compared in order, and a pair of organs gives the right side before the left.
    // A longer term wins over one inside it: "早早孕" does not also report "早孕". A line that names no
    // organ gives an empty list.
    const Case cases[] = {
        {u"1、胆囊结石。", {u"胆囊"_s}},
        {u"肝、胆、胰、脾未见明显异常。", {u"肝脏"_s, u"胆囊"_s, u"胰腺"_s, u"脾脏"_s}},
        {u"左肾结石。", {u"左肾"_s}},
        {u"双肾未见明显异常。", {u"右肾"_s, u"左肾"_s}},
        {u"双侧乳腺增生。", {u"右乳房"_s, u"左乳房"_s}},
        {u"宫内早早孕。", {u"早早孕"_s}},
        {u"宫内早孕（约6周+）。", {u"早孕"_s}},
        {u"左侧颈动脉斑块形成。", {u"颈部血管"_s}},
        {u"少量腹水。", {u"腹腔积液"_s}},
        {u"建议定期复查。", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stats::organsNamedIn(QString::fromUtf16(c.line)), c.organs) << QString::fromUtf16(c.line).toStdString();
}

TEST(RecordStatisticsText, AgeBandsAndTheTsv)
{
    // Bands span ten years up to 79, with one open band from 80. Unit 1 is months, turned into
    // full years first: 30 months are 2 years, 150 months are 12. Empty text and text that is no
    // number share the key for missing entries.
    EXPECT_EQ(stats::ageBandKey(0, u"45"_s), u"40—49岁"_s);
    EXPECT_EQ(stats::ageBandKey(0, u"9"_s), u"0—9岁"_s);
    EXPECT_EQ(stats::ageBandKey(0, u"93"_s), u"80岁及以上"_s);
    EXPECT_EQ(stats::ageBandKey(1, u"30"_s), u"0—9岁"_s);  // 30 months
    EXPECT_EQ(stats::ageBandKey(1, u"150"_s), u"10—19岁"_s); // 150 months
    EXPECT_EQ(stats::ageBandKey(0, u""_s), u"未填写"_s);
    EXPECT_EQ(stats::ageBandKey(0, u"不详"_s), u"未填写"_s);

    stats::Table t;
    t.by = stats::Grouping::Sex;
    t.rows = {{u"男"_s, 3}, {u"女"_s, 4}};
    t.examinations = 7;
    // Every line ends with a line feed, the closing total included.
    EXPECT_EQ(stats::toTsv(t), u"性别\t检查人数\n男\t3\n女\t4\n检查人数合计\t7\n"_s);
}

} // namespace
