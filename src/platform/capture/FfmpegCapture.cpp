/*
 * Reads and decodes a video source on a thread of its own and hands the pictures to the owner's
 * thread. open() starts a Session and its thread, which runs read(): it stores the newest frame
 * and preview under the session's mutex and posts previews, the opening and failures as queued
 * calls. close() stops and joins that thread. The session is held by shared pointer, so a queued
 * call can still compare its session with the current one after a close or a new open.
 */
#include "FfmpegCapture.h"

#include "DeviceSpec.h"
#include "FfmpegInput.h"
#include "FrameScaler.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace {

using Clock = std::chrono::steady_clock;

// A stalled window thread must not pile up pictures without bound; a short
// hiccup must not cost a frame.
constexpr int kMaxQueuedPreviews = 8;
// A device without a frame ready is asked again after this pause.
constexpr auto kPollInterval = std::chrono::milliseconds(2);
// Longest single sleep while pacing, so a stop is seen at once.
constexpr auto kLongestSleep = std::chrono::milliseconds(10);

// The FFmpeg free functions take the address of a pointer and set it to null; here that is the
// deleter's own copy of the pointer.
struct InputCloser
{
    void operator()(AVFormatContext *input) const { avformat_close_input(&input); }
};
struct DecoderCloser
{
    void operator()(AVCodecContext *decoder) const { avcodec_free_context(&decoder); }
};
struct PacketFreer
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct FrameFreer
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using DecoderPtr = std::unique_ptr<AVCodecContext, DecoderCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

// Holds a virtual source's frames back to their timestamps: lavfi computes
// frames as fast as it is asked, while a device delivers them in real time.
class Pacer
{
public:
    // When not enabled, waitFor() lets every frame through at once and just reports whether to go
    // on.
    explicit Pacer(bool enabled) : m_enabled(enabled) {}

    // False when `stop` was raised while waiting.
    bool waitFor(const AVFrame *frame, AVRational timeBase, const std::atomic<bool> &stop)
    {
        if (!m_enabled || frame->best_effort_timestamp == AV_NOPTS_VALUE)
            return !stop;
        // The timestamp counts units of the time base: 50 at 1/25 is 2 seconds.
        const auto offset = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(frame->best_effort_timestamp) * av_q2d(timeBase)));
        const auto now = Clock::now();
        // First frame, or timestamps that jumped: start the clock again.
        if (!m_started || now - (m_origin + offset) > std::chrono::seconds(1)
            || (m_origin + offset) - now > std::chrono::seconds(1)) {
            // Sets the origin so that this frame is due right now. If it is stamped 2.00 s, one
            // stamped 2.04 s is due 40 ms later.
            m_origin = now - offset;
            m_started = true;
            return !stop;
        }
        const auto due = m_origin + offset;
        while (!stop) {
            const auto left = due - Clock::now();
            if (left <= Clock::duration::zero())
                return true;
            // Sleeps in short pieces because the sleep itself does not notice `stop`.
            std::this_thread::sleep_for(std::min<Clock::duration>(left, kLongestSleep));
        }
        return false;
    }

private:
    bool m_enabled;
    bool m_started = false;
    Clock::time_point m_origin;
};

} // namespace

// What the reading thread and the owner's thread share for one open(). The spec, options and
// deadline are written before the thread starts and then just read, so they need no lock.
struct FfmpegCapture::Session
{
    DeviceSpec spec;
    CaptureOptions options;
    Clock::time_point connectDeadline;
    // Raised by close(); the interrupt callback, the pacer and the reading loop look at it.
    std::atomic<bool> stop{false};
    // True until the first picture is stored; the connect deadline counts only that long.
    std::atomic<bool> connecting{true};
    // Previews posted but not yet handled: raised on the reading thread, lowered on the owner's.
    std::atomic<int> queuedPreviews{0};

    std::mutex mutex; // guards the two below
    FramePtr latestFrame;
    QImage latestPreview;
};

FfmpegCapture::FfmpegCapture(QObject *parent)
    : CaptureDevice(parent), m_frameScaler(std::make_unique<FrameScaler>())
{
}

FfmpegCapture::~FfmpegCapture()
{
    // The reading thread uses this object, and destroying a std::thread that is still joinable
    // ends the program, so it is joined first.
    close();
}

// Returns before the source is opened; the outcome comes later as opened() or failed(). A negative
// timeout counts as 0.
void FfmpegCapture::open(const QString &deviceSpec, const CaptureOptions &options)
{
    // Besides ending the old session, this joins its thread: assigning to a joinable std::thread
    // would end the program.
    close();
    auto session = std::make_shared<Session>();
    session->spec = DeviceSpec::parse(deviceSpec);
    session->options = options;
    session->connectDeadline = Clock::now() + std::chrono::milliseconds(std::max(options.connectTimeoutMs, 0));
    m_session = session;
    m_thread = std::thread([this, session] { read(session); });
}

void FfmpegCapture::close()
{
    // Raised before the join, which would otherwise wait for a reader that has no reason to end.
    if (m_session)
        m_session->stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // From here on, calls the old session still has in the queue no longer match m_session and do
    // nothing.
    m_session.reset();
    m_running = false;
}

bool FfmpegCapture::isRunning() const
{
    return m_running;
}

QImage FfmpegCapture::latestFrame() const
{
    // m_running is set only for the current session, and close() clears both, so m_session is not
    // null past this test.
    if (!m_running)
        return {};
    FramePtr frame(av_frame_alloc());
    {
        std::lock_guard lock(m_session->mutex);
        // Takes a second reference to the pixel buffers instead of copying them. The reading
        // thread can then replace its frame while this one is converted outside the lock.
        if (!frame || !m_session->latestFrame || av_frame_ref(frame.get(), m_session->latestFrame.get()) < 0)
            return {};
    }
    // Converted here, only when asked: the reading thread need not convert
    // every frame at full resolution for the few that are grabbed.
    return m_frameScaler->toImage(frame.get());
}

// Like latestFrame(), but leaves the conversion to whoever calls the returned function. That
// function owns its reference to the frame, so it can run on another thread and after close().
CaptureDevice::FrameGrab FfmpegCapture::takeLatestFrame() const
{
    if (!m_running)
        return {};
    std::shared_ptr<AVFrame> frame(av_frame_alloc(), [](AVFrame *f) { av_frame_free(&f); });
    {
        std::lock_guard lock(m_session->mutex);
        if (!frame || !m_session->latestFrame || av_frame_ref(frame.get(), m_session->latestFrame.get()) < 0)
            return {};
    }
    return [frame] {
        // One scaler per thread that makes pictures (FrameScaler is not shared).
        thread_local FrameScaler scaler;
        return scaler.toImage(frame.get());
    };
}

QImage FfmpegCapture::latestPreview() const
{
    if (!m_running)
        return {};
    std::lock_guard lock(m_session->mutex);
    // QImage shares its pixels when copied, so the lock is held just briefly.
    return m_session->latestPreview;
}

// The reading thread.
void FfmpegCapture::read(const std::shared_ptr<Session> &session)
{
    Session &s = *session;
    // FFmpeg calls this during blocking operations and gives up when it returns nonzero. That is
    // how close() gets out of a stuck open or read, and how the connect timeout takes effect
    // there.
    const AVIOInterruptCB interrupt{
        [](void *opaque) -> int {
            const auto *s = static_cast<const Session *>(opaque);
            return s->stop || (s->connecting && Clock::now() > s->connectDeadline);
        },
        &s};
    // Says nothing once `stop` is raised: the interrupted call then returns an error that is
    // merely the result of close().
    auto fail = [&](const QString &reason) {
        if (!s.stop)
            reportFailure(session, reason);
    };
    const QString timedOut = QStringLiteral("no picture from the source within %1 ms").arg(s.options.connectTimeoutMs);

    QString error;
    InputPtr input(openCaptureInput(s.spec, s.options, interrupt, &error));
    // An open cut short by the deadline also comes back as an error, so the clock decides which
    // reason is reported.
    if (!input)
        return fail(s.connecting && Clock::now() > s.connectDeadline ? timedOut : error);

    const AVCodec *codec = nullptr;
    const int streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0 || !codec)
        return fail(streamIndex == AVERROR_DECODER_NOT_FOUND ? QStringLiteral("no decoder for the source's video")
                                                             : QStringLiteral("the source has no video"));
    const AVStream *stream = input->streams[streamIndex];
    DecoderPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return fail(QStringLiteral("out of memory"));
    // Frame threads would hold every frame back by one frame per thread.
    decoder->thread_type = FF_THREAD_SLICE;
    // Zero lets FFmpeg choose the number of slice threads.
    decoder->thread_count = 0;
    decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (const int result = avcodec_open2(decoder.get(), codec, nullptr); result < 0)
        return fail(QStringLiteral("cannot decode the source's video: %1").arg(ffmpegErrorText(result)));

    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    if (!packet || !frame)
        return fail(QStringLiteral("out of memory"));
    FrameScaler previewScaler;
    Pacer pacer(s.spec.kind == DeviceSpec::Kind::Lavfi);

    while (!s.stop) {
        // The interrupt callback covers blocking calls; this covers a source that keeps answering
        // without ever giving a picture, such as one that returns EAGAIN each time.
        if (s.connecting && Clock::now() > s.connectDeadline)
            return fail(timedOut);
        const int result = av_read_frame(input.get(), packet.get());
        if (result == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(kPollInterval);
            continue;
        }
        if (result < 0) {
            // AVERROR_EXIT means the interrupt callback ended the read; while connecting, and
            // without a stop, that is the deadline.
            if (s.connecting && result == AVERROR_EXIT)
                return fail(timedOut);
            return fail(result == AVERROR_EOF ? QStringLiteral("the source has ended")
                                              : QStringLiteral("reading the source failed: %1").arg(ffmpegErrorText(result)));
        }
        if (packet->stream_index != streamIndex) {
            av_packet_unref(packet.get());
            continue;
        }
        const int sent = avcodec_send_packet(decoder.get(), packet.get());
        // The decoder keeps its own reference to the data it needs, and the packet must be empty
        // before it is reused.
        av_packet_unref(packet.get());
        if (sent < 0)
            continue; // a damaged frame; the next one may be whole
        // A packet can yield no frame or several. Taking them until none is left also makes room
        // in the decoder for the next packet.
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            if (!pacer.waitFor(frame.get(), stream->time_base, s.stop))
                return;
            // Scaled before the lock is taken, so that the owner's thread does not wait for it.
            const QImage preview = previewScaler.toImage(frame.get(), s.options.previewSize);
            if (preview.isNull()) {
                const char *format = av_get_pix_fmt_name(AVPixelFormat(frame->format));
                return fail(QStringLiteral("cannot convert frames of pixel format %1")
                                .arg(QLatin1String(format ? format : "?")));
            }
            // Read now because av_frame_move_ref() below resets `frame`, its size included.
            const QSize frameSize(frame->width, frame->height);
            {
                std::lock_guard lock(s.mutex);
                // The old picture has to be released first: av_frame_move_ref() overwrites its
                // target without freeing what it holds.
                if (!s.latestFrame)
                    s.latestFrame.reset(av_frame_alloc());
                else
                    av_frame_unref(s.latestFrame.get());
                if (!s.latestFrame)
                    return fail(QStringLiteral("out of memory"));
                av_frame_move_ref(s.latestFrame.get(), frame.get());
                s.latestPreview = preview;
            }
            // True just once per session. The opening is posted ahead of the first preview, and
            // queued calls to one object arrive in order, so m_running is already set when that
            // preview is handled.
            if (s.connecting.exchange(false))
                reportOpened(session, frameSize);
            deliverPreview(session, preview);
        }
    }
}

// The three below run on the reading thread and hand over to the owner's
// thread; a hand-over that arrives after its session was closed is dropped.

void FfmpegCapture::deliverPreview(const std::shared_ptr<Session> &session, const QImage &preview)
{
    // With 8 previews waiting, the ninth is counted as dropped and not posted; latestPreview()
    // still gives it, since it was stored before.
    if (session->queuedPreviews >= kMaxQueuedPreviews) {
        ++m_droppedPreviews;
        return;
    }
    // Counted before posting, so the lowering on the other thread cannot come first.
    ++session->queuedPreviews;
    QMetaObject::invokeMethod(
        this,
        [this, session, preview] {
            // Lowered even for a closed session, as the count belongs to the session and not to
            // the device.
            --session->queuedPreviews;
            // After a failure the session is still the current one, so m_running is what holds
            // back previews handled after it.
            if (session == m_session && m_running)
                emit frameReady(preview);
        },
        Qt::QueuedConnection);
}

void FfmpegCapture::reportOpened(const std::shared_ptr<Session> &session, QSize frameSize)
{
    QMetaObject::invokeMethod(
        this,
        [this, session, frameSize] {
            if (session != m_session)
                return;
            // Set on the owner's thread, after the first frame and preview were stored, so both
            // can be fetched from within opened().
            m_running = true;
            emit opened(frameSize);
        },
        Qt::QueuedConnection);
}

void FfmpegCapture::reportFailure(const std::shared_ptr<Session> &session, const QString &reason)
{
    QMetaObject::invokeMethod(
        this,
        [this, session, reason] {
            if (session != m_session)
                return;
            // The session and its finished thread stay until close() or the next open() joins the
            // thread; meanwhile the latest frame and preview read as empty.
            m_running = false;
            emit failed(reason);
        },
        Qt::QueuedConnection);
}
