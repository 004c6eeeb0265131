/*
 * Paints a ring and two 24 by 70 bars, all centred on (53, 53), the middle of the image, so the
 * cross sits evenly inside the ring.
 */
#include "BuiltinLogo.h"

#include <QPainter>

QImage builtinLogo()
{
    QImage image(106, 106, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(0xD0, 0x10, 0x1A);
    p.setPen(QPen(red, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 98, 98));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRect(QRect(41, 18, 24, 70));
    p.drawRect(QRect(18, 41, 70, 24));
    return image;
}
