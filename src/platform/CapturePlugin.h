#pragma once
// The capture back-end lives in a plugin library (uswcapture-ffmpeg), loaded
// the first time a device is opened or the device list is asked for, so that
// starting the program loads none of the capture libraries and their many
// dependencies.
//
// The plugin is looked for beside the executable, then in the build folder
// the program was built in. A missing or broken plugin never stops the
// program: the reason is logged once (usw.capture), devices then fail to
// open with backendMissing() true, and the source and format lists are empty.
#include "CaptureDevice.h"

#include <functional>
#include <optional>
#include <thread>

class CaptureBackend;

// The back-end, loaded on the first call from whatever thread (a second
// caller waits for the first). Null, with `error` set, when it cannot be
// loaded; the outcome holds for the life of the process.
CaptureBackend *captureBackend(QString *error = nullptr);

// The folders captureBackend() looks in, in order.
QStringList capturePluginFolders();

// Loads the plugin from the first of `folders` that holds one, every call
// anew; null with `error` set when there is none or it cannot be loaded.
CaptureBackend *loadCapturePlugin(const QStringList &folders, QString *error);

// The program's capture device: the plugin's device, created once the plugin
// is loaded. The first open() loads the plugin on a thread of its own, so
// the window thread never waits for the loader; the session then starts as
// if open() had been called on the plugin's device (a close() before that
// cancels it).
class PluginCaptureDevice final : public CaptureDevice
{
    Q_OBJECT

public:
    // `load` gives the back-end (captureBackend unless told otherwise); it
    // runs on the loading thread.
    using Loader = std::function<CaptureBackend *(QString *error)>;
    explicit PluginCaptureDevice(QObject *parent = nullptr, Loader load = {});
    // Waits for a load still under way.
    ~PluginCaptureDevice() override;

    void open(const QString &deviceSpec, const CaptureOptions &options = {}) override;
    void close() override;
    bool isRunning() const override;
    QImage latestFrame() const override;
    QImage latestPreview() const override;
    FrameGrab takeLatestFrame() const override;
    quint64 droppedPreviews() const override;
    bool backendMissing() const override { return !m_missingReason.isEmpty(); }

private:
    struct Pending {
        QString device;
        CaptureOptions options;
    };

    void loaded(CaptureBackend *backend, const QString &error);
    void failLater(const QString &reason);

    CaptureDevice *m_device = nullptr; // the plugin's, a child of this
    std::optional<Pending> m_pending;  // opened before the plugin was there
    Loader m_load;
    QString m_missingReason;
    quint64 m_session = 0;
    std::thread m_loader;
};
