// uswkstn-db writing on a full disk: the tool runs under a lowered file-size
// limit (SIGXFSZ ignored), where every write past the limit fails as on a
// full disk. Each command must fail with its reason and leave no file, whole
// or partial, behind.
#include "FileSizeLimit.h"
#include "GbkText.h"
#include "ToolRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>


using namespace Qt::Literals::StringLiterals;

namespace {

ToolRun runLimited(const QStringList &args, rlim_t limit)
{
    return runTool(QStringLiteral(USWKSTN_DB), args, [limit](QProcess &process) { limitFileSizeOf(process, limit); });
}

TEST(FullDiskTool, WritesThatDoNotFitFailAndLeaveNothing)
{
    QTemporaryDir data;
    const QString db = data.filePath(u"generated.edb"_s);
    const ToolRun made = runTool(QStringLiteral(USWKSTN_GENDB), {u"3000"_s, db});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    struct Case
    {
        const char *what;
        QString file;
        rlim_t limit;
        QStringList args; // the output file is appended
    };
    QTemporaryDir out;
    const Case cases[] = {
        {"export", u"全员.xlsx"_s, 64 * 1024,
         {u"export"_s, db, u"@"_s, u"--from"_s, u"2019-01-01"_s, u"--to"_s, u"2023-12-31"_s}},
        {"export, nothing free", u"全员.xlsx"_s, 0,
         {u"export"_s, db, u"@"_s, u"--from"_s, u"2019-01-01"_s, u"--to"_s, u"2023-12-31"_s}},
        {"backup", u"副本.edb"_s, 64 * 1024, {u"backup"_s, db, u"@"_s}},
        {"print", u"报告.pdf"_s, 8 * 1024, {u"print"_s, db, u"2"_s, u"--pdf"_s, u"@"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args = c.args;
        args.replace(args.indexOf(u"@"_s), out.filePath(c.file));
        const ToolRun run = runLimited(args, c.limit);
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        // The spreadsheet library may say more before the tool's own line.
        EXPECT_TRUE(run.err.contains(u"uswkstn-db: "_s)) << run.err.toStdString();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // The same command with room to write succeeds.
        const ToolRun free = runTool(QStringLiteral(USWKSTN_DB), args);
        EXPECT_EQ(free.exitCode, 0) << free.err.toStdString();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.file});
        QFile::remove(out.filePath(c.file));
    }
}

} // namespace

namespace {

// The own logo beside the settings is a FIFO: the page is printed without a
// logo instead of waiting for a writer that never comes.
TEST(SpecialFilesTool, PrintWithAFifoAsTheLogoDoesNotWait)
{
    QTemporaryDir data;
    const QString db = data.filePath(u"generated.edb"_s);
    ASSERT_EQ(runTool(QStringLiteral(USWKSTN_GENDB), {u"20"_s, db}).exitCode, 0);
    const QString settings = data.filePath(u"set.dll"_s);
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(u"[BZTP]\r\nbztp=自选\r\n"_s));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(data.filePath(u"标志图片.bmp"_s)).constData(), 0644), 0);
    const QString pdf = data.filePath(u"报告.pdf"_s);
    const ToolRun run = runTool(QStringLiteral(USWKSTN_DB), {u"print"_s, db, u"2"_s, u"--pdf"_s, pdf, u"--settings"_s, settings});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile(pdf).size() > 0);
}

} // namespace
