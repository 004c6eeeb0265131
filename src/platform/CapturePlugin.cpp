#include "CapturePlugin.h"

#include "CaptureBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <mutex>

Q_LOGGING_CATEGORY(lcCapturePlugin, "usw.capture")

namespace {

#ifdef Q_OS_WIN
const char *const kPluginFile = "uswcapture-ffmpeg.dll";
#else
const char *const kPluginFile = "uswcapture-ffmpeg.so";
#endif

struct Loaded {
    std::once_flag once;
    CaptureBackend *backend = nullptr;
    QString error;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

} // namespace

QStringList capturePluginFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef USW_CAPTURE_PLUGIN_BUILD_DIR
    const QString built = QDir::cleanPath(QStringLiteral(USW_CAPTURE_PLUGIN_BUILD_DIR));
    if (!folders.contains(built))
        folders << built;
#endif
    return folders;
}

// The first plugin file found is the one: a broken plugin beside the
// executable is reported, not passed over for another one.
CaptureBackend *loadCapturePlugin(const QStringList &folders, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QString path;
    for (const QString &folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + QLatin1String(kPluginFile);
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        *error = QStringLiteral("%1 not found in %2").arg(QLatin1String(kPluginFile), folders.join(QStringLiteral(", ")));
        return nullptr;
    }
    // Never unloaded: devices and their threads run its code until the end.
    auto *loader = new QPluginLoader(path);
    QObject *root = loader->instance();
    if (!root) {
        *error = QStringLiteral("%1: %2").arg(path, loader->errorString());
        return nullptr;
    }
    auto *backend = qobject_cast<CaptureBackend *>(root);
    if (!backend) {
        *error = QStringLiteral("%1 is not a capture plugin of this program (%2)")
                     .arg(path, QLatin1String(UswCaptureBackend_iid));
        return nullptr;
    }
    // Made on whichever thread loaded it; it belongs with the devices.
    if (QCoreApplication::instance() && root->thread() != QCoreApplication::instance()->thread())
        root->moveToThread(QCoreApplication::instance()->thread());
    qCInfo(lcCapturePlugin).noquote() << "capture plugin loaded:" << path;
    return backend;
}

CaptureBackend *captureBackend(QString *error)
{
    Loaded &state = loaded();
    std::call_once(state.once, [&state] {
        state.backend = loadCapturePlugin(capturePluginFolders(), &state.error);
        if (!state.backend)
            qCWarning(lcCapturePlugin).noquote() << "capture plugin not loaded:" << state.error;
    });
    if (!state.backend && error)
        *error = state.error;
    return state.backend;
}

PluginCaptureDevice::PluginCaptureDevice(QObject *parent, Loader load)
    : CaptureDevice(parent)
    , m_load(load ? std::move(load) : Loader(&captureBackend))
{
}

PluginCaptureDevice::~PluginCaptureDevice()
{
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
    m_pending = Pending{deviceSpec, options};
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
