// Capture speed on the real workstation window with a full HD virtual
// source (lavfi testsrc2 1920 x 1080 at 30 frames per second):
//   - F4 to picture: from the key press to the picture file written and
//     listed (goal: median at most 66 ms);
//   - preview interval: time between live pictures reaching the video area
//     (goal: the source's 33.3 ms);
//   - window stall: the longest time the window thread does not get round
//     to a 1 ms timer while 50 pictures are captured in a row (goal: at most
//     16 ms), pressing back to back and pressing every 50 ms, next to the
//     same measure with the video alone (the baseline: what the machine and
//     the live video alone cost the window thread in the same run).
// A plain timing program: QT_QPA_PLATFORM=offscreen by default, files in a
// temporary folder removed at the end. Run with bench/run_imaging_bench.sh.
// Ends with "@row" lines for bench/run_all.sh.
#include "CaptureDevice.h"
#include "Imaging.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "Workstation.h"
#include "WorkstationFont.h"

#include "StallTicker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace {

const char *const kSource = "lavfi:testsrc2=size=1920x1080:rate=30";
constexpr double kSourceIntervalMs = 1000.0 / 30;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

void printTimes(const char *what, const std::vector<double> &ms, const char *goal)
{
    std::printf("%-34s n=%-4zu median %7.2f ms   p90 %7.2f ms   max %7.2f ms   (%s)\n", what, ms.size(),
                percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 1.0), goal);
}

// Longest gap between ticks of a 1 ms timer while `work` runs to its end.
double longestStall(const std::function<void(std::function<void()> done)> &work)
{
    StallTicker ticker;
    bool finished = false;
    work([&] { finished = true; });
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return ticker.longestMs();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useWorkstationFont(); // as the workstation's main() does

    QTemporaryDir root;
    StartupEnvironment env;
    env.programDir = root.filePath(QStringLiteral("p"));
    env.tempDir = root.filePath(QStringLiteral("t"));
    env.desktopDir = root.filePath(QStringLiteral("d"));
    for (const QString &d : {env.programDir, env.tempDir, env.desktopDir})
        QDir().mkpath(d);
    env.executablePath = env.programDir + QStringLiteral("/uswkstn");
    env.inform = [](QWidget *, const QString &) {};
    env.dialogs.inform = [](QWidget *, const QString &, const QString &) {};
    IniFile(env.programDir + QStringLiteral("/set.dll"))
        .writeValue(QStringLiteral("set"), QStringLiteral("spsb"), QString::fromUtf8(kSource));

    Workstation w(env);
    if (!w.start()) {
        std::fprintf(stderr, "the workstation did not start\n");
        return 1;
    }
    w.state().records.loggedIn = true;
    w.window()->unlock();
    w.window()->activateWindow();
    imaging::Imaging *imaging = w.imaging();
    if (!QTest::qWaitFor([&] { return imaging->videoRunning(); }, 20000)) {
        std::fprintf(stderr, "no video from %s\n", kSource);
        return 1;
    }
    auto *list = w.window()->control<QListWidget>("截图超级列表框");
    std::printf("source %s, capture-card mode, whole region: pictures of %d x %d\n", kSource,
                imaging->geometry().cut.width(), imaging->geometry().cut.height());

    // Preview: arrivals at the video area over 5 seconds (this connection
    // runs after the one that shows the picture).
    std::vector<double> intervals;
    {
        QElapsedTimer clock;
        clock.start();
        qint64 last = -1;
        const auto connection = QObject::connect(imaging->captureDevice(), &CaptureDevice::frameReady, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                intervals.push_back((now - last) / 1e6);
            last = now;
        });
        QTest::qWait(5000);
        QObject::disconnect(connection);
    }

    // F4 to picture, one press at a time with the video running between;
    // the picture counts when it is written and listed.
    std::vector<double> presses;
    std::vector<double> pressOnly; // the key press handler alone
    for (int i = 0; i < 40; ++i) {
        const int before = list->count();
        QElapsedTimer clock;
        double listedAt = -1;
        const auto connection = QObject::connect(imaging, &imaging::Imaging::pictureCaptured,
                                                 [&] { listedAt = clock.nsecsElapsed() / 1e6; });
        clock.start();
        QTest::keyClick(w.window(), Qt::Key_F4);
        pressOnly.push_back(clock.nsecsElapsed() / 1e6);
        const bool listed = QTest::qWaitFor([&] { return listedAt >= 0; }, 20000);
        QObject::disconnect(connection);
        if (!listed || list->count() != before + 1 || !QFile::exists(w.state().capturedPictures.last())) {
            std::fprintf(stderr, "F4 stored no picture\n");
            return 1;
        }
        presses.push_back(listedAt);
        QTest::qWait(100);
    }

    // The window thread with the video alone, then while 50 pictures are
    // captured in a row.
    const double idle = longestStall([](std::function<void()> done) { QTimer::singleShot(2000, done); });
    // 50 presses, each `gapMs` after the previous one was handled (0: as
    // soon as the window thread is free again); done when all 50 are
    // written and listed.
    auto stallWhileCapturing = [&](int gapMs, int *listed) {
        *listed = 0;
        int pressed = 0;
        std::function<void()> press;
        QMetaObject::Connection counting;
        const double stall = longestStall([&](std::function<void()> done) {
            counting = QObject::connect(imaging, &imaging::Imaging::pictureCaptured, [listed, done] {
                if (++*listed == 50)
                    done();
            });
            press = [&] {
                QTest::keyClick(w.window(), Qt::Key_F4);
                if (++pressed < 50)
                    QTimer::singleShot(gapMs, press);
            };
            QTimer::singleShot(0, press);
        });
        QObject::disconnect(counting);
        return stall;
    };
    int listedInARow = 0, listedPaced = 0;
    const double busy = stallWhileCapturing(0, &listedInARow);
    QTest::qWait(500);
    const double paced = stallWhileCapturing(50, &listedPaced);

    std::printf("\n");
    printTimes("F4 to picture written and listed", presses, "goal: median <= 66 ms");
    printTimes("F4 key handler (window thread)", pressOnly, "grab, cut, queue the writes");
    printTimes("preview interval", intervals, "goal: 33.33 ms, the source's");
    const double spanMs = std::accumulate(intervals.begin(), intervals.end(), 0.0);
    std::printf("%-34s %.2f pictures per second (source %.2f); previews dropped in the whole run: %llu\n",
                "preview rate", spanMs > 0 ? 1000.0 * intervals.size() / spanMs : 0.0, 1000.0 / kSourceIntervalMs,
                static_cast<unsigned long long>(imaging->captureDevice()->droppedPreviews()));
    std::printf("%-34s %.2f ms pressing 50 times back to back (%d stored); %.2f ms pressing every 50 ms (%d stored);\n"
                "%-34s %.2f ms with video alone   (goal: <= 16 ms)\n",
                "longest window-thread stall", busy, listedInARow, paced, listedPaced, "", idle);
    std::printf("@row capture_stall_b2b_ms %.1f %.1f\n", busy, idle);
    std::printf("@row capture_stall_50ms_ms %.1f %.1f\n", paced, idle);
    std::printf("@row capture_f4_listed_ms %.1f -\n", percentile(presses, 0.5));
    return 0;
}
