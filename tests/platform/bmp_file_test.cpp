/*
 * Checks a bitmap writer byte by byte and through Qt's own reader, then checks how it fails. A
 * generated image is written to a temporary folder, its raw header and first stored pixel are
 * compared with the BMP layout, and the file is loaded again. The failure cases look at both the
 * error text and what remains on disk.
 */
#include "BmpFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each channel has its own formula, so flipped rows, swapped channels or a shifted row show up in
// the comparison.
QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (y * 13) & 0xff, (x ^ y) & 0xff));
    return image;
}

TEST(BmpFile, WritesA24BitBottomUpBitmapThatReadsBackExactly)
{
    QTemporaryDir folder;
    // Widths whose rows need 0, 1, 2 and 3 bytes of padding.
    for (const QSize size : {QSize(4, 3), QSize(1, 1), QSize(458, 343), QSize(3, 2), QSize(720, 576)}) {
        const QString path = folder.filePath(u"临时图片.bmp"_s);
        const QImage image = patterned(size);
        QString error;
        ASSERT_TRUE(writeBmpFile(image, path, &error)) << error.toStdString();

        const QByteArray bytes = readBytes(path);
        // Rows are padded to a multiple of 4 bytes: 458 pixels take 1374 bytes and are stored in
        // 1376. The 54 bytes before them are the two BMP headers.
        const int rowBytes = (size.width() * 3 + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 54 + rowBytes * size.height());
        EXPECT_EQ(bytes.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), size.height()); // bottom-up
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
        const QRgb bottomLeft = image.pixel(0, size.height() - 1);
        // Bytes 54 to 56 hold blue, green and red of the bottom-left pixel. The cast keeps values
        // above 127 from comparing as negative numbers.
        EXPECT_EQ(uchar(bytes[54]), qBlue(bottomLeft));
        EXPECT_EQ(uchar(bytes[56]), qRed(bottomLeft));

        EXPECT_EQ(QImage(path, "BMP").convertToFormat(QImage::Format_RGB32), image);
        EXPECT_FALSE(QFile::exists(path + u".part"_s));
    }
}

TEST(BmpFile, FailureLeavesWhatWasThere)
{
    QTemporaryDir folder;
    const QString taken = folder.filePath(u"a folder"_s);
    // The folder in the way is not empty, so the check on its content below shows that it was not
    // removed to make room.
    ASSERT_TRUE(QDir().mkpath(taken + u"/inside"_s));
    QString error;
    EXPECT_FALSE(writeBmpFile(patterned(QSize(8, 8)), taken, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(taken + u"/inside"_s).isDir());
    EXPECT_FALSE(QFile::exists(taken + u".part"_s));

    error.clear();
    EXPECT_FALSE(writeBmpFile(patterned(QSize(8, 8)), folder.filePath(u"missing/x.bmp"_s), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(writeBmpFile(QImage(), folder.filePath(u"x.bmp"_s), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(u"x.bmp"_s)));
}

} // namespace
