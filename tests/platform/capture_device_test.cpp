/*
 * Runs the capture device against generated FFmpeg sources and checks a session from open to close
 * or failure. Each test creates its spies before open() and then waits in the event loop for the
 * signals. Previews arrive with the signals, while frames at the source's size are fetched from
 * the device or saved as a bitmap. The tests share one helper that waits for a number of signals
 * and one that compares colours with a margin.
 */
#include "CapturePlugin.h"

#include "CaptureSources.h"

#include "TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Generous: only arrival is waited for, never timed.
constexpr int kArrivalWaitMs = 20000;

const QString kPalSource = u"lavfi:testsrc2=size=720x576:rate=25"_s;

// Counts signals since the spy was created or last cleared, so earlier arrivals are enough and
// then there is no wait. The time limit applies to each single wait, not to the total. After a
// timeout the count decides the result.
bool waitForSignals(QSignalSpy &spy, int count = 1)
{
    while (spy.count() < count)
        if (!spy.wait(kArrivalWaitMs))
            break;
    return spy.count() >= count;
}

// Compares red, green and blue separately and ignores alpha: for an expected 255, 249 passes and
// 248 fails.
bool nearColour(QRgb pixel, QColor expected)
{
    const int tolerance = 6; // YUV rounding
    return std::abs(qRed(pixel) - expected.red()) <= tolerance
        && std::abs(qGreen(pixel) - expected.green()) <= tolerance
        && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

TEST(FfmpegCapture, DeliversPreviewsOnTheOwnersThreadAndGrabsAtDeviceResolution)
{
    QTemporaryDir folder;
    const QString bmpPath = folder.filePath(u"临时图片.bmp"_s);
    PluginCaptureDevice device;
    QSignalSpy opened(&device, &CaptureDevice::opened);
    QSignalSpy failed(&device, &CaptureDevice::failed);
    QSignalSpy frames(&device, &CaptureDevice::frameReady);
    QList<QThread *> emittingThreads;
    // The direct connection runs the lambda in whichever thread emits the signal. A queued one
    // would run in the device's own thread and hide an emission from another thread.
    QObject::connect(
        &device, &CaptureDevice::frameReady, &device,
        [&](const QImage &) { emittingThreads.append(QThread::currentThread()); }, Qt::DirectConnection);

    device.open(kPalSource);
    // value() returns an empty default when nothing has failed, so the message can be built after
    // a plain timeout too.
    ASSERT_TRUE(waitForSignals(opened)) << failed.value(0).value(0).toString().toStdString();
    EXPECT_EQ(opened.first().first().toSize(), QSize(720, 576));
    EXPECT_TRUE(device.isRunning());
    ASSERT_TRUE(waitForSignals(frames, 3));
    for (const QList<QVariant> &frame : frames)
        EXPECT_EQ(frame.first().value<QImage>().size(), QSize(458, 343));
    for (QThread *thread : emittingThreads)
        EXPECT_EQ(thread, QThread::currentThread());

    EXPECT_EQ(device.latestFrame().size(), QSize(720, 576));
    QString error;
    const QImage grabbed = device.saveFrame(bmpPath, CaptureDevice::GrabMode::DeviceFrame, &error);
    ASSERT_EQ(grabbed.size(), QSize(720, 576)) << error.toStdString();
    const QImage readBack(bmpPath, "BMP");
    // Both sides are converted to one format first, because QImage images of different formats do
    // not compare equal.
    EXPECT_EQ(readBack.convertToFormat(QImage::Format_RGB32), grabbed.convertToFormat(QImage::Format_RGB32));

    const QImage previewGrab = device.saveFrame(bmpPath, CaptureDevice::GrabMode::Preview, &error);
    ASSERT_EQ(previewGrab.size(), QSize(458, 343)) << error.toStdString();
    EXPECT_EQ(QImage(bmpPath, "BMP").size(), QSize(458, 343));
    EXPECT_TRUE(failed.isEmpty());
}

TEST(FfmpegCapture, FramesKeepTheirColours)
{
    for (const QColor colour : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)}) {
        // name() gives "#ff0000"; without its first character it fits behind the 0x in the source
        // text.
        const QString name = colour.name(QColor::HexRgb).mid(1);
        PluginCaptureDevice device;
        QSignalSpy frames(&device, &CaptureDevice::frameReady);
        device.open(u"lavfi:color=c=0x%1:size=352x288:rate=25"_s.arg(name));
        ASSERT_TRUE(waitForSignals(frames)) << name.toStdString();
        // This may be a later picture than the first preview, which does not matter because the
        // source shows one constant colour.
        const QImage frame = device.latestFrame();
        const QImage preview = frames.first().first().value<QImage>();
        ASSERT_EQ(frame.size(), QSize(352, 288));
        for (const QPoint at : {QPoint(0, 0), QPoint(175, 143), QPoint(351, 287)})
            EXPECT_TRUE(nearColour(frame.pixel(at), colour))
                << name.toStdString() << " frame " << std::hex << frame.pixel(at);
        EXPECT_TRUE(nearColour(preview.pixel(229, 171), colour))
            << name.toStdString() << " preview " << std::hex << preview.pixel(229, 171);
    }
}

TEST(FfmpegCapture, PreviewSizeIsAnOption)
{
    struct Case
    {
        QSize requested;
        QSize delivered;
    };
    // 320 x 200 is delivered exactly although the source is 5:4, so the requested size wins over
    // the aspect ratio. An invalid QSize gives previews at the source size.
    for (const Case c : {Case{QSize(320, 200), QSize(320, 200)}, Case{QSize(), QSize(720, 576)}}) {
        PluginCaptureDevice device;
        QSignalSpy frames(&device, &CaptureDevice::frameReady);
        CaptureOptions options;
        options.previewSize = c.requested;
        device.open(kPalSource, options);
        ASSERT_TRUE(waitForSignals(frames));
        EXPECT_EQ(frames.first().first().value<QImage>().size(), c.delivered);
        EXPECT_EQ(device.latestPreview().size(), c.delivered);
    }
}

TEST(FfmpegCapture, CloseEndsTheSessionAndReopenStartsANewOne)
{
    QTemporaryDir folder;
    const QString bmpPath = folder.filePath(u"临时图片.bmp"_s);
    PluginCaptureDevice device;
    QSignalSpy opened(&device, &CaptureDevice::opened);
    QSignalSpy frames(&device, &CaptureDevice::frameReady);
    QSignalSpy failed(&device, &CaptureDevice::failed);
    device.open(kPalSource);
    ASSERT_TRUE(waitForSignals(frames, 2));
    // A busy window thread: pictures queue up for it while it does not look.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    device.close();
    EXPECT_FALSE(device.isRunning());
    EXPECT_TRUE(device.latestFrame().isNull());
    EXPECT_TRUE(device.saveFrame(bmpPath, CaptureDevice::GrabMode::DeviceFrame).isNull());
    EXPECT_FALSE(QFile::exists(bmpPath));
    // Pictures already on their way when the session closed are not delivered.
    frames.clear();
    // wait() runs the event loop, so a picture still queued from the closed session would be
    // delivered here and counted.
    EXPECT_FALSE(frames.wait(500));
    // Closing a closed device must not count as a failure; the check on the failed spy at the end
    // covers this call too.
    device.close();

    device.open(u"lavfi:testsrc2=size=640x480:rate=25"_s);
    // The opened spy was not cleared, so the second session is signal number 2, while the frames
    // spy starts again from zero.
    ASSERT_TRUE(waitForSignals(opened, 2));
    EXPECT_EQ(opened.last().first().toSize(), QSize(640, 480));
    ASSERT_TRUE(waitForSignals(frames));
    EXPECT_EQ(device.latestFrame().size(), QSize(640, 480));
    // Opening again while running replaces the session.
    device.open(kPalSource);
    ASSERT_TRUE(waitForSignals(opened, 3));
    EXPECT_EQ(opened.last().first().toSize(), QSize(720, 576));
    EXPECT_TRUE(failed.isEmpty());
}

TEST(FfmpegCapture, SourcesThatCannotConnectReportFailureAndKeepTheLastGrab)
{
    QTemporaryDir folder;
    const QString bmpPath = folder.filePath(u"临时图片.bmp"_s);
    const QByteArray earlierGrab("BM earlier grab");
    ASSERT_TRUE(writeBytes(bmpPath, earlierGrab));

    // These fail in different ways: a device node, an unknown filter, a source with sound but no
    // picture, one whose trim drops all frames, and an address of a kind that is not accepted. The
    // fourth shows that a source without a single picture is not reported as opened.
    for (const QString &spec : {u"/dev/video99"_s, u"lavfi:nosuchfilter"_s, u"lavfi:anullsrc"_s,
                                u"lavfi:testsrc2=size=720x576:rate=25,trim=end_frame=0"_s,
                                u"rtsp://127.0.0.1/stream"_s}) {
        PluginCaptureDevice device;
        QSignalSpy opened(&device, &CaptureDevice::opened);
        QSignalSpy failed(&device, &CaptureDevice::failed);
        device.open(spec);
        ASSERT_TRUE(waitForSignals(failed)) << spec.toStdString();
        EXPECT_FALSE(failed.first().first().toString().isEmpty());
        EXPECT_TRUE(opened.isEmpty()) << spec.toStdString();
        EXPECT_FALSE(device.isRunning());
        QString error;
        // With no frame to save, the call has to fail without touching the file that is already
        // there.
        EXPECT_TRUE(device.saveFrame(bmpPath, CaptureDevice::GrabMode::DeviceFrame, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readBytes(bmpPath), earlierGrab);
    }
}

TEST(FfmpegCapture, FirstDeviceWhenThereIsNoneFailsToConnect)
{
    // The outcome depends on the hardware, so the test is skipped where a device would be found.
    if (!firstCaptureDevice().isEmpty())
        GTEST_SKIP() << "this machine has a capture device";
    PluginCaptureDevice device;
    QSignalSpy failed(&device, &CaptureDevice::failed);
    device.open(QString());
    ASSERT_TRUE(waitForSignals(failed));
    EXPECT_FALSE(device.isRunning());
}

TEST(FfmpegCapture, SourceThatStopsMidSessionReportsFailure)
{
    PluginCaptureDevice device;
    QSignalSpy opened(&device, &CaptureDevice::opened);
    QSignalSpy failed(&device, &CaptureDevice::failed);
    // 0.4 seconds at 25 frames a second is 10 frames: enough to open, after which the source runs
    // out and that is reported as a failure.
    device.open(u"lavfi:testsrc2=size=720x576:rate=25:duration=0.4"_s);
    ASSERT_TRUE(waitForSignals(opened));
    ASSERT_TRUE(waitForSignals(failed));
    EXPECT_FALSE(device.isRunning());
    // The last picture is dropped on failure, so it cannot be taken for a live one.
    EXPECT_TRUE(device.latestFrame().isNull());
    device.close();
}

TEST(FfmpegCapture, FullHdFramesAreGrabbedWhole)
{
    QTemporaryDir folder;
    const QString bmpPath = folder.filePath(u"临时图片.bmp"_s);
    PluginCaptureDevice device;
    QSignalSpy opened(&device, &CaptureDevice::opened);
    QSignalSpy frames(&device, &CaptureDevice::frameReady);
    device.open(u"lavfi:testsrc2=size=1920x1080:rate=30"_s);
    ASSERT_TRUE(waitForSignals(opened));
    EXPECT_EQ(opened.first().first().toSize(), QSize(1920, 1080));
    ASSERT_TRUE(waitForSignals(frames, 2));
    // The preview keeps its default size for a larger source; the full resolution comes from the
    // grab.
    EXPECT_EQ(frames.last().first().value<QImage>().size(), QSize(458, 343));
    QString error;
    const QImage grabbed = device.saveFrame(bmpPath, CaptureDevice::GrabMode::DeviceFrame, &error);
    ASSERT_EQ(grabbed.size(), QSize(1920, 1080)) << error.toStdString();
    EXPECT_EQ(QImage(bmpPath, "BMP").convertToFormat(QImage::Format_RGB32),
              grabbed.convertToFormat(QImage::Format_RGB32));
}

} // namespace
