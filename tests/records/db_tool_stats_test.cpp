// uswkstn-db stats: the overview table as TSV, the same as the library counts.
#include "RecordSchema.h"
#include "RecordStatistics.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

// Generates a database with one tool, runs the stats command on it as a separate process, and
// compares the printed table with what the library counts from the same file. This is repeated for
// each grouping the library offers, with the database opened here only after the tool has exited.
// Bad requests are judged by exit status 2, empty standard output and a single line of error.
TEST(DbToolStats, PrintsTheOverviewTableForEachGrouping)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"generated.edb"_s);
    const ToolRun made = runTool(QStringLiteral(USWKSTN_GENDB), {u"600"_s, path});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    for (stats::Grouping by : stats::groupings()) {
        SCOPED_TRACE(stats::groupingName(by).toStdString());
        // The range is given newest day first, while the library call below gets it in order.
        // Equal tables show that the tool accepts the ends either way round.
        const ToolRun run = runTool(QStringLiteral(USWKSTN_DB), {u"stats"_s, path, u"--from"_s, u"2022-12-31"_s,
                                                                 u"--to"_s, u"2021-02-01"_s, u"--by"_s,
                                                                 stats::groupingName(by)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        RecordFile db;
        ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
        const auto table = stats::count(db, {QDate(2021, 2, 1), QDate(2022, 12, 31), by});
        ASSERT_TRUE(table);
        EXPECT_EQ(run.out, stats::toTsv(*table));
        EXPECT_TRUE(run.out.startsWith(stats::keyHeading(by) + u'\t')) << run.out.toStdString();
    }
}

TEST(DbToolStats, RefusesABadRequestWithExitTwo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"generated.edb"_s);
    ASSERT_EQ(runTool(QStringLiteral(USWKSTN_GENDB), {u"20"_s, path}).exitCode, 0);
    // Each request fails for its own reason: week is no grouping, month 13 is no date, the third
    // gives no range, and the last names a file that was never created.
    const QStringList bad[] = {
        {u"stats"_s, path, u"--from"_s, u"2021-01-01"_s, u"--to"_s, u"2021-12-31"_s, u"--by"_s, u"week"_s},
        {u"stats"_s, path, u"--from"_s, u"2021-13-01"_s, u"--to"_s, u"2021-12-31"_s, u"--by"_s, u"month"_s},
        {u"stats"_s, path, u"--by"_s, u"month"_s},
        {u"stats"_s, dir.filePath(u"missing.edb"_s), u"--from"_s, u"2021-01-01"_s, u"--to"_s, u"2021-12-31"_s,
         u"--by"_s, u"month"_s},
    };
    for (const QStringList &args : bad) {
        const ToolRun run = runTool(QStringLiteral(USWKSTN_DB), args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
}
