#pragma once
// The video capture device as the rest of the program sees it: connect to a
// source, receive a live preview, take the current frame, disconnect.
//
// The object lives in its owner's thread (the window thread) and is used from
// that thread only. Every signal is emitted in that thread, whatever thread
// the frames come from, so receivers elsewhere get them queued; open() and
// close() return at once or after a short join, never after waiting for the
// device. A session's signals stop with close(): nothing from an earlier
// session arrives after it.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

struct CaptureOptions
{
    // What to ask of a device (a lavfi graph says all of this itself):
    int input = -1;      // input (channel) of the device; -1 keeps the device's own
    QSize frameSize;     // resolution; invalid keeps the device's own
    QString pixelFormat; // FFmpeg name ("yuyv422", "mjpeg"); empty keeps the device's own

    QSize previewSize{458, 343}; // frameReady's picture size; invalid sends full frames
    int connectTimeoutMs = 5000; // connecting fails without a first frame by then
};

class CaptureDevice : public QObject
{
    Q_OBJECT

public:
    enum class GrabMode {
        DeviceFrame, // the current frame at the device's own resolution
        Preview      // the current preview picture, as shown in the video area
    };

    using QObject::QObject;

    // Starts connecting to `deviceSpec` (see DeviceSpec), closing any earlier
    // session first. The outcome arrives as opened() or failed().
    virtual void open(const QString &deviceSpec, const CaptureOptions &options = {}) = 0;

    // Disconnects and waits for the reading thread to end. Idempotent.
    virtual void close() = 0;

    // True between opened() and close() or failed().
    virtual bool isRunning() const = 0;

    // The newest frame at the device's resolution, and its preview picture;
    // null while not running.
    virtual QImage latestFrame() const = 0;
    virtual QImage latestPreview() const = 0;

    // The newest frame at the device's resolution, to be made into a picture
    // later on any thread: taking it costs this thread next to nothing, and
    // until it is made it holds only the device's own frame (a full HD YUV
    // frame is 3 MB, its picture 8 MB). Calling it gives what latestFrame()
    // gave at the time it was taken. Empty while not running.
    using FrameGrab = std::function<QImage()>;
    virtual FrameGrab takeLatestFrame() const;

    // Writes the current frame or preview as a BMP file at `bmpPath`,
    // replacing the file only when the whole picture was written. Returns the
    // picture written, or a null image (with `error` set) when not running or
    // when the file cannot be written; the old file then stays as it was.
    QImage saveFrame(const QString &bmpPath, GrabMode mode, QString *error = nullptr) const;

    // Previews left out because the owner's thread had fallen behind.
    virtual quint64 droppedPreviews() const { return 0; }

    // True when no source can work at all: the capture back-end itself could
    // not be loaded (see CapturePlugin.h), whatever the source.
    virtual bool backendMissing() const { return false; }

signals:
    // Connected: the first frame has arrived, of `frameSize`.
    void opened(QSize frameSize);
    // A new preview picture (options.previewSize), one per frame the device
    // delivers; only when the owner's thread falls several frames behind are
    // the pictures in between left out.
    void frameReady(const QImage &preview);
    // Connecting failed, or the running device stopped delivering (unplugged,
    // taken away, end of a finite virtual source). The device is closed.
    void failed(const QString &reason);
};
