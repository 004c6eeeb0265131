#pragma once
// CaptureDevice on FFmpeg's device inputs: V4L2 capture devices, and lavfi
// filter graphs as a virtual device.
//
// Each session has one reading thread that opens the source, reads, decodes
// and scales the preview; the owner's thread only receives finished pictures.
// The device is read non-blocking and the thread checks a stop flag between
// reads, so close() never waits on a device that has gone quiet. A virtual
// source is paced to its own frame rate, as a real device paces itself.
#include "CaptureDevice.h"

#include <atomic>
#include <memory>
#include <thread>

class FrameScaler;

class FfmpegCapture final : public CaptureDevice
{
    Q_OBJECT

public:
    explicit FfmpegCapture(QObject *parent = nullptr);
    ~FfmpegCapture() override;

    void open(const QString &deviceSpec, const CaptureOptions &options = {}) override;
    void close() override;
    bool isRunning() const override;
    QImage latestFrame() const override;
    QImage latestPreview() const override;
    FrameGrab takeLatestFrame() const override;

    // Previews not delivered because the owner's thread had fallen behind by
    // more than a few frames (their frames still became the latest frame).
    quint64 droppedPreviews() const override { return m_droppedPreviews.load(); }

private:
    struct Session;

    void read(const std::shared_ptr<Session> &session);
    void deliverPreview(const std::shared_ptr<Session> &session, const QImage &preview);
    void reportOpened(const std::shared_ptr<Session> &session, QSize frameSize);
    void reportFailure(const std::shared_ptr<Session> &session, const QString &reason);

    std::shared_ptr<Session> m_session; // owner's thread only
    std::thread m_thread;
    bool m_running = false;             // owner's thread only
    std::atomic<quint64> m_droppedPreviews{0};
    std::unique_ptr<FrameScaler> m_frameScaler; // latestFrame()'s, owner's thread
};
