/*
 * Keeps one composed report picture on view in two labels and turns drag, double-click and
 * right-click events on m_canvas into changes of it. A change goes to m_picture first; show() then
 * redraws both labels from it and emits changed(). m_revision rises when the content changes but
 * not when only the sizes do, so setGeometry() redraws without counting. The widgets are looked up
 * by name and checked for null before use.
 */
#include "ReportCanvas.h"

#include "ControlLookup.h"

#include "BmpFile.h"
#include "ImagingTexts.h"

#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {



void makeWhite(QWidget *w)
{
    if (!w)
        return;
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::white);
    w->setPalette(palette);
}

// URLs that don't point to a local file are left out, so an empty result means the drag holds
// nothing usable and eventFilter() passes the event on.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

ReportCanvas::ReportCanvas(QWidget *window, QObject *parent)
    : QObject(parent)
{
    m_canvas = ui::find<QLabel>(window, u"诊断画板"_s);
    m_fullCanvas = ui::find<QLabel>(window, u"模拟诊断画板"_s);
    m_halfCanvas = ui::find<QWidget>(window, u"合并图片画板"_s);
    makeWhite(m_canvas);
    makeWhite(m_fullCanvas);
    if (m_canvas)
        m_canvas->installEventFilter(this);

    // The window is the menu's parent and deletes it, so there is no delete here.
    m_menu = new QMenu(window);
    m_menu->setObjectName(QString::fromUtf8(texts::kCanvasMenu));
    m_menu->setTitle(QString::fromUtf8(texts::kCanvasMenu));
    connect(m_menu->addAction(QString::fromUtf8(texts::kClearPicture)), &QAction::triggered, this, &ReportCanvas::clear);
}

void ReportCanvas::setGeometry(const CaptureGeometry &geometry)
{
    if (m_fullCanvas)
        m_fullCanvas->resize(geometry.report);
    if (m_halfCanvas)
        m_halfCanvas->resize(geometry.half);
    // The widgets were resized above in any case; equal sizes only spare the recomposition and the
    // changed() signal.
    if (geometry.report == m_picture.reportSize() && geometry.half == m_picture.halfSize())
        return;
    m_picture.setSizes(geometry.report, geometry.half);
    show();
}

void ReportCanvas::dropFile(const QString &path, QPoint globalPos)
{
    // The exact middle counts as left: at width 400, x = 200 is left and 201 is right. Without a
    // canvas the file goes to the left.
    const bool right = m_canvas && m_canvas->mapFromGlobal(globalPos).x() > m_canvas->width() / 2.0;
    dropFile(path, right);
}

void ReportCanvas::dropFile(const QString &path, bool rightOfMiddle)
{
    m_picture.drop(PictureSlot::fromFile(path), rightOfMiddle);
    ++m_revision;
    show();
}

void ReportCanvas::setSingle(const QImage &picture)
{
    m_picture.setSingle(PictureSlot::fromImage(picture));
    ++m_revision;
    show();
}

void ReportCanvas::forgetPrevious()
{
    m_picture.forgetPrevious();
}

void ReportCanvas::clear()
{
    // Clearing an already empty picture must not look like a change to a save that compares
    // revisions, though changed() is still emitted.
    if (!m_picture.isEmpty())
        ++m_revision;
    m_picture.clear();
    show();
}

void ReportCanvas::show()
{
    if (m_picture.isEmpty()) {
        // No picture: both canvases plain white.
        if (m_canvas)
            m_canvas->clear();
        if (m_fullCanvas)
            m_fullCanvas->clear();
    } else {
        const QImage &full = m_picture.image();
        if (m_fullCanvas)
            m_fullCanvas->setPixmap(QPixmap::fromImage(full));
        // The proportions may change so that the picture fills the label exactly. A click's x
        // relative to the label width is therefore also its relative place in the picture, which
        // is what removeAt() is given.
        if (m_canvas)
            m_canvas->setPixmap(QPixmap::fromImage(
                full.scaled(m_canvas->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    emit changed();
}

QByteArray ReportCanvas::exportJpeg() const
{
    return encodeReportJpeg(m_picture.image());
}

bool ReportCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_canvas)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
        auto *drag = static_cast<QDropEvent *>(event);
        if (!localFiles(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty())
            break;
        // The side is worked out once, so the files of one drop go to the same side in list order.
        // Each is a composition of its own: three files raise m_revision by three.
        const bool right = drop->position().x() > m_canvas->width() / 2.0;
        for (const QString &file : files)
            dropFile(file, right);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The button is tested first, so removeAt() runs for the left button only; when it returns
        // false, neither the revision nor the labels change.
        if (mouse->button() == Qt::LeftButton && m_picture.removeAt(mouse->position().toPoint().x(), m_canvas->width())) {
            ++m_revision;
            show();
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // popup() returns at once, so the filter doesn't wait for the menu to close.
            m_menu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace imaging
