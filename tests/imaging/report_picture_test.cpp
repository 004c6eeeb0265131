// The report picture: the fit rule, one and two pictures, replacement by a
// third, double-click removal and pictures that cannot be read.
#include "ReportPicture.h"
#include "Thumbnail.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace imaging;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);

// The 918 x 358 example: a full video-box cut of 458 x 343.
const QSize kReport(918, 358);
const QSize kHalf(457, 358);
const QSize kCut(458, 343);

// The folder is deleted with this object, so it has to outlive the reading of the paths it hands
// out.
struct Files {
    QTemporaryDir dir;

    // Adds .bmp to the name itself, while text() takes the full file name. The same name given
    // twice writes the same file again. One flat colour in a lossless format lets the tests
    // compare exact colours.
    QString picture(const char *name, QRgb colour, QSize size = kCut)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QString::fromUtf8(name) + QStringLiteral(".bmp"));
        image.save(path, "BMP");
        return path;
    }
    QString text(const char *name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a picture");
        return path;
    }
};

// Colours along one row, run-length: {first column, colour} at each change.
std::vector<std::pair<int, QRgb>> runs(const QImage &image, int row)
{
    // The first column starts a run, so a row of one colour gives a single entry at 0. A run's end
    // is not stored: it lasts until the next entry or the right edge.
    std::vector<std::pair<int, QRgb>> result;
    for (int x = 0; x < image.width(); ++x) {
        // Alpha is forced to opaque so that just red, green and blue decide where a run ends, and
        // the result matches the qRgb() constants.
        const QRgb pixel = image.pixel(x, row) | 0xff000000;
        if (result.empty() || result.back().second != pixel)
            result.emplace_back(x, pixel);
    }
    return result;
}

using Runs = std::vector<std::pair<int, QRgb>>;

ReportPicture example()
{
    ReportPicture picture;
    picture.setSizes(kReport, kHalf);
    return picture;
}

} // namespace

TEST(FitPicture, KeepsTheAspectRatioCentredOnWhite)
{
    // The drawn rectangle is the largest with the picture's ratio that fits, in whole pixels. For
    // 458 x 343 on 918 x 358 the height limits: 458 * 358 / 343 gives 478 columns, and (918 - 478)
    // / 2 starts them at 220. On 457 x 358 the width limits: 343 * 457 / 458 gives 342 rows, with
    // (358 - 342) / 2 = 8 above.
    struct Case {
        QSize picture;
        QSize canvas;
        QRect drawn;
    };
    const Case cases[] = {
        {{200, 100}, {100, 100}, {0, 25, 100, 50}},  // wider: full width, bars above and below
        {{100, 200}, {100, 100}, {25, 0, 50, 100}},  // taller: full height, bars left and right
        {{458, 343}, {918, 358}, {220, 0, 478, 358}}, // a cut alone in the report picture
        {{458, 343}, {457, 358}, {0, 8, 457, 342}},   // a cut in one half
        {{472, 184}, {944, 368}, {0, 0, 944, 368}},   // same ratio: fills
    };
    for (const Case &c : cases) {
        QImage red(c.picture, QImage::Format_RGB32);
        red.fill(kRed);
        const QImage fitted = fitPicture(red, c.canvas);
        ASSERT_EQ(fitted.size(), c.canvas);
        const QRect r = c.drawn;
        const QPoint middle = r.center();
        // QRect::right() and bottom() are the last column and row inside the rectangle, so these
        // four pixels are the outermost red ones.
        EXPECT_EQ(fitted.pixel(r.left(), middle.y()), kRed);
        EXPECT_EQ(fitted.pixel(r.right(), middle.y()), kRed);
        EXPECT_EQ(fitted.pixel(middle.x(), r.top()), kRed);
        EXPECT_EQ(fitted.pixel(middle.x(), r.bottom()), kRed);
        // The neighbour just outside must be white, which fixes the edge to the pixel. Where the
        // picture touches the canvas edge there is no neighbour, and pixel() would read outside
        // the image.
        if (r.left() > 0) {
            EXPECT_EQ(fitted.pixel(r.left() - 1, middle.y()), kWhite);
        }
        if (r.right() < c.canvas.width() - 1) {
            EXPECT_EQ(fitted.pixel(r.right() + 1, middle.y()), kWhite);
        }
        if (r.top() > 0) {
            EXPECT_EQ(fitted.pixel(middle.x(), r.top() - 1), kWhite);
        }
        if (r.bottom() < c.canvas.height() - 1) {
            EXPECT_EQ(fitted.pixel(middle.x(), r.bottom() + 1), kWhite);
        }
    }
    // A null picture still gives a canvas of the requested size, with white where the picture
    // would be.
    const QImage none = fitPicture(QImage(), {30, 20});
    EXPECT_EQ(none.size(), QSize(30, 20));
    EXPECT_EQ(none.pixel(15, 10), kWhite);
}

TEST(ReportPicture, DropsMakeOneThenTwoPicturesAndTheThirdReplaces)
{
    Files files;
    ReportPicture picture = example();
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_EQ(picture.image().size(), kReport);

    // First drop: one picture fitted into the whole report picture.
    picture.drop(PictureSlot::fromFile(files.picture("red", kRed)), true);
    EXPECT_EQ(picture.arrangement(), Arrangement::Single);
    // Row 179 is the middle of 358 rows. Red covers the 478 columns 220 to 697; asking for the
    // right half has no effect on a first picture.
    EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kWhite}, {220, kRed}, {698, kWhite}}));

    // Second drop on the right half: the first goes left, a white seam at 457 to 461.
    picture.drop(PictureSlot::fromFile(files.picture("blue", kBlue)), true);
    EXPECT_EQ(picture.arrangement(), Arrangement::CurrentRight);
    // Red fills columns 0 to 456 and blue 462 to 917. The flag gives the side of the new picture,
    // and the older one takes the other.
    EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kRed}, {457, kWhite}, {462, kBlue}}));
    // The picture in each half is 342 rows high and begins at row 8, so row 4 misses both.
    EXPECT_EQ(runs(picture.image(), 4), (Runs{{0, kWhite}})); // above both halves' pictures

    // Third drop on the left half: the third left, the second right.
    picture.drop(PictureSlot::fromFile(files.picture("green", kGreen)), false);
    EXPECT_EQ(picture.arrangement(), Arrangement::CurrentLeft);
    // Two pictures are kept at most: red is gone, and blue, now the older, is on the right because
    // green took the left.
    EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kGreen}, {457, kWhite}, {462, kBlue}}));
}

TEST(ReportPicture, DoubleClickRemovesOnePictureOfTwo)
{
    struct Case {
        const char *what;
        bool newerOnTheRight;
        // A column in a view 472 wide, not in the report picture: 300 lies right of the middle at
        // 236, though it would be in the left half of 918.
        int x;
        QRgb kept; // fitted as a single picture afterwards
    };
    const Case cases[] = {
        {"right half, the newer", true, 300, kRed},
        {"left half, the older", true, 100, kBlue},
        {"left half, the newer", false, 100, kRed},
        {"right half, the older", false, 400, kBlue},
    };
    Files files;
    const QString red = files.picture("red", kRed);
    const QString blue = files.picture("blue", kBlue);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReportPicture picture = example();
        picture.drop(PictureSlot::fromFile(red), true);
        picture.drop(PictureSlot::fromFile(blue), c.newerOnTheRight);
        // The side clicked decides what goes, not the age. In the first case red is left and blue
        // right, so 300 removes blue.
        ASSERT_TRUE(picture.removeAt(c.x, 472));
        EXPECT_EQ(picture.arrangement(), Arrangement::Single);
        EXPECT_FALSE(picture.previous().present);
        // The survivor is fitted again over the whole report picture instead of staying in its
        // half.
        EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kWhite}, {220, c.kept}, {698, kWhite}}));
        // One picture left: the next double-click clears all.
        ASSERT_TRUE(picture.removeAt(c.x, 472));
        EXPECT_TRUE(picture.isEmpty());
        EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kWhite}}));
        EXPECT_FALSE(picture.removeAt(c.x, 472));
    }
}

TEST(ReportPicture, DoubleClickOnTheMiddleColumnChangesNothing)
{
    Files files;
    ReportPicture picture = example();
    picture.drop(PictureSlot::fromFile(files.picture("red", kRed)), true);
    picture.drop(PictureSlot::fromFile(files.picture("blue", kBlue)), true);
    const QImage before = picture.image();
    // 236 is exactly 472 / 2 and belongs to neither half, so the call reports that nothing was
    // removed.
    EXPECT_FALSE(picture.removeAt(236, 472));
    EXPECT_EQ(picture.image(), before);
    EXPECT_EQ(picture.arrangement(), Arrangement::CurrentRight);
}

TEST(ReportPicture, UnreadablePicturesLeaveTheirPlaceWhite)
{
    Files files;
    // A file that is no picture counts as a picture that shows white.
    ReportPicture picture = example();
    picture.drop(PictureSlot::fromFile(files.picture("red", kRed)), true);
    picture.drop(PictureSlot::fromFile(files.text("garbage.bmp")), true);
    EXPECT_EQ(picture.arrangement(), Arrangement::CurrentRight);
    // The unreadable file takes the right half like any picture: red is fitted into the left half,
    // and white runs from 457 to the right edge.
    EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kRed}, {457, kWhite}}));

    // A missing file alone gives an empty report picture.
    ReportPicture alone = example();
    alone.drop(PictureSlot::fromFile(files.dir.filePath(QStringLiteral("gone.bmp"))), false);
    // Unlike the garbage file above, a path with no file behind it does not count as a picture.
    EXPECT_TRUE(alone.isEmpty());
    EXPECT_EQ(runs(alone.image(), 179), (Runs{{0, kWhite}}));
}

TEST(ReportPicture, CaptureForANewExaminationStandsAlone)
{
    Files files;
    ReportPicture picture = example();
    picture.drop(PictureSlot::fromFile(files.picture("red", kRed)), true);
    picture.drop(PictureSlot::fromFile(files.picture("blue", kBlue)), true);
    picture.forgetPrevious();
    QImage green(kCut, QImage::Format_RGB32);
    green.fill(kGreen);
    picture.setSingle(PictureSlot::fromImage(green));
    EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kWhite}, {220, kGreen}, {698, kWhite}}));
    // The next drop pairs with it.
    picture.drop(PictureSlot::fromFile(files.picture("red", kRed)), false);
    // Green was set, not dropped, yet it counts as the older picture and goes to the right half
    // when red is dropped on the left.
    EXPECT_EQ(runs(picture.image(), 179), (Runs{{0, kRed}, {457, kWhite}, {462, kGreen}}));
}

TEST(ReportPicture, NewSizesComposeAgain)
{
    Files files;
    ReportPicture picture = example();
    picture.drop(PictureSlot::fromFile(files.picture("red", kRed)), true);
    // The held picture is fitted again without a new drop. It becomes 458 * 576 / 343 = 769
    // columns wide from column 354, so the centre pixel (738, 288) is red.
    picture.setSizes({1477, 576}, {735, 576});
    EXPECT_EQ(picture.image().size(), QSize(1477, 576));
    EXPECT_EQ(picture.image().pixel(738, 288), kRed);
    picture.clear();
    EXPECT_EQ(picture.image().size(), QSize(1477, 576));
    EXPECT_EQ(runs(picture.image(), 288), (Runs{{0, kWhite}}));
}

TEST(Thumbnail, WholePictureScaledDownAndCentred)
{
    QImage wide(1920, 960, QImage::Format_RGB32);
    wide.fill(kRed);
    // 1920 x 960 shrinks by 30 to 64 x 32, which leaves 16 white rows above and below. Red covers
    // rows 16 to 47, and the checks sit on both sides of each border.
    const QImage thumbnail = thumbnailPicture(wide);
    ASSERT_EQ(thumbnail.size(), QSize(64, 64));
    EXPECT_EQ(thumbnail.pixel(32, 15), kWhite);
    EXPECT_EQ(thumbnail.pixel(0, 16), kRed);
    EXPECT_EQ(thumbnail.pixel(63, 47), kRed);
    EXPECT_EQ(thumbnail.pixel(32, 48), kWhite);
}
