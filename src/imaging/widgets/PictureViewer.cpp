/*
 * Shows one picture file at a time in a window that is built on demand and reused while open. A
 * call to show records the path, creates the window if there is none, then sizes everything from
 * the decoded file. Closing deletes the window, which empties both the guarded pointer and the
 * path, so the next call builds a new one. Layout uses the widgets made during creation, so
 * creation has to come first.
 */
#include "PictureViewer.h"

#include "ImagingTexts.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QKeyEvent>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


constexpr int kStripHeight = 31;
constexpr int kCloseSize = 22;
constexpr int kCloseFromRight = 26;
constexpr int kCloseTop = 5;

} // namespace

PictureViewer::PictureViewer(QWidget *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
}

void PictureViewer::show(const QString &path)
{
    m_path = path;
    // Laid out before it is first shown, so the window appears at its final size. An open one is
    // refitted but stays where the user moved it.
    if (!m_window) {
        create();
        layOut();
        m_window->move(0, 0);
        m_window->show();
    } else {
        layOut();
    }
    m_window->raise();
    m_window->activateWindow();
}

void PictureViewer::create()
{
    auto *w = new QWidget(m_owner, Qt::Window);
    w->setObjectName(u"图片查看窗口"_s);
    w->setWindowTitle(QString::fromUtf8(texts::kViewerTitle));
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &QObject::destroyed, this, [this] { m_path.clear(); });

    auto *caption = new QLabel(QString::fromUtf8(texts::kViewerLabel), w);
    caption->setObjectName(u"标签1"_s);
    caption->move(8, 4);

    m_close = new QPushButton(w);
    m_close->setObjectName(u"图形按钮1"_s);
    m_close->setIcon(w->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setFlat(true);
    m_close->resize(kCloseSize, kCloseSize);
    connect(m_close, &QPushButton::clicked, w, &QWidget::close);
    // Escape closes it as the close button does: the viewer is glanced at and
    // put away. Seen on its way up from whichever control has the focus.
    w->installEventFilter(this);

    m_scroll = new QScrollArea(w);
    m_scroll->setObjectName(u"查看滚动框"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_picture = new QLabel;
    m_picture->setObjectName(u"查看图片框"_s);
    m_scroll->setWidget(m_picture);
    m_window = w;
}

bool PictureViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_window->close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PictureViewer::layOut()
{
    QImageReader reader(m_path);
    const QImage image = reader.read(); // unreadable or gone: an empty picture, 0 x 0
    const QSize size = image.isNull() ? QSize(0, 0) : image.size();
    m_picture->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget by default, so the label takes the picture's size
    // itself to give the right scroll range.
    m_picture->resize(size);

    // At its own size; only what the screen cannot hold scrolls.
    QSize window(size.width(), size.height() + kStripHeight);
    // With 1920 x 1040 available, a 3000 x 2000 picture asks for 3000 x 2031 and gets 1920 x 1040,
    // which leaves 1920 x 1009 for the scroll area.
    if (const QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen())
        window = window.boundedTo(screen->availableSize());
    m_window->resize(window);
    m_scroll->setGeometry(0, kStripHeight, window.width(), window.height() - kStripHeight);
    m_close->move(window.width() - kCloseFromRight, kCloseTop);
}

} // namespace imaging
