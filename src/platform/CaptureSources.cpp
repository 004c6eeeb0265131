#include "CaptureSources.h"

#include "CaptureBackend.h"
#include "CapturePlugin.h"

// The hardware is asked by the capture plugin; without it there is nothing
// that could be opened, so nothing is listed.

QList<CaptureSource> listCaptureSources(const QString &currentSpec)
{
    CaptureBackend *backend = captureBackend();
    return backend ? backend->sources(currentSpec) : QList<CaptureSource>();
}

QString firstCaptureDevice()
{
    CaptureBackend *backend = captureBackend();
    return backend ? backend->firstDevice() : QString();
}

QList<CaptureFormat> listCaptureFormats(const QString &deviceSpec, QString *error)
{
    QString why;
    if (CaptureBackend *backend = captureBackend(&why))
        return backend->formats(deviceSpec, error);
    if (error)
        *error = QStringLiteral("the capture plugin could not be loaded: %1").arg(why);
    return {};
}
