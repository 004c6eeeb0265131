/*
 * Keeps one slot for the back-end in the whole process, and a device that forwards to the one the
 * back-end creates. open() passes the request straight on once that device exists; before, it
 * stores the request and starts a loading thread. The result comes back queued to loaded(), which
 * creates the device, relays its signals and opens what is still pending. Until then the getters
 * answer null, false or zero.
 */
#include "CapturePlugin.h"

#include "CaptureBackend.h"
#include "CaptureLog.h"
#include "PluginLibrary.h"

namespace {

PluginSlot<CaptureBackend> &slot()
{
    // Built on first use; the language lets one thread build it while others wait.
    static PluginSlot<CaptureBackend> plugin("uswcapture-ffmpeg", UswCaptureBackend_iid, "capture plugin",
                                             [](const QString &error) {
                                                 qCWarning(lcCapture).noquote()
                                                     << "capture plugin not loaded:" << error;
                                             });
    return plugin;
}

} // namespace

QStringList capturePluginFolders()
{
    return slot().folders();
}

CaptureBackend *loadCapturePlugin(const QStringList &folders, QString *error)
{
    return slot().loadFrom(folders, error);
}

CaptureBackend *captureBackend(QString *error)
{
    return slot().get(error);
}

PluginCaptureDevice::PluginCaptureDevice(QObject *parent, Loader load)
    : CaptureDevice(parent)
    , m_load(load ? std::move(load) : Loader(&captureBackend))
{
}

PluginCaptureDevice::~PluginCaptureDevice()
{
    // Drops the pending request first; then the join is needed because the loading thread uses
    // this object, and destroying a joinable std::thread ends the program.
    close();
    if (m_loader.joinable())
        m_loader.join();
}

void PluginCaptureDevice::open(const QString &deviceSpec, const CaptureOptions &options)
{
    close();
    ++m_session;
    if (m_device) {
        m_device->open(deviceSpec, options);
        return;
    }
    if (backendMissing()) {
        failLater(m_missingReason);
        return;
    }
    // A second open() during the load overwrites the first, so the latest request is the one
    // opened.
    m_pending = Pending{deviceSpec, options};
    // Stays joinable until loaded() joins it, so this also covers a thread that has ended while
    // its result is still queued.
    if (m_loader.joinable())
        return; // the load under way opens it
    m_loader = std::thread([this] {
        QString error;
        CaptureBackend *backend = m_load(&error);
        // This object outlives the thread (its destructor joins it).
        QMetaObject::invokeMethod(this, [this, backend, error] { loaded(backend, error); }, Qt::QueuedConnection);
    });
}

void PluginCaptureDevice::loaded(CaptureBackend *backend, const QString &error)
{
    m_loader.join();
    if (!backend) {
        m_missingReason = QStringLiteral("the capture plugin could not be loaded: %1").arg(error);
        if (m_pending) {
            // Cleared before the signal, because a receiver may call open() or close() at once.
            m_pending.reset();
            emit failed(m_missingReason);
        }
        return;
    }
    m_device = backend->createDevice(this);
    connect(m_device, &CaptureDevice::opened, this, &CaptureDevice::opened);
    connect(m_device, &CaptureDevice::frameReady, this, &CaptureDevice::frameReady);
    connect(m_device, &CaptureDevice::failed, this, &CaptureDevice::failed);
    if (m_pending) {
        const Pending pending = *std::exchange(m_pending, std::nullopt);
        m_device->open(pending.device, pending.options);
    }
}

void PluginCaptureDevice::failLater(const QString &reason)
{
    // Queued so that failed() does not arrive inside open(). The session number drops stale news:
    // a first open() raises it from 0 to 2, and a close() before delivery makes it 3, so the
    // message is not sent.
    QMetaObject::invokeMethod(
        this,
        [this, reason, session = m_session] {
            if (session == m_session)
                emit failed(reason);
        },
        Qt::QueuedConnection);
}

void PluginCaptureDevice::close()
{
    ++m_session;
    m_pending.reset();
    if (m_device)
        m_device->close();
}

bool PluginCaptureDevice::isRunning() const
{
    return m_device && m_device->isRunning();
}

QImage PluginCaptureDevice::latestFrame() const
{
    return m_device ? m_device->latestFrame() : QImage();
}

QImage PluginCaptureDevice::latestPreview() const
{
    return m_device ? m_device->latestPreview() : QImage();
}

CaptureDevice::FrameGrab PluginCaptureDevice::takeLatestFrame() const
{
    return m_device ? m_device->takeLatestFrame() : FrameGrab();
}

quint64 PluginCaptureDevice::droppedPreviews() const
{
    return m_device ? m_device->droppedPreviews() : 0;
}
