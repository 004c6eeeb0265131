#pragma once
// The sizes a captured picture goes through: the cut out of the device
// frame, the report picture (aspect ratio 472 : 184 of the diagnosis canvas)
// and its half for two pictures side by side. Every result is truncated
// toward zero after a double-precision evaluation in the written order.
#include "RegionEdges.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace imaging {

inline constexpr int kCanvasWidth = 472; // the diagnosis canvas 诊断画板
inline constexpr int kCanvasHeight = 184;

struct CaptureGeometry {
    QSize cut;    // 截图画板: the region scaled into the device frame
    QSize report; // 模拟诊断画板: the report picture
    QSize half;   // 合并图片画板: one picture of two

    friend bool operator==(const CaptureGeometry &, const CaptureGeometry &) = default;
};

CaptureGeometry captureGeometry(QSize deviceFrame, const CaptureRegion &region);

// Top-left corner of the cut in the device frame.
QPoint cutOrigin(QSize deviceFrame, const CaptureRegion &region);

// The region cut out of `frame`, which is first brought to the device frame
// size when it has another size.
QImage cutPicture(const QImage &frame, QSize deviceFrame, const CaptureRegion &region);

} // namespace imaging
