// Deleting from a large database as the records tab does it: the tree
// menu's "删除此项", "删除此月全部记录" or "删除此年全部记录" answered Yes, on the
// real workstation window (headless), from the menu command until it is
// handled (records removed, later records renumbered, one transaction, the
// tree updated, the next item shown) and the window has repainted; the same
// delete through the record engine alone (deleteSubtree); and, as the
// baseline, bare SQL on a plain connection doing the same removal and
// renumbering: the run's pictures and rows deleted and one UPDATE giving
// every later record its new record number, item index and parent index, in
// one transaction. Each delete runs on a fresh copy of the same generated
// database (USW_BENCH_DB, or made by uswkstn-gendb).
// Results end with "@row" lines for bench/run_all.sh.
//
//   delete_bench [N] [ROUNDS]     N examinations (100000), ROUNDS of each (3)
#include "BenchWindow.h"
#include "GeneratedDatabase.h"

#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "SubtreeDelete.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace benchwindow;

struct Case {
    Case(const char *what, const char *key, const char *command) : name(what), row(key), action(command) {}
    const char *name;
    const char *row; // the @row key
    const char *action;
    int index = -1;  // item index, found in the generated file
    int last = -1;   // the subtree's last item index
    int parent = -1;
    std::vector<double> window, engine, bare;
};

// Where each case lies, read from the file once: item index, the end of its
// subtree and its parent, by walking the tree's fields.
bool locate(const QString &path, std::vector<Case> &cases)
{
    struct Item { int parent; };
    std::vector<Item> items;
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "SELECT \"父项索引\" FROM _records ORDER BY _rid", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        items.push_back({sqlite3_column_int(stmt, 0)});
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const int n = int(items.size());
    auto level = [&](int i) { return items[i].parent < 0 ? 0 : items[items[i].parent].parent < 0 ? 1 : 2; };
    auto lastOf = [&](int i) {
        int j = i + 1;
        while (j < n && level(j) > level(i))
            ++j;
        return j - 1;
    };
    int firstExam = -1, lastExam = -1, firstMonth = -1;
    for (int i = 0; i < n; ++i) {
        if (level(i) == 2) {
            if (firstExam < 0)
                firstExam = i;
            lastExam = i;
        } else if (level(i) == 1 && firstMonth < 0) {
            firstMonth = i;
        }
    }
    // An examination in the middle of the file.
    int middle = n / 2;
    while (middle < n && level(middle) != 2)
        ++middle;
    const int found[] = {firstExam, middle, lastExam, firstMonth, 0};
    for (size_t c = 0; c < cases.size(); ++c) {
        cases[c].index = found[c];
        cases[c].last = lastOf(found[c]);
        cases[c].parent = items[found[c]].parent;
    }
    return firstExam > 0 && middle < n;
}

bool copyOf(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The baseline: the same removal and renumbering as bare SQL.
double bareDelete(const QString &path, const Case &c)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return -1;
    // The run's row ids (rows stand in record order).
    auto value = [db](const std::string &sql) {
        sqlite3_stmt *s = nullptr;
        qint64 v = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    };
    const qint64 firstRow = value("SELECT _rid FROM _records WHERE _recno = " + std::to_string(c.index + 1));
    const qint64 lastRow = value("SELECT _rid FROM _records WHERE _recno = " + std::to_string(c.last + 1));
    std::vector<std::string> bytesTables;
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '\\_bytes\\_%' ESCAPE '\\'",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            bytesTables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    const int k = c.last - c.index + 1;
    const std::string range = " BETWEEN " + std::to_string(firstRow) + " AND " + std::to_string(lastRow);
    std::string sql = "BEGIN;";
    for (const std::string &t : bytesTables)
        sql += "DELETE FROM \"" + t + "\" WHERE rid" + range + ";";
    sql += "DELETE FROM _records WHERE _rid" + range + ";";
    sql += "UPDATE _records SET _recno = _recno - " + std::to_string(k) + ", \"项目索引\" = \"项目索引\" - " +
           std::to_string(k) + ", \"父项索引\" = CASE WHEN \"父项索引\" > " + std::to_string(c.parent) +
           " THEN \"父项索引\" - " + std::to_string(k) + " ELSE \"父项索引\" END WHERE _rid > " +
           std::to_string(lastRow) + ";COMMIT;";
    QElapsedTimer t;
    t.start();
    const bool ok = firstRow > 0 && lastRow > 0 && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ok)
        std::fprintf(stderr, "bare delete failed: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok ? ms : -1;
}

double engineDelete(const QString &path, const Case &c)
{
    RecordFile db;
    if (!db.open(path, RecordSchema::MainAlias, true))
        return -1;
    QElapsedTimer t;
    t.start();
    const DeleteResult result = deleteSubtree(db, c.index);
    const double ms = t.nsecsElapsed() / 1e6;
    if (!result.ok)
        std::fprintf(stderr, "engine delete failed: %s\n", qPrintable(result.error));
    return result.ok ? ms : -1;
}

double windowDelete(Folders &folders, const QString &path, const Case &c)
{
    Login login = logIn(folders, path);
    if (!login.ok)
        return -1;
    QTest::qWait(2500); // the file's check after login is over
    MainWindow *win = login.w->window();
    auto *tree = win->control<QTreeWidget>("树型框1");
    const int before = login.w->records().recordCount();
    login.w->recordsPage()->select(c.index);
    auto *action = win->findChild<QAction *>(QString::fromUtf8(c.action));
    if (!action)
        return -1;
    QTest::qWait(50);
    timedApp()->window = win;
    timedApp()->repaintedAt = -1;
    timedApp()->clock.start();
    action->trigger();
    const double handled = timedApp()->clock.nsecsElapsed() / 1e6;
    const double shown = waitForRepaint();
    timedApp()->window = nullptr;
    const int after = login.w->records().recordCount();
    if (after != before - (c.last - c.index + 1) || !tree) {
        std::fprintf(stderr, "the window deleted %d records, not %d\n", before - after, c.last - c.index + 1);
        return -1;
    }
    return shown < 0 ? handled : shown;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    std::vector<Case> cases{
        {"the oldest examination", "delete_oldest_ms", "删除此项"},
        {"an examination in the middle", "delete_middle_ms", "删除此项"},
        {"the newest examination", "delete_newest_ms", "删除此项"},
        {"the first month", "delete_month_ms", "删除此月全部记录"},
        {"the first year", "delete_year_ms", "删除此年全部记录"},
    };
    if (!locate(generated.path, cases)) {
        std::fprintf(stderr, "cannot read the tree of the generated file\n");
        return 1;
    }
    std::printf("%d examinations, %.1f MB; %d rounds\n", generated.examinations,
                QFileInfo(generated.path).size() / 1e6, rounds);
    Folders folders;
    folders.answerYes = true;
    const QString work = generated.dir.filePath(u"work.edb"_s);
    for (int round = 0; round < rounds; ++round) {
        for (Case &c : cases) {
            if (!copyOf(generated.path, work))
                return 1;
            c.bare.push_back(bareDelete(work, c));
            if (!copyOf(generated.path, work))
                return 1;
            c.engine.push_back(engineDelete(work, c));
            if (!copyOf(generated.path, work))
                return 1;
            c.window.push_back(windowDelete(folders, work, c));
            std::printf("round %d, %s (items %d..%d): window %.0f ms, engine %.0f ms, bare SQL %.0f ms\n",
                        round + 1, c.name, c.index, c.last, c.window.back(), c.engine.back(), c.bare.back());
        }
    }
    std::printf("\n");
    for (const Case &c : cases) {
        std::printf("%s (%d records):\n", c.name, c.last - c.index + 1);
        printTimes("window: command until repainted", c.window);
        printTimes("engine: deleteSubtree", c.engine);
        printTimes("baseline: bare SQL", c.bare);
    }
    for (const Case &c : cases)
        std::printf("@row %s %.1f %.1f\n", c.row, median(c.window), median(c.bare));
    return 0;
}
