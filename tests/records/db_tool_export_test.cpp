// uswkstn-db export run as a process: the rows the options choose, read back
// by a real reader, and the refusals (one line, status 2, nothing written).
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "ToolRun.h"
#include "TreeFixture.h"
#include "WorkbookReadBack.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// The leading :: reaches the function in ToolRun.h, which this one hides inside the namespace.
ToolRun runTool(const QStringList &args) { return ::runTool(QStringLiteral(USWKSTN_DB), args); }

class DbToolExportTest : public TreeFixture
{
protected:
    // Four examinations of the same name, chosen so that the options of the first test match just
    // the first: the second differs in sex, the third in department, and the fourth falls one
    // minute after the third, in July. The database is closed at the end because the tool refuses
    // one that is in use.
    void SetUp() override
    {
        TreeFixture::SetUp();
        for (const auto &[when, name, sex, department] :
             {std::tuple{u"2021-06-01 00:00"_s, u"张三"_s, u"男"_s, u"外科"_s},
              std::tuple{u"2021-06-15 10:00"_s, u"张三"_s, u"女"_s, u"外科"_s},
              std::tuple{u"2021-06-30 23:59"_s, u"张三"_s, u"男"_s, u"内科"_s},
              std::tuple{u"2021-07-01 00:00"_s, u"张三"_s, u"男"_s, u"外科"_s}}) {
            Examination exam = examination(when, name, sex);
            exam.department = department;
            ASSERT_TRUE(saveExamination(db, exam).ok);
        }
        db.closeAll();
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(DbToolExportTest, OptionsChooseTheRows)
{
    const QString out = dir.filePath(u"六月.xlsx"_s);
    // The dates are given in reverse and the department has a space inside it. The tool is
    // expected to put the range in order and to match 外科 all the same.
    const ToolRun run = runTool({u"export"_s, path, out, u"--from"_s, u"2021-06-30"_s, u"--to"_s, u"2021-06-01"_s,
                                 u"--department"_s, u"外 科"_s, u"--patient"_s, u"张三"_s, u"--sex"_s, u"男"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"1 examinations exported to %1\n"_s.arg(out));
    const ReadBackWorkbook book = readWorkbook(out);
    ASSERT_TRUE(book.ok) << book.problem.toStdString();
    // The heading row and the one examination that matches.
    ASSERT_EQ(book.rows.size(), 2);
    EXPECT_EQ(book.rows[0][0], u"日期"_s);
    EXPECT_EQ(book.rows[1].mid(0, 3), (QStringList{u"2021-06-01 00:00:00"_s, u"张三"_s, u"男"_s}));
}

TEST_F(DbToolExportTest, RefusalsAreOneLineWithStatusTwo)
{
    const QString existing = dir.filePath(u"旧.xlsx"_s);
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be lost");
    }
    // Taken before the first refusal and compared at the end, so output or a temporary file left
    // by one of the runs would show.
    const QStringList before = files();
    const QString out = dir.filePath(u"新.xlsx"_s);
    const QStringList range = {u"--from"_s, u"2021-06-01"_s, u"--to"_s, u"2021-06-30"_s};
    // In turn: no output or range, a range without its end, a day June does not have, a patient
    // without a sex, a sex not in the accepted form, an option without its value, an unknown
    // option, an output that exists, and a database that does not.
    const QList<QStringList> cases = {
        {u"export"_s, path},
        QStringList{u"export"_s, path, out, u"--from"_s, u"2021-06-01"_s},
        QStringList{u"export"_s, path, out, u"--from"_s, u"2021-06-31"_s, u"--to"_s, u"2021-06-01"_s},
        QStringList{u"export"_s, path, out} + range + QStringList{u"--patient"_s, u"张三"_s},
        QStringList{u"export"_s, path, out} + range + QStringList{u"--patient"_s, u"张三"_s, u"--sex"_s, u"m"_s},
        QStringList{u"export"_s, path, out} + range + QStringList{u"--department"_s},
        QStringList{u"export"_s, path, out} + range + QStringList{u"--colour"_s, u"red"_s},
        QStringList{u"export"_s, path, existing} + range,
        QStringList{u"export"_s, dir.filePath(u"无.edb"_s), out} + range,
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.exitCode, 2);
        // The single line break proves the message is one line. Standard output stays empty, so a
        // script reading it gets nothing from a refused run.
        EXPECT_TRUE(run.err.startsWith(u"uswkstn-db: "_s) && run.err.count(u'\n') == 1) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }

    RecordFile holder; // as the workstation holds its database
    ASSERT_TRUE(holder.open(path, RecordSchema::MainAlias, true));
    const ToolRun held = runTool(QStringList{u"export"_s, path, out} + range);
    // A database held by another process is refused like a wrong argument, with status 2, but the
    // message has to say that it is in use.
    EXPECT_EQ(held.exitCode, 2);
    EXPECT_TRUE(held.err.contains(u"in use"_s)) << held.err.toStdString();

    EXPECT_EQ(files(), before);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not to be lost"));
}

} // namespace
