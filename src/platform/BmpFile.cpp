/*
 * Writes a picture as an uncompressed 24-bit BMP, first under the name with ".part" added, then
 * renamed over the real one. header() lays out the 54 leading bytes, and writePixels() converts
 * the rows bottom up and writes them in pieces. The ".part" name is fixed for a path, so writes to
 * the same path must follow one another.
 */
#include "BmpFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;
// Rows are converted and written in pieces of about this size: small enough
// to stay in the cache, large enough for few write calls.
constexpr qint64 kPieceBytes = 256 * 1024;

QByteArray header(qint64 width, qint64 height, qint64 rowBytes)
{
    // Fields not set below stay zero, which for the compression field means uncompressed.
    QByteArray bytes(kHeaderBytes, '\0');
    char *data = bytes.data();
    const qint64 pixelBytes = rowBytes * height;
    data[0] = 'B';
    data[1] = 'M';
    // The casts to 32 bits lose nothing because writeBmpFile() has checked the total. A 5 by 2
    // picture has rows of 16 bytes, so 32 pixel bytes and a file of 86.
    qToLittleEndian(quint32(kHeaderBytes + pixelBytes), data + 2);
    qToLittleEndian(quint32(kHeaderBytes), data + 10);
    qToLittleEndian(quint32(kInfoHeaderBytes), data + 14);
    qToLittleEndian(quint32(width), data + 18);
    qToLittleEndian(quint32(height), data + 22); // positive: bottom row first
    qToLittleEndian(quint16(1), data + 26);      // planes
    qToLittleEndian(quint16(24), data + 28);     // bits per pixel
    qToLittleEndian(quint32(pixelBytes), data + 34);
    qToLittleEndian(quint32(2835), data + 38); // 72 dpi, in pixels per metre
    qToLittleEndian(quint32(2835), data + 42);
    return bytes;
}

void toBgrRow(const QRgb *source, qint64 width, uchar *target)
{
    for (qint64 x = 0; x < width; ++x) {
        const QRgb pixel = source[x];
        target[0] = uchar(qBlue(pixel));
        target[1] = uchar(qGreen(pixel));
        target[2] = uchar(qRed(pixel));
        target += 3;
    }
}

bool writePixels(QFile &file, const QImage &rgb, qint64 rowBytes)
{
    const qint64 height = rgb.height();
    // At 1000 pixels a row takes 3000 bytes, so 262144 / 3000 gives 87 rows to a piece. A row
    // longer than a piece still gets one.
    const qint64 rowsPerPiece = std::max<qint64>(1, kPieceBytes / rowBytes);
    QByteArray piece(rowsPerPiece * rowBytes, '\0'); // the padding stays zero
    for (qint64 first = 0; first < height; first += rowsPerPiece) {
        const qint64 rows = std::min(rowsPerPiece, height - first);
        for (qint64 i = 0; i < rows; ++i) {
            const auto *source = reinterpret_cast<const QRgb *>(rgb.constScanLine(int(height - 1 - (first + i))));
            toBgrRow(source, rgb.width(), reinterpret_cast<uchar *>(piece.data() + i * rowBytes));
        }
        // The last piece may be only partly filled, so just its fresh rows are written: with 100
        // rows and 87 to a piece, 13 remain.
        if (file.write(piece.constData(), rows * rowBytes) != rows * rowBytes)
            return false;
    }
    return true;
}

} // namespace

bool writeBmpFile(const QImage &image, const QString &path, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (image.isNull())
        return fail(QStringLiteral("no picture to write"));

    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const qint64 width = rgb.width(), height = rgb.height();
    // Rounds up to a multiple of 4: 5 pixels are 15 bytes, and (15 + 3) / 4 * 4 = 16.
    const qint64 rowBytes = (width * 3 + 3) / 4 * 4; // rows are padded to 4 bytes
    // Computed in 64 bits, so the product can't wrap before it is compared.
    if (kHeaderBytes + rowBytes * height > std::numeric_limits<qint32>::max())
        return fail(QStringLiteral("picture too large for a BMP file"));

    const QString partPath = path + QStringLiteral(".part");
    QFile part(partPath);
    // Unbuffered, so a full disk shows in the result of write() and not only when the file is
    // closed.
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(part.errorString());
    const QByteArray head = header(width, height, rowBytes);
    if (part.write(head) != head.size() || !writePixels(part, rgb, rowBytes)) {
        // Copied before close() and remove(), which can reset the file's error text.
        const QString reason = part.errorString();
        part.close();
        part.remove();
        return fail(reason);
    }
    part.close();
    // Unlike QFile::rename, replaces an existing file, in one step.
    std::error_code renameError;
    std::filesystem::rename(std::filesystem::path(partPath.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), renameError);
    if (renameError) {
        // Only the part file is removed; whatever was at `path` before is still there.
        part.remove();
        return fail(QString::fromLocal8Bit(renameError.message()));
    }
    return true;
}
