#pragma once
// The real workstation window logged in to a database, for the benchmarks
// that time what the doctor does on it: folders new for each start, a fixed
// day, dialogs answered without a window, and the time until the main
// window next repaints.
#include "MainWindow.h"
#include "Workstation.h"
#include "WorkstationFont.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace benchwindow {

using namespace Qt::Literals::StringLiterals;

inline const QDate kToday(2024, 6, 3);

// Notes when the main window next repaints. Uses the application font the
// workstation's own main() sets: it decides the glyphs loaded and painted.
class TimedApplication : public QApplication {
public:
    TimedApplication(int &argc, char **argv)
        : QApplication(argc, argv)
    {
        useWorkstationFont();
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool handled = QApplication::notify(receiver, event);
        if (window && repaintedAt < 0 && event->type() == QEvent::UpdateRequest
            && (receiver == window || receiver == window->windowHandle()))
            repaintedAt = clock.nsecsElapsed();
        return handled;
    }

    QWidget *window = nullptr;
    QElapsedTimer clock;
    qint64 repaintedAt = -1;
};

inline TimedApplication *timedApp() { return static_cast<TimedApplication *>(QCoreApplication::instance()); }

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}
inline double median(const std::vector<double> &values) { return percentile(values, 0.5); }

inline void printTimes(const char *what, const std::vector<double> &ms)
{
    std::printf("  %-52s median %8.2f ms   min %8.2f   max %8.2f   (n=%zu)\n", what, median(ms),
                percentile(ms, 0), percentile(ms, 1), ms.size());
}

struct Folders {
    QTemporaryDir root;
    int starts = 0;
    bool answerYes = false; // what every question is answered

    StartupEnvironment next()
    {
        StartupEnvironment e;
        const QString base = root.filePath(u"start%1"_s.arg(++starts));
        e.programDir = base + u"/p"_s;
        e.tempDir = base + u"/t"_s;
        e.desktopDir = base + u"/d"_s;
        for (const QString &d : {e.programDir, e.tempDir, e.desktopDir})
            QDir().mkpath(d);
        e.executablePath = e.programDir + u"/uswkstn"_s;
        e.now = [] { return QDateTime(kToday, QTime(10, 0)); };
        e.inform = [](QWidget *, const QString &) {};
        e.dialogs.inform = [](QWidget *, const QString &title, const QString &text) {
            std::fprintf(stderr, "message: %s | %s\n", qPrintable(title), qPrintable(text));
        };
        e.dialogs.askYesNo = [this](QWidget *, const QString &, const QString &) { return answerYes; };
        e.dialogs.chooseDatabase = [](QWidget *, const QString &, bool) { return QString(); };
        return e;
    }
};

// Until the window has repainted (at most a second); the time since the clock started.
inline double waitForRepaint()
{
    QElapsedTimer limit;
    limit.start();
    while (timedApp()->repaintedAt < 0 && limit.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return timedApp()->repaintedAt < 0 ? -1 : timedApp()->repaintedAt / 1e6;
}

struct Login {
    bool ok = false;
    double handledMs = 0;
    double shownMs = -1;
    std::unique_ptr<Workstation> w;
};

// A workstation started in new folders with `database` typed in and the
// start-up's own painting and timers over: the login button is next. Null
// when it did not start.
inline std::unique_ptr<Workstation> readyToLogIn(Folders &folders, const QString &database)
{
    auto w = std::make_unique<Workstation>(folders.next());
    if (!w->start()) {
        std::fprintf(stderr, "the workstation did not start\n");
        return nullptr;
    }
    w->window()->activateWindow();
    w->window()->control<QLineEdit>("数据库编辑框")->setText(database);
    QTest::qWait(300);
    return w;
}

inline Login logIn(Folders &folders, const QString &database)
{
    Login login;
    login.w = readyToLogIn(folders, database);
    if (!login.w)
        return login;
    MainWindow *win = login.w->window();
    auto *button = win->control<QPushButton>("确定登录按钮");
    timedApp()->window = win;
    timedApp()->clock.start();
    QTest::mouseClick(button, Qt::LeftButton);
    login.handledMs = timedApp()->clock.nsecsElapsed() / 1e6;
    timedApp()->repaintedAt = -1;
    login.shownMs = waitForRepaint();
    timedApp()->window = nullptr;
    auto *tree = win->control<QTreeWidget>("树型框1");
    login.ok = login.w->state().records.loggedIn && tree && tree->topLevelItemCount() > 0;
    return login;
}

} // namespace benchwindow
