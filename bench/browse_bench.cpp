// Browsing a large database on the real workstation window (headless):
//   - the record tree shown after login: from the click on "确定登录" until
//     the click is handled and the window has repainted, with the file in the
//     page cache (warm) and after its pages were dropped from it (cold);
//     baselines in the same run: SQLite's C API reading the tree's fields of
//     every record in record order into memory (warm), and the sqlite3 shell
//     reading the same fields from a dropped file (cold);
//   - the peak memory (VmHWM) of a workstation process that logged in and
//     shows the tree, measured in a child process of its own;
//   - opening a month for the first time with the Right key (its examination
//     items made, the expansion stored, laid out and painted), three months
//     of every year;
//   - a mouse click on an examination until the record view has shown it
//     (click handled and the window repainted), over examinations spread
//     across the tree;
//   - expanding a year (the expansion stored, the year's months laid out and
//     painted).
// The database is made by uswkstn-gendb, or copied from USW_BENCH_DB when
// that names one made before (bench/run_all.sh keeps one under build/).
// Results end with "@row" lines for bench/run_all.sh.
//
//   browse_bench [N] [ROUNDS]     N examinations (100000), ROUNDS of each (7)
//   browse_bench --memory DB      (child) one login, prints "peak-kib K"
#include "BenchWindow.h"
#include "GeneratedDatabase.h"

#include "MainWindow.h"
#include "PageTabs.h"
#include "RecordsPage.h"
#include "Workstation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace benchwindow;

// The tree's fields, as the workstation reads them.
const char *const kTreeSql = "SELECT _rid, _recno, \"父项索引\", \"项目名称\", \"图片索引\", \"选中图片索引\" "
                             "FROM _records ORDER BY _rid";

// Drops the file's pages from the page cache, as after a restart of the machine.
bool dropFromCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    ::fdatasync(fd);
    const bool ok = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

// The baseline of the warm tree: every record's tree fields into memory.
double readTreeWithCApi(const QString &path, int &rows)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    rows = 0;
    struct Row { qint64 parent, icon, selected; std::u16string name; };
    std::vector<Row> tree;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, kTreeSql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto *name = static_cast<const char16_t *>(sqlite3_column_text16(stmt, 3));
            tree.push_back({sqlite3_column_int64(stmt, 2), sqlite3_column_int64(stmt, 4),
                            sqlite3_column_int64(stmt, 5),
                            name ? std::u16string(name, size_t(sqlite3_column_bytes16(stmt, 3) / 2)) : std::u16string()});
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    rows = int(tree.size());
    return t.nsecsElapsed() / 1e6;
}

// The baseline of the cold tree: the sqlite3 shell reading the same fields.
double readTreeWithShell(const QString &path)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    shell.start(u"sqlite3"_s, {u"-readonly"_s, path, QString::fromUtf8(kTreeSql)});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// The tab page holding `widget`, made current.
void showPageOf(QWidget *widget)
{
    for (QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto *tabs = qobject_cast<PageTabs *>(w->parentWidget())) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->page(i) == w)
                    tabs->setCurrentIndex(i);
            }
            return;
        }
    }
}

// VmRSS or VmHWM of this process, KiB.
long long memoryKiB(const char *which)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(which))
            return line.mid(qstrlen(which)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// After a short pause for what came before: `input` timed until handled and
// until the window has repainted.
void timeUntilRepainted(const std::function<void()> &input, std::vector<double> &handled, std::vector<double> &shown)
{
    QTest::qWait(20);
    timedApp()->clock.start();
    timedApp()->repaintedAt = -1;
    input();
    handled.push_back(timedApp()->clock.nsecsElapsed() / 1e6);
    const double repainted = waitForRepaint();
    shown.push_back(repainted < 0 ? handled.back() : repainted);
}

int memoryChild(int argc, char **argv)
{
    TimedApplication app(argc, argv);
    Folders folders;
    const std::unique_ptr<Workstation> w = readyToLogIn(folders, QString::fromLocal8Bit(argv[2]));
    if (!w)
        return 1;
    const long long started = memoryKiB("VmRSS:");
    QTest::mouseClick(w->window()->control<QPushButton>("确定登录按钮"), Qt::LeftButton);
    if (!w->state().records.loggedIn)
        return 1;
    QTest::qWait(200);
    std::printf("peak-kib %lld\nstarted-kib %lld\nshown-kib %lld\n", memoryKiB("VmHWM:"), started,
                memoryKiB("VmRSS:"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--memory")
        return memoryChild(argc, argv);

    TimedApplication app(argc, argv);
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 7;
    GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    const QString database = generated.path;
    std::printf("%d examinations, %.1f MB; %d rounds\n", generated.examinations, QFileInfo(database).size() / 1e6,
                rounds);

    Folders folders;
    // The first login makes what a file gets once (its search table) and
    // warms the cache; later logins find today's backup made.
    {
        Login first = logIn(folders, database);
        if (!first.ok)
            return 1;
        QTest::qWait(3000);
    }

    std::vector<double> apiMs, warmHandled, warmShown, shellMs, coldHandled, coldShown;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        apiMs.push_back(readTreeWithCApi(database, rows));
        Login warm = logIn(folders, database);
        if (!warm.ok)
            return 1;
        warmHandled.push_back(warm.handledMs);
        warmShown.push_back(warm.shownMs);
        warm.w.reset();

        if (!dropFromCache(database)) {
            std::fprintf(stderr, "cannot drop the file from the page cache\n");
            return 1;
        }
        shellMs.push_back(readTreeWithShell(database));
        dropFromCache(database);
        Login cold = logIn(folders, database);
        if (!cold.ok)
            return 1;
        coldHandled.push_back(cold.handledMs);
        coldShown.push_back(cold.shownMs);
        std::printf("round %d: warm %.0f ms (C API %.0f ms), cold %.0f ms (shell %.0f ms)\n", round + 1,
                    warmShown.back(), apiMs.back(), coldShown.back(), shellMs.back());
    }

    // Peak memory in a process of its own.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--memory"_s, database});
    child.waitForFinished(-1);
    double peakMiB = -1, startedMiB = -1, shownMiB = -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        const double mib = words.value(1).toLongLong() / 1024.0;
        if (words[0] == "peak-kib")
            peakMiB = mib;
        else if (words[0] == "started-kib")
            startedMiB = mib;
        else if (words[0] == "shown-kib")
            shownMiB = mib;
    }

    // Clicks and a year's expansion on one logged-in window.
    Login login = logIn(folders, database);
    if (!login.ok)
        return 1;
    MainWindow *win = login.w->window();
    auto *tree = win->control<QTreeWidget>("树型框1");
    showPageOf(tree);
    tree->setFocus();
    QTest::qWait(3000); // the file's check after login is over
    if (!tree->isVisible())
        std::fprintf(stderr, "the record tree is not shown\n");
    // Three months of every year opened with the Right key, as the doctor
    // does: the first opening makes the month's examination items.
    std::vector<QTreeWidgetItem *> examinations;
    std::vector<double> monthHandled, monthShown;
    timedApp()->window = win;
    const int years = tree->topLevelItemCount();
    for (int y = 0; y < years; ++y) {
        QTreeWidgetItem *year = tree->topLevelItem(y);
        year->setExpanded(true);
        for (int m : {0, year->childCount() / 2, year->childCount() - 1}) {
            QTreeWidgetItem *month = year->child(m);
            if (!month || month->isExpanded())
                continue;
            tree->setCurrentItem(month);
            tree->scrollToItem(month);
            timeUntilRepainted([tree] { QTest::keyClick(tree, Qt::Key_Right); }, monthHandled, monthShown);
            if (month->childCount() > 0)
                examinations.push_back(month->child(month->childCount() / 2));
            else
                std::fprintf(stderr, "the month did not open\n");
        }
    }
    std::vector<double> clickHandled, clickShown;
    for (int round = 0; round < rounds; ++round) {
        for (QTreeWidgetItem *item : examinations) {
            tree->scrollToItem(item);
            const QPoint at = tree->visualItemRect(item).center();
            timeUntilRepainted([tree, at] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at); },
                               clickHandled, clickShown);
            if (tree->currentItem() != item)
                std::fprintf(stderr, "the click did not select the item\n");
        }
    }
    // Years: collapse every one, then expand each with the key.
    std::vector<double> expandHandled, expandShown;
    for (int round = 0; round < rounds; ++round) {
        for (int y = 0; y < years; ++y) {
            QTreeWidgetItem *year = tree->topLevelItem(y);
            tree->setCurrentItem(year);
            year->setExpanded(false);
            tree->scrollToItem(year);
            timeUntilRepainted([tree] { QTest::keyClick(tree, Qt::Key_Right); }, expandHandled, expandShown);
            if (!year->isExpanded())
                std::fprintf(stderr, "the year did not open\n");
        }
    }
    timedApp()->window = nullptr;

    std::printf("\nrecord tree after login (%d records):\n", rows);
    printTimes("warm: click handled", warmHandled);
    printTimes("warm: window repainted", warmShown);
    printTimes("baseline: C API reads the tree fields", apiMs);
    printTimes("cold: click handled", coldHandled);
    printTimes("cold: window repainted", coldShown);
    printTimes("baseline: sqlite3 shell, same fields, cold", shellMs);
    std::printf("  %-52s %8.1f MiB\n", "peak memory, logged in, tree shown", peakMiB);
    std::printf("  %-52s %8.1f MiB\n", "resident before the login", startedMiB);
    std::printf("  %-52s %8.1f MiB\n", "resident with the tree shown", shownMiB);
    std::printf("click on an examination (%zu places):\n", examinations.size());
    printTimes("click handled", clickHandled);
    printTimes("window repainted", clickShown);
    std::printf("opening a month for the first time (%zu months):\n", monthShown.size());
    printTimes("key handled", monthHandled);
    printTimes("window repainted", monthShown);
    std::printf("expanding a year (%d years):\n", years);
    printTimes("key handled", expandHandled);
    printTimes("window repainted", expandShown);

    std::printf("@row tree_warm_ms %.1f %.1f\n", median(warmShown), median(apiMs));
    std::printf("@row tree_cold_ms %.1f %.1f\n", median(coldShown), median(shellMs));
    std::printf("@row tree_peak_mib %.1f -\n", peakMiB);
    std::printf("@row click_view_ms %.1f -\n", median(clickShown));
    std::printf("@row expand_year_ms %.1f -\n", median(expandShown));
    std::printf("@row open_month_ms %.1f -\n", median(monthShown));
    return 0;
}
