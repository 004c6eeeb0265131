// The spreadsheet export read back by a real reader: the layout, which
// examinations a range, a department and a patient take, and that a failed
// or cancelled export leaves the file already there as it was.
#include "ExaminationExportJob.h"
#include "ItemTexts.h"
#include "SaveExamination.h"
#include "TreeFixture.h"
#include "WorkbookReadBack.h"
#include "XlsxWriterLibrary.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exports saved examinations to a workbook, reads the file back, and compares its rows, date cells
// and column widths with what was saved. The fixture saves examinations into an open database and
// then runs a job, made from a filter and a target path, on that database until it ends. A job can
// also be advanced by steps and cancelled between them. Failed and cancelled jobs are judged by
// their final state and by the names and bytes left in the target folder. The tests of date texts
// and of loading the writer library need no database.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExaminationExportTest : public TreeFixture
{
protected:
    // "yyyy-MM-dd HH:mm", name, sex, department.
    void save(const QString &when, const QString &name, const QString &sex, const QString &department,
              const QString &addressCaption = u"住院号"_s)
    {
        Examination exam = examination(when, name, sex);
        exam.department = department;
        exam.addressCaption = addressCaption;
        const SaveResult saved = saveExamination(db, exam);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }

    // The job must reach Done before the file is read. EXPECT is used because ASSERT returns
    // without a value and cannot stand in a function that returns one; after a failure the caller
    // still gets a workbook, so it checks the row count before indexing.
    ReadBackWorkbook exportTo(const QString &target, const ExportFilter &filter)
    {
        ExaminationExportJob job(filter, target);
        EXPECT_EQ(job.run(db), ExaminationExportJob::State::Done) << job.error().toStdString();
        const ReadBackWorkbook book = readWorkbook(target);
        EXPECT_TRUE(book.ok) << book.problem.toStdString();
        return book;
    }

    // The later day comes first on purpose, so the tests using this filter also show that reversed
    // ends are accepted. No patient and an empty department leave both unrestricted.
    ExportFilter june() const { return {QDate(2021, 6, 30), QDate(2021, 6, 1), std::nullopt, {}}; }
};

TEST_F(ExaminationExportTest, HeadingsAndOneRowTextButTheDate)
{
    save(u"2021-06-05 09:30"_s, u"张三"_s, u"男"_s, u"内科"_s);
    const ReadBackWorkbook book = exportTo(dir.filePath(u"导出.xlsx"_s), june());
    EXPECT_EQ(book.sheets, 1);
    // The address 20210605 stands under 住院号 because save gives that caption by default; the other
    // four address columns stay empty.
    const QList<QStringList> expected = {
        {u"日期"_s, u"姓名"_s, u"性别"_s, u"年龄"_s, u"地址"_s, u"住院号"_s, u"门诊号"_s, u"床号"_s, u"部位"_s,
         u"诊断"_s, u"送检科室"_s, u"送检医师"_s, u"检查医师"_s},
        {u"2021-06-05 09:30:00"_s, u"张三"_s, u"男"_s, u"45岁"_s, u""_s, u"20210605"_s, u""_s, u""_s, u""_s,
         u"1、肝胆未见明显异常。"_s, u"内科"_s, u"李医生"_s, u"王医生"_s},
    };
    EXPECT_EQ(book.rows, expected);
    // The date is a date cell shown as before; every other cell is text.
    EXPECT_EQ(book.dateCells, QStringList{u"1,0|yyyy\"年\"m\"月\"d\"日\" h\"时\"mm\"分\""_s});
    EXPECT_FALSE(book.allText);
    // Every column at least as wide as its heading (two per character), the dates wider.
    ASSERT_EQ(book.widths.size(), expected[0].size());
    // A heading of four characters such as 送检科室 needs a width of at least 8.
    for (qsizetype c = 0; c < expected[0].size(); ++c)
        EXPECT_GE(book.widths[c], 2.0 * expected[0][c].size()) << c;
    EXPECT_GE(book.widths[0], 20.0);
}

TEST(ItemTextsDateTime, ReadBackAsWritten)
{
    // Midnight, full hours, seconds and a leap day are included because each must survive the way
    // through text unchanged.
    const QDateTime cases[] = {
        {QDate(2021, 6, 5), QTime(9, 30)}, {QDate(2021, 6, 5), QTime(0, 0)}, {QDate(1999, 12, 31), QTime(23, 59, 58)},
        {QDate(2024, 2, 29), QTime(7, 0, 5)}, {QDate(2024, 2, 29), QTime(14, 0)},
    };
    for (const QDateTime &t : cases)
        EXPECT_EQ(ItemTexts::parseDateTime(ItemTexts::dateTime(t)), t) << ItemTexts::dateTime(t).toStdString();
    // The parser must answer with an invalid date, not a guess, for empty text, a dashed date,
    // month 13, hour 25 and a plain name.
    for (const QString &other : {u""_s, u"2021-06-05"_s, u"2021年13月5日"_s, u"2021年6月5日25时"_s, u"张三"_s})
        EXPECT_FALSE(ItemTexts::parseDateTime(other).isValid()) << other.toStdString();
}

TEST_F(ExaminationExportTest, TheAddressGoesIntoTheColumnOfItsKind)
{
    const QStringList kinds = {u"地址"_s, u"住院号"_s, u"门诊号"_s, u"床号"_s, u"部位"_s};
    // Each examination is named after its address kind, so the name in column 1 tells which
    // heading should hold the address. Columns 4 to 8 are the five address columns.
    for (const QString &kind : kinds)
        save(u"2021-06-05 09:30"_s, kind, u"女"_s, u"内科"_s, kind);
    const ReadBackWorkbook book = exportTo(dir.filePath(u"导出.xlsx"_s), june());
    ASSERT_EQ(book.rows.size(), kinds.size() + 1);
    for (qsizetype r = 1; r < book.rows.size(); ++r) {
        const QStringList &row = book.rows[r];
        for (int column = 4; column <= 8; ++column) {
            const bool itsKind = book.rows[0][column] == row[1];
            EXPECT_EQ(row[column], itsKind ? u"20210605"_s : QString()) << row[1].toStdString() << " column " << column;
        }
    }
}

TEST_F(ExaminationExportTest, RangeDepartmentAndPatientChooseTheRows)
{
    // The first and last examinations lie one minute outside June, and those of June 1 at 00:00
    // and June 30 at 23:59 just inside it, so an end that is off by a day or cuts off the last
    // evening changes the rows.
    save(u"2021-05-31 23:59"_s, u"甲"_s, u"男"_s, u"内科"_s);
    save(u"2021-06-01 00:00"_s, u"张三"_s, u"男"_s, u"内科"_s);
    save(u"2021-06-15 10:00"_s, u"张三"_s, u"女"_s, u"外科"_s);
    save(u"2021-06-20 10:00"_s, u"张三"_s, u"男"_s, u"外科"_s);
    save(u"2021-06-30 23:59"_s, u"李四"_s, u"女"_s, u"内科"_s);
    save(u"2021-07-01 00:00"_s, u"乙"_s, u"男"_s, u"外科"_s);
    // The name alone is not enough: three examinations belong to 张三, and the value 1 picks the two
    // with sex 男.
    const ExportPatient zhangMale{u"张三"_s, 1};
    struct Case
    {
        const char *what;
        ExportFilter filter;
        QStringList rows; // name and sex of each data row
    };
    // The department typed as " 外 科" still finds 外科, so spaces do not count, and 所有科 lifts the
    // restriction. Patient and department together must both match, which leaves one row of the
    // two.
    const QList<Case> cases = {
        {"June, ends reversed", june(), {u"张三男"_s, u"张三女"_s, u"张三男"_s, u"李四女"_s}},
        {"June, ends in order", {QDate(2021, 6, 1), QDate(2021, 6, 30), std::nullopt, {}},
         {u"张三男"_s, u"张三女"_s, u"张三男"_s, u"李四女"_s}},
        {"the last day alone, to 23:59", {QDate(2021, 6, 30), QDate(2021, 6, 30), std::nullopt, {}}, {u"李四女"_s}},
        {"one department", {QDate(2021, 6, 30), QDate(2021, 6, 1), std::nullopt, ExaminationExport::departmentFilter(u" 外 科"_s)},
         {u"张三女"_s, u"张三男"_s}},
        {"every department", {QDate(2021, 5, 31), QDate(2021, 6, 1), std::nullopt, ExaminationExport::departmentFilter(u"所有科"_s)},
         {u"甲男"_s, u"张三男"_s}},
        {"one patient", {QDate(2021, 6, 30), QDate(2021, 5, 1), zhangMale, {}}, {u"张三男"_s, u"张三男"_s}},
        {"one patient in one department", {QDate(2021, 6, 30), QDate(2021, 5, 1), zhangMale, u"外科"_s}, {u"张三男"_s}},
        {"nothing in the range", {QDate(2020, 1, 1), QDate(2020, 12, 31), std::nullopt, {}}, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // The counter gives each case its own file, so no case can read the rows of an earlier
        // one.
        const ReadBackWorkbook book = exportTo(dir.filePath(u"导出%1.xlsx"_s.arg(++n)), c.filter);
        ASSERT_FALSE(book.rows.isEmpty()) << c.what;
        EXPECT_EQ(book.rows[0], ExaminationExport::headings()) << c.what;
        QStringList rows;
        for (qsizetype r = 1; r < book.rows.size(); ++r)
            rows << book.rows[r][1] + book.rows[r][2];
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// A folder the user may not write (as nobody when the test runs as the
// superuser), and a cancel: the file there keeps its bytes, no scratch file
// stays behind.
TEST_F(ExaminationExportTest, AFailedOrCancelledExportLeavesTheOldFile)
{
    save(u"2021-06-05 09:30"_s, u"张三"_s, u"男"_s, u"内科"_s);
    const QString folder = dir.filePath(u"表格"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + u"/导出.xlsx"_s;
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old workbook");
    }
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // A temporary folder is private to its owner. Others need to read and enter it here, or the
    // switched user would fail on the way to the inner folder and not at writing in it.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    // The superuser is not bound by folder permissions, so the export would succeed unless the
    // process gives up that identity for a while.
    const bool superuser = geteuid() == 0;
    if (superuser) {
        // The group is changed first, because the process loses the right to change it once its
        // user is no longer the superuser. Going back, the user is restored first for the same
        // reason.
        ASSERT_TRUE(setegid(65534) == 0 && seteuid(65534) == 0);
    }
    ExaminationExportJob failing(june(), target);
    // The state is only stored here and checked after the identity is restored, so a failed check
    // cannot leave later tests running as another user.
    const auto state = failing.run(db);
    if (superuser) {
        ASSERT_TRUE(seteuid(0) == 0 && setegid(0) == 0);
    }
    EXPECT_EQ(state, ExaminationExportJob::State::Failed);
    EXPECT_TRUE(failing.error().startsWith(u"无法在文件夹"_s)) << failing.error().toStdString();
    // The folder becomes writable again, so the next job is stopped by the cancel and not by
    // permissions, and the temporary folder can be removed.
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner));

    ExaminationExportJob cancelled(june(), target);
    // One step leaves the job in Reading, so the cancel meets a job under way. Running it
    // afterwards must report Cancelled and not carry on to the file.
    EXPECT_EQ(cancelled.step(db, 1), ExaminationExportJob::State::Reading);
    cancelled.cancel();
    EXPECT_EQ(cancelled.run(db), ExaminationExportJob::State::Cancelled);

    EXPECT_EQ(fileBytes(target), QByteArray("the old workbook"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"导出.xlsx"_s});
}

// The spreadsheet library is loaded when first needed: a library that is
// missing or is not the spreadsheet writer is refused with its reason.
TEST(XlsxWriterLibrary, LoadsTheWriterAndRefusesAnythingElse)
{
    // The last two rows fail at different points: one library cannot be found, while the other
    // loads but lacks a function the writer must have.
    const struct {
        QString file;
        QString version;
        bool loads;
        QString reason;
    } cases[] = {
        {u"xlsxwriter"_s, QString::fromLatin1(LXW_SOVERSION), true, {}},
        {u"usw-no-such-library"_s, {}, false, u"usw-no-such-library"_s},
        {u"sqlite3"_s, u"0"_s, false, u"has no workbook_new_opt"_s},
    };
    for (const auto &c : cases) {
        // The table of calls is new for each case, so a function pointer from a successful load
        // cannot hide a later refusal.
        XlsxWriterCalls calls;
        QString error;
        EXPECT_EQ(loadXlsxWriter(c.file, c.version, calls, &error), c.loads) << c.file.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_EQ(calls.errorText != nullptr, c.loads) << c.file.toStdString();
    }
    ASSERT_NE(xlsxWriter(), nullptr);
    EXPECT_TRUE(QString::fromUtf8(xlsxWriter()->errorText(LXW_ERROR_CREATING_XLSX_FILE)).contains(u"xlsx"_s));
}

} // namespace
