#include "ReportLogo.h"

#include "BuiltinLogo.h"
#include "SettingsSchema.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace printing {

QImage readPicture(const QString &path)
{
    // Only a regular file is read: a pipe or a device named like the logo
    // would hold the reading thread for good.
    const regularfile::Read file = regularfile::readAll(path, kMaxPictureBytes);
    if (!file.ok())
        return {};
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage reportLogo(const QString &choice, const QString &ownLogoPath)
{
    if (choice == settings::modeDefault())
        return builtinLogo();
    if (choice == settings::logoOwn())
        return readPicture(ownLogoPath);
    return {};
}

} // namespace printing
