#pragma once
// What the capture hardware offers, for the source and format dialogs: the
// capture devices with their inputs, and the pixel formats and frame sizes of
// one device. Each call asks the devices afresh (they come and go).
#include <QList>
#include <QSize>
#include <QString>

struct CaptureInput
{
    int index = 0; // CaptureOptions::input
    QString name;  // as the driver names it ("Composite1", "S-Video")
};

struct CaptureSource
{
    QString spec;        // device spec to open (DeviceSpec text)
    QString description; // the driver's name of the card, or the filter graph
    QList<CaptureInput> inputs;
};

struct CaptureFormat
{
    QString pixelFormat; // CaptureOptions::pixelFormat ("yuyv422", "mjpeg")
    QSize size;          // CaptureOptions::frameSize
};

// The V4L2 capture devices present, in device-node order. A lavfi spec given
// as `currentSpec` is listed first, as itself (a virtual source has no inputs).
QList<CaptureSource> listCaptureSources(const QString &currentSpec = QString());

// The device node of the first capture device present, or empty.
QString firstCaptureDevice();

// The pixel formats and frame sizes `deviceSpec` offers, in the device's
// order. A lavfi graph offers exactly the format it produces. Empty with
// `error` set when the source cannot be asked.
QList<CaptureFormat> listCaptureFormats(const QString &deviceSpec, QString *error = nullptr);
