#pragma once
// The report picture: one captured picture, or two side by side, composed at
// the report picture size (aspect ratio 472 : 184 of the diagnosis canvas).
// Keeps the current and the previous picture and which side each is on.
// Plain picture logic; the canvases only show what it composed.
#include <QImage>
#include <QSize>
#include <QString>

namespace imaging {

// One picture put on the canvas. `present` is false when there is none; a
// present picture whose file did not decode has a null image and shows as
// white (an empty half, or an empty report picture).
struct PictureSlot {
    bool present = false;
    QImage image;

    static PictureSlot fromFile(const QString &path);
    static PictureSlot fromImage(const QImage &image) { return {true, image}; }
};

// `picture` fitted into a white canvas of `size`: as large as fits, aspect
// ratio kept, centred. A null picture gives the white canvas.
QImage fitPicture(const QImage &picture, QSize size);

// The report picture as it is stored: JPEG of quality 75, encoded in memory
// from the opaque RGB picture. Empty when the picture is null or encoding
// failed (the reason is logged).
inline constexpr int kReportJpegQuality = 75;
QByteArray encodeReportJpeg(const QImage &picture);

enum class Arrangement { Single, CurrentRight, CurrentLeft };

class ReportPicture {
public:
    // The report picture size and the size of one of two halves; the
    // picture is composed again at the new size.
    void setSizes(QSize report, QSize half);
    QSize reportSize() const { return m_report; }
    QSize halfSize() const { return m_half; }

    // A picture dropped on the canvas, right or left of its middle. The
    // first makes a single picture; with an earlier one the two share the
    // picture, the new one on the side of the drop.
    void drop(const PictureSlot &picture, bool rightOfMiddle);

    // The picture alone, replacing whatever was there.
    void setSingle(const PictureSlot &picture);

    // The previous picture is forgotten; the composed picture stays as it is.
    void forgetPrevious();

    // Double-click at `x` on a canvas `width` wide. One picture: all is
    // cleared. Two: the clicked half's picture goes, the other stays as a
    // single picture; the middle column changes nothing. Returns whether
    // anything changed.
    bool removeAt(int x, int width);

    // No pictures; the composed picture is white.
    void clear();

    // The composed report picture (white where no picture is), of reportSize().
    const QImage &image() const;
    bool isEmpty() const { return !m_current.present && !m_previous.present; }
    const PictureSlot &current() const { return m_current; }
    const PictureSlot &previous() const { return m_previous; }
    Arrangement arrangement() const { return m_arrangement; }

private:
    void compose();

    QSize m_report;
    QSize m_half;
    PictureSlot m_current;
    PictureSlot m_previous;
    Arrangement m_arrangement = Arrangement::Single;
    mutable QImage m_image; // null while empty until image() is asked
};

} // namespace imaging
