// The capture geometry: cut, report picture and half sizes, and where the
// cut lies in the device frame.
#include "CaptureGeometry.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

struct GeometryCase {
    QSize frame;
    CaptureRegion region;
    CaptureGeometry expected;
    QPoint origin;
};

const GeometryCase kCases[] = {
    // Video box, whole area: the 918 x 358 example.
    {{458, 343}, {0, 458, 0, 343}, {{458, 343}, {918, 358}, {457, 358}}, {0, 0}},
    // PAL card, whole area: the cut is narrower than a half, its height rules.
    {{720, 576}, {0, 458, 0, 343}, {{720, 576}, {1477, 576}, {735, 576}}, {0, 0}},
    {{720, 576}, {100, 200, 50, 250}, {{314, 419}, {1074, 419}, {535, 419}}, {157, 83}},
    {{720, 576}, {0, 458, 60, 120}, {{720, 201}, {1444, 563}, {719, 563}}, {0, 100}},
    // Full HD: wider than a half, its width rules.
    {{1920, 1080}, {0, 458, 0, 343}, {{1920, 1080}, {3855, 1503}, {1919, 1503}}, {0, 0}},
    {{1920, 1080}, {37, 300, 12, 280}, {{1257, 881}, {2524, 984}, {1256, 984}}, {155, 37}},
    // The smallest region in the far corner.
    {{1920, 1080}, {443, 15, 328, 15}, {{62, 47}, {123, 48}, {61, 48}}, {1857, 1032}},
    {{640, 480}, {20, 400, 0, 343}, {{558, 480}, {1231, 480}, {613, 480}}, {27, 0}},
};

// Each pixel tells its own place.
QImage coordinateImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return image;
}

} // namespace

TEST(CaptureGeometry, SizesAndOriginFollowTheFormulas)
{
    for (const GeometryCase &c : kCases) {
        SCOPED_TRACE(testing::Message() << c.frame.width() << "x" << c.frame.height() << " region "
                                        << c.region.left << "," << c.region.width << "," << c.region.top << ","
                                        << c.region.height);
        EXPECT_EQ(captureGeometry(c.frame, c.region), c.expected);
        EXPECT_EQ(cutOrigin(c.frame, c.region), c.origin);
    }
}

TEST(CaptureGeometry, CutIsTheRegionOfTheFrame)
{
    for (const GeometryCase &c : kCases) {
        const QImage frame = coordinateImage(c.frame);
        const QImage cut = cutPicture(frame, c.frame, c.region);
        ASSERT_EQ(cut.size(), c.expected.cut);
        for (const QPoint at : {QPoint(0, 0), QPoint(cut.width() - 1, cut.height() - 1)})
            EXPECT_EQ(cut.pixel(at), frame.pixel(c.origin + at));
    }
}

TEST(CaptureGeometry, FrameOfAnotherSizeIsScaledToTheDeviceFrameFirst)
{
    QImage frame(360, 288, QImage::Format_RGB32);
    frame.fill(Qt::red);
    QPainter(&frame).fillRect(180, 0, 180, 288, Qt::blue);
    const QImage cut = cutPicture(frame, {720, 576}, {0, 229, 0, 343});
    ASSERT_EQ(cut.size(), QSize(360, 576));
    EXPECT_EQ(cut.pixel(10, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(cut.pixel(340, 10), QColor(Qt::red).rgb());
    EXPECT_TRUE(cutPicture(QImage(), {720, 576}, {}).isNull());
}
