// The records tab's search on a generated database (default 100000
// examinations): the whole search and the first slice the window shows,
// against SQLite's own LIKE over the same fields on a plain connection, and
// against the same search reading the records' fields instead of the search
// table.
//
//   search_bench [EXAMINATIONS] [RUNS]
#include "GeneratedDatabase.h"
#include "RecordSchema.h"
#include "RecordSearch.h"
#include "SearchTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using search::Query;
using search::Scope;

namespace {

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same question asked of SQLite alone: LIKE over the text fields, the
// numbers and the stored time (LIKE ignores ASCII case, as the keyword does).
double likeScan(sqlite3 *db, const QString &where, const QString &word, int runs, int &rows)
{
    const QString sql = u"SELECT _recno FROM _records WHERE "_s + where;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare16_v2(db, sql.utf16(), -1, &stmt, nullptr);
    const QString pattern = u'%' + word + u'%';
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        rows = 0;
        const int params = sqlite3_bind_parameter_count(stmt);
        for (int p = 1; p <= params; ++p)
            sqlite3_bind_text16(stmt, p, pattern.utf16(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(stmt);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(stmt);
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    const GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    const QString &path = generated.path;

    const QString allFields = u"\"项目名称\" LIKE ?1 OR \"姓名\" LIKE ?1 OR CAST(ifnull(\"性别\",0) AS TEXT) LIKE ?1 OR "
                              "CAST(ifnull(\"年龄单位\",0) AS TEXT) LIKE ?1 OR \"年龄\" LIKE ?1 OR "
                              "CAST(ifnull(\"地址标识\",0) AS TEXT) LIKE ?1 OR \"地址\" LIKE ?1 OR \"送检科室\" LIKE ?1 OR "
                              "\"描述\" LIKE ?1 OR \"诊断\" LIKE ?1 OR \"备注\" LIKE ?1 OR \"送检医师\" LIKE ?1 OR "
                              "\"检查医师\" LIKE ?1 OR \"时间\" LIKE ?1"_s;
    struct Case {
        const char *what;
        Query query;
        QString likeWhere;
        QString likeWord;
    };
    const Case cases[] = {
        {"keyword 结石, all items", {{}, {}, {}, u"结石"_s}, allFields, u"结石"_s},
        {"keyword 肝, all items", {{}, {}, {}, u"肝"_s}, allFields, u"肝"_s},
        {"keyword 胆囊结石, all items", {{}, {}, {}, u"胆囊结石"_s}, allFields, u"胆囊结石"_s},
        {"keyword 2021, all items", {{}, {}, {}, u"2021"_s}, allFields, u"2021"_s},
        {"keyword cdfi, all items", {{}, {}, {}, u"cdfi"_s}, allFields, u"cdfi"_s},
        {"keyword 结石 in the conclusion", {{}, {}, {}, u"结石"_s, {}, Scope::Conclusion}, u"\"诊断\" LIKE ?1"_s, u"结石"_s},
        {"exclusion 结石, all items", {{}, {}, {}, {}, u"结石"_s}, u"NOT ifnull("_s + allFields + u", 0)"_s, u"结石"_s},
        {"name 张", {u"张"_s}, u"\"姓名\" LIKE ?1"_s, u"张"_s},
        {"name 张伟", {u"张伟"_s}, u"\"姓名\" LIKE ?1"_s, u"张伟"_s},
    };

    // The baseline first: the workstation holds its file exclusively.
    std::vector<double> baseline;
    std::vector<int> baselineRows;
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const Case &c : cases) {
            int rows = 0;
            baseline.push_back(likeScan(db, c.likeWhere, c.likeWord, runs, rows));
            baselineRows.push_back(rows);
        }
        sqlite3_close(db);
    }

    RecordFile db;
    if (!db.open(path, RecordSchema::MainAlias, true)) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    QString error;
    if (!search::ensureSearchTable(db, &error)) {
        std::fprintf(stderr, "no search table: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%d examinations in %d records, median of %d runs\n\n", generated.examinations, db.recordCount(), runs);
    std::printf("%-34s %9s %10s %8s %9s %11s %9s %11s\n", "search", "results", "search ms", "CPU ms", "first ms",
                "LIKE rows", "LIKE ms", "records ms");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        std::vector<double> whole, first, cpu, fromRecords;
        qsizetype results = 0;
        // Runs alternate between the search as the window makes it and the
        // same search reading the records' own fields, so that both meet the
        // same machine.
        for (int r = 0; r < runs; ++r) {
            for (const auto source : {search::Search::Source::Best, search::Search::Source::Records}) {
                QElapsedTimer t;
                t.start();
                const double cpuStart = cpuMs();
                QList<search::Result> found;
                search::Search walk(db, c.query, source);
                // The window's slices: 2000 records, then the window draws.
                bool more = true;
                double firstShown = -1;
                while (more) {
                    more = walk.step(2000, found);
                    if (firstShown < 0 && (!found.isEmpty() || !more))
                        firstShown = t.nsecsElapsed() / 1e6;
                }
                if (source == search::Search::Source::Records) {
                    fromRecords.push_back(t.nsecsElapsed() / 1e6);
                    continue;
                }
                whole.push_back(t.nsecsElapsed() / 1e6);
                cpu.push_back(cpuMs() - cpuStart);
                first.push_back(firstShown);
                results = found.size();
            }
        }
        std::printf("%-34s %9lld %10.1f %8.1f %9.2f %11d %9.1f %11.1f\n", c.what, (long long)results, median(whole),
                    median(cpu), median(first), baselineRows[i], baseline[i], median(fromRecords));
    }
    return 0;
}
