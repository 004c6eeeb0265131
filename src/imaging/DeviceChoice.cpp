/*
 * Carries the user's capture source between the settings, where each part is text, and the options
 * for opening a device. Reading turns unusable text into the "device's own" value, and writing
 * turns that value back into empty text, so an unset choice survives the round trip.
 */
#include "DeviceChoice.h"

#include "Settings.h"

#include <QRegularExpression>

namespace imaging {
CaptureOptions DeviceChoice::options() const
{
    CaptureOptions o;
    o.input = input;
    o.frameSize = frameSize;
    o.pixelFormat = pixelFormat;
    return o;
}

DeviceChoice readDeviceChoice(const settings::Settings &settings)
{
    using settings::Key;
    DeviceChoice c;
    c.device = settings.stored(Key::CaptureDevice);
    bool ok = false;
    const int input = settings.stored(Key::CaptureInput).toInt(&ok);
    // toInt gives 0 for text such as "abc", which is a real input index, so ok has to be checked
    // too.
    c.input = ok && input >= 0 ? input : -1;
    c.frameSize = parseFrameSize(settings.stored(Key::CaptureFrameSize));
    c.pixelFormat = settings.stored(Key::CapturePixelFormat);
    return c;
}

bool writeDeviceChoice(settings::Settings &settings, const DeviceChoice &c)
{
    using settings::Key;
    // Stops at the first store that fails; the keys after it are not written.
    return settings.store(Key::CaptureDevice, c.device)
        && settings.store(Key::CaptureInput, c.input >= 0 ? QString::number(c.input) : QString())
        && settings.store(Key::CaptureFrameSize, frameSizeText(c.frameSize))
        && settings.store(Key::CapturePixelFormat, c.pixelFormat);
}

QSize parseFrameSize(const QString &text)
{
    // Five digits at most keep both numbers within int. Spaces around the numbers and a capital X
    // are accepted.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    // "0x576" matches the pattern but has no area, so it becomes the invalid size as well.
    return size.isEmpty() ? QSize() : size;
}

QString frameSizeText(QSize size)
{
    return size.isValid() && !size.isEmpty() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                                             : QString();
}

} // namespace imaging
