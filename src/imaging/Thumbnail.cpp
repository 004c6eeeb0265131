/*
 * Shrinks a picture in one or two steps and centres it on a white canvas; a null picture leaves
 * just the canvas.
 */
#include "Thumbnail.h"

#include <QPainter>

namespace imaging {

QImage thumbnailPicture(const QImage &picture, QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (picture.isNull() || canvas.isNull())
        return canvas;
    // A cheap first step keeps the area-averaging second step short.
    QImage small = picture;
    // With 64 x 64, a 1920 x 1080 picture goes to 256 x 144, then to 64 x 36, drawn 14 pixels
    // down.
    if (small.width() > 4 * size.width() || small.height() > 4 * size.height())
        small = small.scaled(size * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
    small = small.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&canvas).drawImage((size.width() - small.width()) / 2, (size.height() - small.height()) / 2, small);
    return canvas;
}

} // namespace imaging
