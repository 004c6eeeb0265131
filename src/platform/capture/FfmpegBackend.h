#pragma once
// The capture plugin's root object: FFmpeg's device inputs (V4L2 cards and
// lavfi graphs) as a CaptureBackend. Built into the plugin library only.
#include "CaptureBackend.h"

#include <QObject>

class FfmpegBackend final : public QObject, public CaptureBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID UswCaptureBackend_iid)
    Q_INTERFACES(CaptureBackend)

public:
    CaptureDevice *createDevice(QObject *parent) override;
    QList<CaptureSource> sources(const QString &currentSpec) override;
    QString firstDevice() override;
    QList<CaptureFormat> formats(const QString &deviceSpec, QString *error) override;
};
