#include "ReportLogo.h"

#include "BuiltinLogo.h"
#include "SettingsSchema.h"

#include <QImageReader>

namespace printing {

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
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
