#pragma once
// The thumbnail of a captured picture for the picture list: the whole
// picture scaled down, centred on white, in the 64 x 64 of 图片组画板.
#include <QImage>
#include <QSize>

namespace imaging {

inline constexpr QSize kThumbnailSize(64, 64);

QImage thumbnailPicture(const QImage &picture, QSize size = kThumbnailSize);

} // namespace imaging
