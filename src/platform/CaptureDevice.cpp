/*
 * Frame grabs built on the virtual latestFrame() and latestPreview(), so a device that can put off
 * making the picture overrides only takeLatestFrame().
 */
#include "CaptureDevice.h"

#include "BmpFile.h"

CaptureDevice::FrameGrab CaptureDevice::takeLatestFrame() const
{
    QImage frame = latestFrame();
    if (frame.isNull())
        return {};
    return [frame] { return frame; };
}

QImage CaptureDevice::saveFrame(const QString &bmpPath, GrabMode mode, QString *error) const
{
    const QImage picture = mode == GrabMode::DeviceFrame ? latestFrame() : latestPreview();
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("no video frame: the device is not running");
        return {};
    }
    // A failed write also gives the null image, so one test covers both failures.
    return writeBmpFile(picture, bmpPath, error) ? picture : QImage();
}
