/*
 * Builds the report picture from at most two slots, the current picture and the one before it.
 * Drops, single pictures and removals change the slots and the arrangement first and then call
 * compose(), which redraws the cached image from them. An empty report keeps a null image until
 * image() asks for it. Forgetting the previous picture is the exception: it changes the slot but
 * leaves the cached image as it is until the next compose().
 */
#include "ReportPicture.h"

#include "ImagingLog.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

namespace imaging {

PictureSlot PictureSlot::fromFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return {};
    // The format is recognised from the bytes, so the file's extension does not matter.
    return {true, QImage::fromData(bytes)};
}

QByteArray encodeReportJpeg(const QImage &picture)
{
    if (picture.isNull()) {
        qCWarning(lcImaging) << "no report picture to encode";
        return {};
    }
    // The stored picture is opaque RGB at 72 dpi (2835 pixels per metre),
    // as the pictures stored by earlier versions are, whatever the canvas held.
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    rgb.setDotsPerMeterX(2835);
    rgb.setDotsPerMeterY(2835);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter jpeg(&buffer, "JPEG");
    jpeg.setQuality(kReportJpegQuality);
    if (!jpeg.write(rgb)) {
        qCWarning(lcImaging) << "report picture not encoded as JPEG:" << jpeg.errorString();
        return {};
    }
    return bytes;
}

QImage fitPicture(const QImage &picture, QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (picture.isNull() || canvas.isNull())
        return canvas;
    const double pw = picture.width(), ph = picture.height();
    const double cw = size.width(), ch = size.height();
    QRect target;
    // A relatively wider picture takes the full width, a narrower one the full height. A 400 x 300
    // picture in 472 x 184 has ratio 1.33 against 2.57, so it becomes 245 x 184 at x = 113. The
    // tolerance keeps equal ratios in the first branch despite rounding.
    if (pw / ph >= cw / ch - 1e-7) {
        const int h = int(ph / pw * cw);
        target = QRect(0, int((ch - h) / 2), size.width(), h);
    } else {
        const int w = int(pw / ph * ch);
        target = QRect(int((cw - w) / 2), 0, w, size.height());
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return canvas;
}

void ReportPicture::setSizes(QSize report, QSize half)
{
    // The same sizes keep the cached image, which may still show a picture that forgetPrevious()
    // took out of its slot.
    if (report == m_report && half == m_half && !m_image.isNull())
        return;
    m_report = report;
    m_half = half;
    compose();
}

void ReportPicture::drop(const PictureSlot &picture, bool rightOfMiddle)
{
    // The current picture moves over before it is replaced; a third drop therefore loses the
    // oldest one.
    m_previous = m_current;
    m_current = picture;
    if (!m_previous.present)
        m_arrangement = Arrangement::Single;
    else
        m_arrangement = rightOfMiddle ? Arrangement::CurrentRight : Arrangement::CurrentLeft;
    compose();
}

void ReportPicture::setSingle(const PictureSlot &picture)
{
    m_current = picture;
    m_previous = {};
    m_arrangement = Arrangement::Single;
    compose();
}

void ReportPicture::forgetPrevious()
{
    m_previous = {};
}

bool ReportPicture::removeAt(int x, int width)
{
    if (!m_previous.present) {
        if (!m_current.present)
            return false;
        clear();
        return true;
    }
    // With CurrentRight, a click at x = 100 of 472 is in the left half, where the previous picture
    // lies, so the current one stays. Only a click on the current picture's own side moves the
    // previous one into its place. An odd width has no middle column: 471 / 2.0 equals no x.
    const double middle = width / 2.0;
    if (x == middle)
        return false;
    const bool leftHalf = x < middle;
    const bool currentIsLeft = m_arrangement == Arrangement::CurrentLeft;
    if (leftHalf == currentIsLeft)
        m_current = m_previous;
    m_previous = {};
    m_arrangement = Arrangement::Single;
    compose();
    return true;
}

void ReportPicture::clear()
{
    m_current = {};
    m_previous = {};
    m_arrangement = Arrangement::Single;
    compose();
}

const QImage &ReportPicture::image() const
{
    if (m_image.isNull() && isEmpty())
        m_image = fitPicture(QImage(), m_report);
    return m_image;
}

void ReportPicture::compose()
{
    // An empty picture is white; it is made only when asked for, so that
    // start-up does not fill a full-size picture nobody looks at yet.
    if (isEmpty()) {
        m_image = QImage();
        return;
    }
    // The arrangement can still name two halves after forgetPrevious(), so the slot is tested as
    // well.
    if (m_arrangement == Arrangement::Single || !m_previous.present) {
        m_image = fitPicture(m_current.present ? m_current.image : QImage(), m_report);
        return;
    }
    m_image = QImage(m_report, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    if (m_image.isNull())
        return;
    const bool currentIsLeft = m_arrangement == Arrangement::CurrentLeft;
    const PictureSlot &left = currentIsLeft ? m_current : m_previous;
    const PictureSlot &right = currentIsLeft ? m_previous : m_current;
    QPainter painter(&m_image);
    painter.drawImage(0, 0, fitPicture(left.image, m_half));
    // One pixel further right than flush: the right half's last column
    // falls outside, leaving a white seam between the halves.
    painter.drawImage(m_report.width() - m_half.width() + 1, 0, fitPicture(right.image, m_half));
}

} // namespace imaging
