// The department overview's counting on a large database: every grouping
// over every examination, as the tool runs it (all slices at once) and as the
// window runs it (one slice per timer turn: the longest slice is how long the
// window waits at most). Beside it, the same GROUP BY in one statement on a
// plain read-only sqlite3 connection. A plain timing program.
//
//   stats_bench [N] [ROUNDS]   N examinations (100000 by default, made by
//                              uswkstn-gendb or copied from USW_BENCH_DB), 5 rounds
// Prints "@row stats_ms MEDIAN -": the median over the rounds of the slowest
// grouping, in milliseconds.
#include "GeneratedDatabase.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordStatistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// GROUP BY month over every examination in one statement: the floor.
double plainGroupBy(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QString sql = QStringLiteral("SELECT substr(\"%1\", 1, 7) AS m, count(*) FROM _records WHERE _deleted = 0 "
                                       "AND \"%2\" < 4 GROUP BY m")
                            .arg(RecordSchema::ExaminationTime, RecordSchema::ImageIndex);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    // Before the exclusive open below, which keeps every other connection out.
    std::vector<double> plain;
    for (int round = 0; round < rounds; ++round)
        plain.push_back(plainGroupBy(generated.path));
    RecordFile db;
    if (!db.open(generated.path, RecordSchema::MainAlias, true)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        return 1;
    }
    const stats::Query all{QDate(1900, 1, 1), QDate(2999, 12, 31), stats::Grouping::Month};
    double slowest = 0;
    for (stats::Grouping by : stats::groupings()) {
        std::vector<double> whole, longestSlice;
        qint64 examinations = 0;
        for (int round = 0; round < rounds; ++round) {
            stats::Run run({all.from, all.to, by});
            QElapsedTimer timer;
            timer.start();
            double longest = 0;
            stats::Run::State state = stats::Run::State::More;
            while (state == stats::Run::State::More) {
                const qint64 before = timer.nsecsElapsed();
                state = run.step(db, 5000); // the window's slice
                longest = std::max(longest, (timer.nsecsElapsed() - before) / 1e6);
            }
            whole.push_back(timer.nsecsElapsed() / 1e6);
            longestSlice.push_back(longest);
            if (state != stats::Run::State::Done) {
                std::fprintf(stderr, "count failed: %s\n", qPrintable(run.error()));
                return 1;
            }
            examinations = run.table().examinations;
        }
        slowest = std::max(slowest, median(whole));
        std::printf("%-10s %lld examinations grouped in %.1f ms (median of %d); longest slice of 5000 records %.1f ms\n",
                    qPrintable(stats::groupingName(by)), static_cast<long long>(examinations), median(whole), rounds,
                    median(longestSlice));
    }
    std::printf("plain sqlite3 GROUP BY month in one statement: %.1f ms (median of %d)\n", median(plain), rounds);
    std::printf("slowest grouping: %.1f ms (goal under 200)\n", slowest);
    std::printf("@row stats_ms %.1f -\n", slowest);
    return 0;
}
