#pragma once
// Window wiring of the report picture: the diagnosis canvas 诊断画板 shows
// it, the hidden 模拟诊断画板 holds it at full size. Drops of picture files
// (from the file manager), double-click removal and the menu "图片框右键"
// with "清空图片". The composition itself is ReportPicture's.
#include "CaptureGeometry.h"
#include "ReportPicture.h"

#include <QObject>

class QLabel;
class QMenu;
class QWidget;

namespace imaging {

class ReportCanvas : public QObject {
    Q_OBJECT
public:
    explicit ReportCanvas(QWidget *window, QObject *parent);

    const ReportPicture &picture() const { return m_picture; }
    QLabel *canvas() const { return m_canvas; }
    QMenu *menu() const { return m_menu; }

    void setGeometry(const CaptureGeometry &geometry);

    // A picture file put on the canvas at `globalPos` (its side of the middle counts).
    void dropFile(const QString &path, QPoint globalPos);
    void dropFile(const QString &path, bool rightOfMiddle);
    void setSingle(const QImage &picture);
    void forgetPrevious();
    void clear();

    // The whole report picture written as BMP to `bmpPath`, that file
    // converted to JPEG (quality 75) at `jpegPath`; returns the JPEG bytes,
    // empty when a step fails.
    QByteArray exportJpeg() const;
    // Counts the compositions (drops, a capture set alone, removing or
    // clearing a picture), so a save can tell whether the picture was changed.
    int revision() const { return m_revision; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();

    ReportPicture m_picture;
    QLabel *m_canvas = nullptr;      // 诊断画板
    QLabel *m_fullCanvas = nullptr;  // 模拟诊断画板
    QWidget *m_halfCanvas = nullptr; // 合并图片画板
    QMenu *m_menu = nullptr;
    int m_revision = 0;
};

} // namespace imaging
