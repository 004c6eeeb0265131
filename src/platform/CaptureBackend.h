#pragma once
// What a capture plugin offers: devices, and the sources and formats the
// hardware has. The plugin's root object implements this interface; the
// program reaches it only through CapturePlugin, so nothing but the plugin
// links the capture libraries. Every function is called on the window
// thread, except that the plugin may be loaded on another one.
#include "CaptureDevice.h"
#include "CaptureSources.h"

#include <QtPlugin>

class CaptureBackend
{
public:
    virtual ~CaptureBackend() = default;

    // A new, closed device owned by `parent`.
    virtual CaptureDevice *createDevice(QObject *parent) = 0;

    // As listCaptureSources(), firstCaptureDevice() and listCaptureFormats()
    // (CaptureSources.h), which forward here.
    virtual QList<CaptureSource> sources(const QString &currentSpec) = 0;
    virtual QString firstDevice() = 0;
    virtual QList<CaptureFormat> formats(const QString &deviceSpec, QString *error) = 0;
};

#define UswCaptureBackend_iid "uswkstn.CaptureBackend/1"
Q_DECLARE_INTERFACE(CaptureBackend, UswCaptureBackend_iid)
