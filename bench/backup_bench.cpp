// What the daily backup costs the login, on the real workstation window with
// a large generated database (uswkstn-gendb):
//   - login: from the click on "确定登录" until the click has been handled
//     (database open, record tree loaded, the file's quick check started on
//     its thread, window unlocked), with today's backup due against with it
//     already made (the backup itself follows the check);
//     and from the click until the window has next repainted. Goal: the
//     medians differ by at most 50 ms.
//   - while the backup runs after the login: the longest slice (one turn of
//     the backup's timer; the last one, which ends the copy, commits and
//     syncs it and names it, apart from the others), the longest gap
//     between ticks of a 1 ms timer on the window thread, and the time from
//     the login until the backup has finished (the check included); the
//     same ticker beside it on
//     the logged-in window with no backup running.
// Each login starts a workstation of its own, as a new day's first start
// does, in folders of its own; the clock reads a fixed day. The database
// lies in a temporary folder with its backups in "备份" beside it; all is
// removed at the end. A plain timing program, QT_QPA_PLATFORM=offscreen by
// default.
//
//   backup_bench [N] [ROUNDS]   N examinations (100000), ROUNDS logins of each kind (5)
#include "BackgroundBackup.h"
#include "BackgroundCheck.h"
#include "BackupPlan.h"
#include "LoginPage.h"
#include "MainWindow.h"
#include "Workstation.h"

#include "BenchWindow.h"
#include "StallTicker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kGoalMs = 50;
using benchwindow::kToday;

// Times the events the window thread handles: each one that is not sent
// from inside another, the backup's slices among them.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool outermost = m_depth == 0;
        const qint64 begin = m_clock.isValid() ? m_clock.nsecsElapsed() : 0;
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        if (!m_clock.isValid())
            return handled;
        const qint64 end = m_clock.nsecsElapsed();
        // The repaint reaches the window from its platform window, so
        // it counts at any depth.
        if (repaintedAt < 0 && window && event->type() == QEvent::UpdateRequest
            && (receiver == window || receiver == window->windowHandle()))
            repaintedAt = end;
        if (outermost) {
            if (isBackupSlice(receiver, event))
                slices.push_back((end - begin) / 1e6);
            else
                longestOther = std::max(longestOther, (end - begin) / 1e6);
        }
        return handled;
    }

    void watch(const BackgroundBackup *b, QWidget *w, const QElapsedTimer &clock)
    {
        backup = b;
        window = w;
        m_clock = clock;
        slices.clear();
        longestOther = 0;
        repaintedAt = -1;
    }
    void stopWatching()
    {
        backup = nullptr;
        window = nullptr;
        m_clock.invalidate();
    }

    const BackgroundBackup *backup = nullptr;
    QWidget *window = nullptr;
    std::vector<double> slices; // ms
    double longestOther = 0;    // ms, any other event
    qint64 repaintedAt = -1;    // ns on the watching clock

private:
    // The backup's timer is a member of it and has no name or parent of its
    // own: it is known by lying inside the backup object.
    bool isBackupSlice(QObject *receiver, QEvent *event) const
    {
        if (!backup || event->type() != QEvent::Timer)
            return false;
        const auto *at = reinterpret_cast<const char *>(receiver);
        const auto *begin = reinterpret_cast<const char *>(backup);
        return at >= begin && at < begin + sizeof(BackgroundBackup);
    }

    int m_depth = 0;
    QElapsedTimer m_clock;
};

TimedApplication *timedApp() { return static_cast<TimedApplication *>(QCoreApplication::instance()); }

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

double median(const std::vector<double> &values) { return percentile(values, 0.5); }

using benchwindow::Folders;

struct Login {
    bool ok = false;
    double handledMs = 0;  // the click handled
    double repaintMs = -1; // the click until the window's next repaint
    bool checkRunning = false; // the file's check, which the backup follows
    std::unique_ptr<Workstation> w;
    QElapsedTimer clock; // started at the click
};

Login logInWatched(Folders &folders, const QString &database)
{
    Login login;
    login.w = benchwindow::readyToLogIn(folders, database);
    if (!login.w)
        return login;
    MainWindow *win = login.w->window();
    auto *button = win->control<QPushButton>("确定登录按钮");
    const auto *backup = login.w->login()->findChild<BackgroundBackup *>();

    login.clock.start();
    timedApp()->watch(backup, win, login.clock);
    QTest::mouseClick(button, Qt::LeftButton);
    login.handledMs = login.clock.nsecsElapsed() / 1e6;
    // The click itself is the login; what it repaints on the way does not
    // count as the window shown afterwards.
    timedApp()->longestOther = 0;
    timedApp()->repaintedAt = -1;
    // The backup follows the file's check, which starts with the login.
    const auto *check = login.w->login()->findChild<BackgroundCheck *>();
    login.checkRunning = check && check->running();

    auto *tree = win->control<QTreeWidget>("树型框1");
    login.ok = login.w->state().records.loggedIn && tree && tree->topLevelItemCount() > 0;
    return login;
}

// The longest gap between ticks of a 1 ms timer until `done` holds.
double longestGapUntil(const std::function<bool()> &done, int timeoutMs)
{
    StallTicker ticker;
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return ticker.longestMs();
}

// Until the window has repainted after the login, at most a second.
void waitForRepaint(Login &login)
{
    QElapsedTimer limit;
    limit.start();
    while (timedApp()->repaintedAt < 0 && limit.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    if (timedApp()->repaintedAt >= 0)
        login.repaintMs = timedApp()->repaintedAt / 1e6;
}

struct BackupRun {
    bool ok = false;
    double finishedMs = 0;  // from the click
    double longestGapMs = 0;
    std::vector<double> slices;
    double longestOtherMs = 0;
};

BackupRun runBackup(Login &login)
{
    BackupRun run;
    auto *backup = login.w->login()->findChild<BackgroundBackup *>();
    bool finished = false;
    const auto connection =
        QObject::connect(backup, &BackgroundBackup::finished, backup, [&](bool ok, const QString &reason) {
            finished = true;
            run.ok = ok;
            run.finishedMs = login.clock.nsecsElapsed() / 1e6;
            if (!ok)
                std::fprintf(stderr, "backup failed: %s\n", qPrintable(reason));
        });
    run.longestGapMs = longestGapUntil([&] { return finished; }, 600000);
    QObject::disconnect(connection);
    run.slices = timedApp()->slices;
    run.longestOtherMs = timedApp()->longestOther;
    return run;
}

void printTimes(const char *what, const std::vector<double> &ms)
{
    std::printf("  %-44s median %8.2f ms   min %8.2f   max %8.2f   (n=%zu)\n", what, median(ms),
                percentile(ms, 0), percentile(ms, 1), ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;

    Folders folders;
    const QString database = folders.root.filePath(u"门诊.edb"_s);
    QElapsedTimer made;
    made.start();
    QProcess gendb;
    gendb.start(QStringLiteral(USWKSTN_GENDB), {QString::number(n), database});
    if (!gendb.waitForFinished(-1) || gendb.exitCode() != 0) {
        std::fprintf(stderr, "uswkstn-gendb failed\n");
        return 1;
    }
    const QString today = folders.root.filePath(u"备份/"_s) + backupFileName(QFileInfo(database).completeBaseName(), kToday);
    std::printf("%d examinations, %.1f MB (generated in %.1f s); today %s; %d logins of each kind\n", n,
                QFileInfo(database).size() / 1e6, made.elapsed() / 1e3, qPrintable(kToday.toString(Qt::ISODate)),
                rounds);

    // The first login warms the file cache for both kinds and leaves
    // today's backup behind.
    {
        Login first = logInWatched(folders, database);
        if (!first.ok || !first.checkRunning || !runBackup(first).ok || !QFile::exists(today)) {
            std::fprintf(stderr, "the first login made no backup\n");
            return 1;
        }
        timedApp()->stopWatching();
    }

    std::vector<double> dueHandled, dueRepaint, madeHandled, madeRepaint;
    std::vector<double> finishedAfter, longestGap, longestSlice, lastSlice, allSlices, longestOther, idleGap;
    for (int round = 0; round < rounds; ++round) {
        // Today's backup made already.
        {
            Login login = logInWatched(folders, database);
            if (!login.ok || !login.checkRunning) {
                std::fprintf(stderr, "login with today's backup made failed or began no check\n");
                return 1;
            }
            waitForRepaint(login);
            timedApp()->stopWatching();
            madeHandled.push_back(login.handledMs);
            if (login.repaintMs >= 0)
                madeRepaint.push_back(login.repaintMs);
            // The same ticker with no backup: what the window thread does anyway.
            idleGap.push_back(longestGapUntil([] { return false; }, 1000));
        }
        // Today's backup due.
        if (!QFile::remove(today)) {
            std::fprintf(stderr, "cannot remove %s\n", qPrintable(today));
            return 1;
        }
        {
            Login login = logInWatched(folders, database);
            if (!login.ok || !login.checkRunning) {
                std::fprintf(stderr, "login with the backup due failed or began no check\n");
                return 1;
            }
            const BackupRun run = runBackup(login);
            // The repaint came while the backup ran.
            const qint64 repaintedAt = timedApp()->repaintedAt;
            timedApp()->stopWatching();
            if (!run.ok || !QFile::exists(today) || run.slices.empty()) {
                std::fprintf(stderr, "the backup did not finish\n");
                return 1;
            }
            dueHandled.push_back(login.handledMs);
            if (repaintedAt >= 0)
                dueRepaint.push_back(repaintedAt / 1e6);
            finishedAfter.push_back(run.finishedMs - login.handledMs);
            longestGap.push_back(run.longestGapMs);
            // The last slice also ends the copy: commits it, names it, thins
            // the folder out.
            longestSlice.push_back(percentile({run.slices.begin(), run.slices.end() - 1}, 1));
            lastSlice.push_back(run.slices.back());
            allSlices.insert(allSlices.end(), run.slices.begin(), run.slices.end() - 1);
            longestOther.push_back(run.longestOtherMs);
            std::printf("round %d: login %.1f ms (made) / %.1f ms (due); backup of %zu slices finished %.0f ms "
                        "after the login; longest slice %.2f ms, last %.2f ms; longest tick gap %.2f ms\n",
                        round + 1, madeHandled.back(), dueHandled.back(), run.slices.size(), finishedAfter.back(),
                        longestSlice.back(), lastSlice.back(), longestGap.back());
        }
    }

    std::printf("\nlogin, click until handled (open, record tree, check started, unlocked):\n");
    printTimes("today's backup made already", madeHandled);
    printTimes("today's backup due", dueHandled);
    const double added = median(dueHandled) - median(madeHandled);
    std::printf("  %-44s %+8.2f ms   (goal: at most %+.0f ms) %s\n", "added by the backup (difference of medians)",
                added, kGoalMs, added <= kGoalMs ? "met" : "NOT MET");
    std::printf("login, click until the window has repainted:\n");
    printTimes("today's backup made already", madeRepaint);
    printTimes("today's backup due", dueRepaint);
    if (!madeRepaint.empty() && !dueRepaint.empty()) {
        const double addedRepaint = median(dueRepaint) - median(madeRepaint);
        std::printf("  %-44s %+8.2f ms   (goal: at most %+.0f ms) %s\n", "added by the backup (difference of medians)",
                    addedRepaint, kGoalMs, addedRepaint <= kGoalMs ? "met" : "NOT MET");
    }
    std::printf("while the backup runs after the login:\n");
    printTimes("check and backup finished, after the login", finishedAfter);
    std::printf("  %-44s %.1f MB/s (median)\n", "copy rate", QFileInfo(today).size() / 1e3 / median(finishedAfter));
    printTimes("longest slice (256 pages) but the last", longestSlice);
    std::printf("  %-44s median %8.2f ms   p99 %8.2f ms   (n=%zu)\n", "every slice but the last", median(allSlices),
                percentile(allSlices, 0.99), allSlices.size());
    printTimes("last slice (copy ended, committed, named)", lastSlice);
    printTimes("longest gap between 1 ms ticks", longestGap);
    printTimes("longest other event meanwhile", longestOther);
    printTimes("longest tick gap, logged in, no backup (1 s)", idleGap);
    return 0;
}
