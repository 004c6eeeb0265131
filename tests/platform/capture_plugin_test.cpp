// The capture back-end as a plugin: a missing, broken or foreign plugin file
// makes every open fail with the reason and marks the back-end missing; it
// never crashes. (The FFmpeg tests beside this one run through the real
// plugin.)
#include "CapturePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kArrivalWaitMs = 20000;

bool waitForSignals(QSignalSpy &spy, int count)
{
    while (spy.count() < count)
        if (!spy.wait(kArrivalWaitMs))
            break;
    return spy.count() >= count;
}

TEST(CapturePlugin, MissingBrokenOrForeignPluginFailsEveryOpenWithTheReason)
{
    // A real Qt plugin of another kind, under the capture plugin's name.
    const QString foreign = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/imageformats/libqgif.so"_s;
    const struct {
        const char *what;
        QString copyFrom;  // empty: no file at all
        QByteArray bytes;  // else written as the file when copyFrom is empty
        const char *reason; // part of the failure reason
    } cases[] = {
        {"missing", {}, {}, "not found"},
        {"not a library", {}, "not a shared object at all", "uswcapture-ffmpeg.so"},
        {"another kind of plugin", foreign, {}, "is not a capture plugin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath(u"uswcapture-ffmpeg.so"_s);
        if (!c.copyFrom.isEmpty()) {
            if (!QFile::copy(c.copyFrom, file)) {
                ADD_FAILURE() << "cannot copy " << c.copyFrom.toStdString();
                continue;
            }
        } else if (!c.bytes.isEmpty()) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        const QString dir = folder.path();
        PluginCaptureDevice device(nullptr, [dir](QString *error) { return loadCapturePlugin({dir}, error); });
        QSignalSpy opened(&device, &CaptureDevice::opened);
        QSignalSpy failed(&device, &CaptureDevice::failed);
        EXPECT_FALSE(device.backendMissing());

        device.open(u"lavfi:testsrc2=size=720x576:rate=25"_s);
        ASSERT_TRUE(waitForSignals(failed, 1));
        const QString reason = failed.first().first().toString();
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
        EXPECT_TRUE(device.backendMissing());
        EXPECT_FALSE(device.isRunning());
        EXPECT_TRUE(device.latestFrame().isNull());
        EXPECT_FALSE(device.takeLatestFrame());

        // Again, without loading again: the same reason.
        device.open(u"lavfi:testsrc2=size=720x576:rate=25"_s);
        ASSERT_TRUE(waitForSignals(failed, 2));
        EXPECT_EQ(failed.at(1).first().toString(), reason);
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST(CapturePlugin, CloseBeforeThePluginIsLoadedCancelsTheOpen)
{
    const QStringList folders = capturePluginFolders();
    PluginCaptureDevice device(nullptr, [folders](QString *error) { return loadCapturePlugin(folders, error); });
    QSignalSpy opened(&device, &CaptureDevice::opened);
    QSignalSpy failed(&device, &CaptureDevice::failed);
    device.open(u"lavfi:testsrc2=size=720x576:rate=25"_s);
    device.close();
    // A later open on the loaded plugin still works, and only it reports.
    device.open(u"lavfi:testsrc2=size=320x240:rate=25"_s);
    ASSERT_TRUE(waitForSignals(opened, 1)) << failed.value(0).value(0).toString().toStdString();
    EXPECT_EQ(opened.first().first().toSize(), QSize(320, 240));
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_FALSE(device.backendMissing());
}

} // namespace
