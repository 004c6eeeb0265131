#pragma once
// The capture source the user chose in the source and format dialogs, as
// remembered in "set.dll" .
#include "CaptureDevice.h"

#include <QSize>
#include <QString>

namespace settings {
class Settings;
}

namespace imaging {

struct DeviceChoice {
    QString device;      // device text (DeviceSpec); empty = first device
    int input = -1;      // -1 = the device's own
    QSize frameSize;     // invalid = the device's own
    QString pixelFormat; // empty = the device's own

    CaptureOptions options() const;
};

DeviceChoice readDeviceChoice(const settings::Settings &settings);
bool writeDeviceChoice(settings::Settings &settings, const DeviceChoice &choice);

// "720x576" <-> 720 x 576; anything else reads as an invalid size.
QSize parseFrameSize(const QString &text);
QString frameSizeText(QSize size);

} // namespace imaging
