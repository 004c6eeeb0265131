/*
 * Forwards each call of the plugin interface to the FFmpeg capture device or to the functions that
 * list sources and formats; it holds no state.
 */
#include "FfmpegBackend.h"

#include "FfmpegCapture.h"
#include "FfmpegSources.h"

CaptureDevice *FfmpegBackend::createDevice(QObject *parent)
{
    return new FfmpegCapture(parent);
}

QList<CaptureSource> FfmpegBackend::sources(const QString &currentSpec)
{
    return ffmpegCaptureSources(currentSpec);
}

QString FfmpegBackend::firstDevice()
{
    return ffmpegFirstCaptureDevice();
}

QList<CaptureFormat> FfmpegBackend::formats(const QString &deviceSpec, QString *error)
{
    return ffmpegCaptureFormats(deviceSpec, error);
}
