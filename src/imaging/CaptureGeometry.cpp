#include "CaptureGeometry.h"

namespace imaging {
namespace {

constexpr int kHalfWidth = (kCanvasWidth - 2) / 2; // 235: a 2-pixel seam between the halves

int truncated(double value) { return int(value); }

} // namespace

CaptureGeometry captureGeometry(QSize deviceFrame, const CaptureRegion &region)
{
    const double wd = deviceFrame.width(), hd = deviceFrame.height();
    const int cw = truncated(wd * region.width / kVideoWidth);
    const int ch = truncated(hd * region.height / kVideoHeight);
    // The cut fills one half at its own resolution along its limiting side.
    const int h = double(ch) * kHalfWidth >= double(cw) * kCanvasHeight
        ? ch
        : truncated(double(kCanvasHeight) / kHalfWidth * cw);
    return {QSize(cw, ch),
            QSize(truncated(double(kCanvasWidth) / kCanvasHeight * h), h),
            QSize(truncated(double(kHalfWidth) / kCanvasHeight * h), h)};
}

QPoint cutOrigin(QSize deviceFrame, const CaptureRegion &region)
{
    return QPoint(truncated(double(deviceFrame.width()) * region.left / kVideoWidth),
                  truncated(double(deviceFrame.height()) * region.top / kVideoHeight));
}

QImage cutPicture(const QImage &frame, QSize deviceFrame, const CaptureRegion &region)
{
    if (frame.isNull() || deviceFrame.isEmpty())
        return {};
    const QImage sized = frame.size() == deviceFrame
        ? frame
        : frame.scaled(deviceFrame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect cut(cutOrigin(deviceFrame, region), captureGeometry(deviceFrame, region).cut);
    // The whole frame needs no copy of its megabytes.
    return cut == sized.rect() ? sized : sized.copy(cut);
}

} // namespace imaging
