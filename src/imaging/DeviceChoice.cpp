#include "DeviceChoice.h"

#include "ImagingKeys.h"
#include "IniFile.h"

#include <QRegularExpression>

namespace imaging {
namespace {

QString str(const char *s) { return QString::fromUtf8(s); }

} // namespace

CaptureOptions DeviceChoice::options() const
{
    CaptureOptions o;
    o.input = input;
    o.frameSize = frameSize;
    o.pixelFormat = pixelFormat;
    return o;
}

DeviceChoice readDeviceChoice(const IniFile &file)
{
    const QString section = str(keys::kSection);
    DeviceChoice c;
    c.device = file.readValue(section, str(keys::kDevice));
    bool ok = false;
    const int input = file.readValue(section, str(keys::kInput)).toInt(&ok);
    c.input = ok && input >= 0 ? input : -1;
    c.frameSize = parseFrameSize(file.readValue(section, str(keys::kFrameSize)));
    c.pixelFormat = file.readValue(section, str(keys::kPixelFormat));
    return c;
}

bool writeDeviceChoice(IniFile &file, const DeviceChoice &c)
{
    const QString section = str(keys::kSection);
    return file.writeValue(section, str(keys::kDevice), c.device)
        && file.writeValue(section, str(keys::kInput), c.input >= 0 ? QString::number(c.input) : QString())
        && file.writeValue(section, str(keys::kFrameSize), frameSizeText(c.frameSize))
        && file.writeValue(section, str(keys::kPixelFormat), c.pixelFormat);
}

QSize parseFrameSize(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    return size.isEmpty() ? QSize() : size;
}

QString frameSizeText(QSize size)
{
    return size.isValid() && !size.isEmpty() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                                             : QString();
}

} // namespace imaging
