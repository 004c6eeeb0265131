#pragma once
// The logo printed beside the title, by the logo choice: the built-in emblem
// ("默认"), the own logo file ("自选", read by its content whatever its name
// says), or none ("不显", or a file that is no picture).
#include <QImage>
#include <QString>

namespace printing {

// The own logo file in the program folder (any picture format, this name).
inline constexpr char kOwnLogoFileName[] = "标志图片.bmp";

QImage reportLogo(const QString &choice, const QString &ownLogoPath);

// A larger file is no logo or picture this program reads.
inline constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

// A picture file read by its content; null when it is none, or not a
// regular file, or larger than kMaxPictureBytes.
QImage readPicture(const QString &path);

} // namespace printing
