// uswkstn-db run as a process: exit statuses, the one-line refusals, and that
// the database named is never written.
#include "GbkText.h"
#include "RecordSchema.h"
#include "TreeFixture.h"
#include "ToolRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the database tool as a separate process on a small database of three examinations and
// judges it by exit status, standard output and standard error. The fixture saves the
// examinations, closes the database and keeps a digest of its bytes, which teardown compares, so a
// command that alters its input fails even when its output is right. Refused requests end with 2,
// a file found broken or no database at all with 1, and a completed command with 0, even when a
// search finds nothing. A test that changes the database itself has to take the digest again.
ToolRun runTool(const QStringList &args) { return ::runTool(QStringLiteral(USWKSTN_DB), args); }

// A file that cannot be opened gives an empty array, not an error, so two unreadable files would
// compare equal. SetUp rules that out by asserting that the first digest is not empty.
QByteArray digestOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Hidden files are listed too, so a temporary file with a leading dot counts as left behind.
// Sorting lets two listings be compared directly.
QStringList filesIn(const QTemporaryDir &dir)
{
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Empty text fails, as does a message without its final newline; "a\nb\n" fails because it holds
// two newlines.
bool oneLine(const QString &text) { return text.endsWith(u'\n') && text.count(u'\n') == 1; }

class DbToolTest : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        // These make seven records, indexed from 0: year 2021, its June, 张三 at 2, 李四 at 3, year
        // 2020, its December, and 赵六 at 6. The item numbers and record counts in the tests below
        // depend on this layout.
        saveAll({u"2021-06-05 张三"_s, u"2021-06-07 李四"_s, u"2020-12-31 赵六"_s});
        // The tool refuses a database that is held open, and the digest must be taken from the
        // closed file.
        db.closeAll();
        digest = digestOf(path);
        ASSERT_FALSE(digest.isEmpty());
    }

    void TearDown() override
    {
        // A test may end early on a failed assertion with the database still open, so it is closed
        // here before the bytes are compared.
        db.closeAll();
        EXPECT_EQ(digestOf(path), digest) << "the database was written";
    }

    QByteArray digest;
};

TEST_F(DbToolTest, RefusalsAreOneLineWithStatusTwo)
{
    const QString existing = dir.filePath(u"旧.edb"_s);
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be lost");
    }
    const QStringList before = filesIn(dir);
    const QString missing = dir.filePath(u"无.edb"_s);
    const QString fresh = dir.filePath(u"新.edb"_s);
    // The rows cover missing and surplus arguments, sources that do not exist or are folders,
    // targets that already exist (the source itself among them), and print and search options that
    // make no valid request. Each must be refused with the same status and form of message.
    const QList<QStringList> cases = {
        {},
        {u"frob"_s, path},
        {u"check"_s},
        {u"check"_s, path, u"extra"_s},
        {u"backup"_s, path},
        {u"repair"_s, path, fresh, fresh},
        {u"check"_s, QString()},
        {u"check"_s, missing},
        {u"check"_s, dir.path()},
        {u"backup"_s, missing, fresh},
        {u"repair"_s, missing, fresh},
        {u"backup"_s, path, existing},
        {u"repair"_s, path, existing},
        {u"backup"_s, path, path},
        {u"repair"_s, path, dir.path()},
        {u"print"_s, path},
        {u"print"_s, path, u"2"_s},
        {u"print"_s, path, u"x"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s)},
        {u"print"_s, path, u"0"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s)},  // a year
        {u"print"_s, path, u"99"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s)}, // no such item
        {u"print"_s, path, u"2"_s, u"--pdf"_s, existing},
        {u"print"_s, path, u"2"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s), u"--paper"_s, u"a5"_s},
        {u"print"_s, path, u"2"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s), u"--settings"_s, missing},
        {u"print"_s, missing, u"2"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s)},
        {u"search"_s},
        {u"search"_s, path},                                             // nothing to search for
        {u"search"_s, path, u"--keyword"_s, u" "_s},                      // nothing, once spaces are removed
        {u"search"_s, path, u"--keyword"_s, u"肝囊肿"_s, u"--exclude"_s, u"肝"_s}, // overlap
        {u"search"_s, path, u"--name"_s},
        {u"search"_s, path, u"--scope"_s, u"diagnosis"_s, u"--name"_s, u"张"_s},
        {u"search"_s, missing, u"--name"_s, u"张"_s},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(oneLine(run.err)) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(u"uswkstn-db: "_s)) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    // The listing was taken after the existing file was made, so a new output, even an empty or
    // hidden one, shows up as a difference. The bytes are compared as well, since a truncated
    // target would keep its name.
    EXPECT_EQ(filesIn(dir), before);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not to be lost"));
}

TEST_F(DbToolTest, ADatabaseHeldOpenByTheWorkstationIsRefused)
{
    // This process keeps the database open while the tool runs, so even commands that would only
    // read it have to be refused.
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias, true)) << db.lastError().toStdString();
    const QStringList before = filesIn(dir);
    const QList<QStringList> cases = {
        {u"check"_s, path},
        {u"backup"_s, path, dir.filePath(u"副本.edb"_s)},
        {u"repair"_s, path, dir.filePath(u"修复.edb"_s)},
        {u"print"_s, path, u"2"_s, u"--pdf"_s, dir.filePath(u"报告.pdf"_s)},
        {u"search"_s, path, u"--name"_s, u"张"_s},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.first().toStdString());
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(oneLine(run.err)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u"in use"_s)) << run.err.toStdString();
    }
    EXPECT_EQ(filesIn(dir), before);
}

// Every record's address is "20210605", so 赵六 of 2020 holds 2021 too.
TEST_F(DbToolTest, SearchPrintsOneLinePerResultInRecordOrder)
{
    const ToolRun found = runTool({u"search"_s, path, u"--keyword"_s, u"2021"_s});
    EXPECT_EQ(found.exitCode, 0) << found.err.toStdString();
    // The first column counts the results from 1, and the second is the item's index in the tree,
    // from 0. 赵六 is therefore result 4 but item 6, and the year item has an empty sex column.
    EXPECT_EQ(found.out, u"1\t0\t\t2021年\n"
                         "2\t2\t男\t2021年\\6月\\5—张三\n"
                         "3\t3\t男\t2021年\\6月\\7—李四\n"
                         "4\t6\t男\t2020年\\12月\\31—赵六\n"_s);
    // A search without results is no failure: the status stays 0 and nothing is printed.
    const ToolRun none = runTool({u"search"_s, path, u"--name"_s, u"张三"_s, u"--examiner"_s, u"李医生"_s});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, QString());
    const ToolRun refused = runTool({u"search"_s, path, u"--keyword"_s, u"肝囊肿"_s, u"--exclude"_s, u"肝"_s});
    EXPECT_EQ(refused.err, u"uswkstn-db: 排除字与搜索内容有重叠！\n"_s);
}

TEST_F(DbToolTest, ASoundFileIsCheckedCopiedAndRebuilt)
{
    const ToolRun check = runTool({u"check"_s, path});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out, u"ok\n"_s);
    EXPECT_EQ(check.err, QString());

    const QString copy = dir.filePath(u"副本.edb"_s);
    const ToolRun backup = runTool({u"backup"_s, path, copy});
    EXPECT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    // A backup copies the year and month items too: 3 examinations and 4 such items make 7. The
    // repair below counts the same records as 3 kept and 4 skipped, yet its result passes the
    // check.
    EXPECT_EQ(backup.out, u"7 records copied to %1\n"_s.arg(copy));
    EXPECT_EQ(runTool({u"check"_s, copy}).out, u"ok\n"_s);

    const QString repaired = dir.filePath(u"修复.edb"_s);
    const ToolRun repair = runTool({u"repair"_s, path, repaired});
    EXPECT_EQ(repair.exitCode, 0) << repair.err.toStdString();
    EXPECT_EQ(repair.out, u"3 examinations kept in %1\n4 records skipped: 4 year and month items, 0 marked deleted, "
                          u"0 unreadable\n"_s.arg(repaired));
    EXPECT_EQ(runTool({u"check"_s, repaired}).out, u"ok\n"_s);
}

TEST_F(DbToolTest, ABrokenTreeFailsTheCheckAndIsRepaired)
{
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias, true));
    // Records are numbered from 1 and tree indexes from 0, so record 3 is 张三 at index 2, whose
    // parent should be the June item at index 1. The indexes end at 6, so parent 7 points past the
    // last item.
    ASSERT_TRUE(db.goTo(3));
    ASSERT_TRUE(db.write(RecordSchema::ParentIndex, 7));
    db.closeAll();
    // The test has just changed the file itself, so the digest is renewed; teardown would
    // otherwise blame the tool for the write.
    digest = digestOf(path);

    const ToolRun check = runTool({u"check"_s, path});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, u"tree: record 3: parent index 7 is not the last year or month item before it\n"_s);

    const QString repaired = dir.filePath(u"修复.edb"_s);
    const ToolRun repair = runTool({u"repair"_s, path, repaired});
    EXPECT_EQ(repair.exitCode, 0) << repair.err.toStdString();
    EXPECT_TRUE(repair.out.startsWith(u"3 examinations kept"_s)) << repair.out.toStdString();
    const ToolRun recheck = runTool({u"check"_s, repaired});
    EXPECT_EQ(recheck.exitCode, 0);
    EXPECT_EQ(recheck.out, u"ok\n"_s);
}

TEST_F(DbToolTest, AFileThatIsNoDatabaseFailsWithStatusOne)
{
    const QString text = dir.filePath(u"说明.txt"_s);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The path is acceptable and the content is not, hence status 1 and not 2. The check reports
    // its finding on standard output, while backup and repair report theirs on standard error.
    const ToolRun check = runTool({u"check"_s, text});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(oneLine(check.out)) << check.out.toStdString();
    for (const QString &command : {u"backup"_s, u"repair"_s}) {
        const ToolRun run = runTool({command, text, dir.filePath(u"出.edb"_s)});
        EXPECT_EQ(run.exitCode, 1) << command.toStdString();
        EXPECT_TRUE(oneLine(run.err)) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"出.edb"_s)));
}

} // namespace

namespace {

// Standard error and the exit status are ignored. If the program is not installed or fails early,
// the text comes back empty and the caller's search in it fails.
QString popplerOutput(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(DbToolTest, PrintWritesTheRecordsPageAsPdf)
{
    // The settings file as the workstation writes it: GB18030, CR LF.
    const QString settings = dir.filePath(u"set.dll"_s);
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(u"[set]\r\nbgdbt=第一医院超声科\r\nbgdzz=1\r\n[BZTP]\r\nbztp=不显\r\n"_s));
    }
    const QByteArray settingsBefore = digestOf(settings);
    const QString a4 = dir.filePath(u"张三.pdf"_s);
    const ToolRun printed = runTool({u"print"_s, path, u"2"_s, u"--pdf"_s, a4, u"--settings"_s, settings});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out, u"item 2 printed to %1\n"_s.arg(a4));
    EXPECT_EQ(printed.err, QString());
    // The "-" makes pdftotext write to standard output, which is what the helper collects.
    const QString text = popplerOutput(u"pdftotext"_s, {a4, u"-"_s});
    for (const QString &expected : {u"第一医院超声科"_s, u"张三"_s, u"2021年6月5日"_s, u"肝脏大小形态正常。"_s,
                                    u"1、肝胆未见明显异常。"_s, u"建议定期复查。"_s, u"李医生"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    EXPECT_TRUE(popplerOutput(u"pdfinfo"_s, {a4}).contains(u"595 x 842 pts (A4)"_s));

    // --paper overrides the settings; 16K is 197 x 271 mm.
    const QString k16 = dir.filePath(u"张三-16k.pdf"_s);
    ASSERT_EQ(runTool({u"print"_s, path, u"2"_s, u"--pdf"_s, k16, u"--settings"_s, settings, u"--paper"_s, u"16k"_s})
                  .exitCode,
              0);
    // At 72 points to the inch, 197 mm is 197 / 25.4 * 72 = 558.4 points and 271 mm is 768.2,
    // which pdfinfo shows as 558 x 768.
    EXPECT_TRUE(popplerOutput(u"pdfinfo"_s, {k16}).contains(u"558 x 768 pts"_s))
        << popplerOutput(u"pdfinfo"_s, {k16}).toStdString();
    EXPECT_EQ(digestOf(settings), settingsBefore); // printing never writes the settings
}

} // namespace
