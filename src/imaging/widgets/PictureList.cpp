#include "PictureList.h"

#include "ControlLookup.h"

#include "ImagingTexts.h"
#include "PictureFolder.h"
#include "Thumbnail.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


} // namespace

PictureList::PictureList(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
    if (!m_setup.paths)
        m_setup.paths = &m_ownPaths;
    m_list = ui::find<QListWidget>(m_setup.window, u"截图超级列表框"_s);
    if (m_list) {
        m_list->setViewMode(QListView::IconMode);
        m_list->setFlow(QListView::LeftToRight);
        m_list->setWrapping(false);
        // One row of thumbnails, scrolled sideways. The scroll bar is always
        // there, so its room is known before the first capture and the row
        // never jumps when it appears.
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_list->setMovement(QListView::Static);
        m_list->setIconSize(kThumbnailSize);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setDragEnabled(false);
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        m_viewport = m_list->viewport();
        m_viewport->installEventFilter(this);
        connect(m_list, &QListWidget::currentRowChanged, this, [this] {
            if (m_setup.showHint)
                m_setup.showHint(QString::fromUtf8(texts::kListHint));
        });
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
            if (!selectedPath().isEmpty())
                emit viewRequested(selectedPath());
        });
        connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
            if (selectedPath().isEmpty())
                return;
            m_menu->popup(m_list->viewport()->mapToGlobal(at));
            m_list->setFocus();
        });
    }

    m_menu = new QMenu(m_setup.window);
    m_menu->setObjectName(QString::fromUtf8(texts::kListMenu));
    m_menu->setTitle(QString::fromUtf8(texts::kListMenu));
    connect(m_menu->addAction(QString::fromUtf8(texts::kView)), &QAction::triggered, this, [this] {
        if (!selectedPath().isEmpty())
            emit viewRequested(selectedPath());
    });
    connect(m_menu->addAction(QString::fromUtf8(texts::kOpenWith)), &QAction::triggered, this, &PictureList::openSelectedWith);
    m_menu->addSeparator();
    connect(m_menu->addAction(QString::fromUtf8(texts::kRemoveEntry)), &QAction::triggered, this, [this] { removeSelected(false); });
    connect(m_menu->addAction(QString::fromUtf8(texts::kRemoveEntryAndFile)), &QAction::triggered, this,
            [this] { removeSelected(true); });

    if (auto *keep = ui::find<QPushButton>(m_setup.window, u"清空不删除按钮"_s))
        connect(keep, &QPushButton::clicked, this, [this] { clear(false); });
    if (auto *remove = ui::find<QPushButton>(m_setup.window, u"清空且删除按钮"_s))
        connect(remove, &QPushButton::clicked, this, [this] { clear(true); });
}

void PictureList::add(const QString &path, const QImage &thumbnail)
{
    m_setup.paths->append(path);
    m_thumbnails.append(QPixmap::fromImage(thumbnail));
    if (!m_list)
        return;
    auto *item = new QListWidgetItem(QIcon(m_thumbnails.last()), pictureCaption(path));
    m_list->addItem(item);
    fitThumbnails();
    // The newest picture, always the last, is the one the doctor wants next.
    // Laid out now so that the scroll range already holds it; scrolled to the
    // end, as scrolling "to the item" can stop a pixel short.
    m_list->doItemsLayout();
    m_list->horizontalScrollBar()->setValue(m_list->horizontalScrollBar()->maximum());
}

void PictureList::fitThumbnails()
{
    // An entry is its thumbnail over its caption; when the 82-pixel list less
    // its scroll bar cannot hold both, the thumbnail is drawn smaller so that
    // the caption stays above the scroll bar.
    if (m_list->count() == 0)
        return;
    const int room = m_list->maximumViewportSize().height();
    const int entry = m_list->sizeHintForIndex(m_list->model()->index(0, 0)).height();
    const int side = qBound(16, m_list->iconSize().height() - (entry - room), kThumbnailSize.height());
    if (side != m_list->iconSize().height())
        m_list->setIconSize(QSize(side, side));
}

QString PictureList::selectedPath() const
{
    const int row = m_list ? m_list->currentRow() : -1;
    return row >= 0 && row < m_setup.paths->size() ? m_setup.paths->at(row) : QString();
}

void PictureList::removeSelected(bool deleteFile)
{
    const int row = m_list ? m_list->currentRow() : -1;
    if (row < 0 || row >= m_setup.paths->size())
        return;
    if (deleteFile)
        QFile::remove(m_setup.paths->at(row)); // already gone: nothing to do
    m_setup.paths->removeAt(row);
    m_thumbnails.removeAt(row);
    rebuild();
}

void PictureList::clear(bool deleteFiles)
{
    disarm();
    if (deleteFiles) {
        for (const QString &path : std::as_const(*m_setup.paths))
            QFile::remove(path);
    }
    m_setup.paths->clear();
    m_thumbnails.clear();
    if (m_list)
        m_list->clear();
}

void PictureList::rebuild()
{
    if (!m_list)
        return;
    m_list->clear();
    for (int i = 0; i < m_setup.paths->size(); ++i)
        m_list->addItem(new QListWidgetItem(QIcon(m_thumbnails[i]), pictureCaption(m_setup.paths->at(i))));
}

void PictureList::openSelectedWith()
{
    const QString path = selectedPath();
    if (path.isEmpty() || !m_setup.chooseProgram)
        return;
    const QString program = m_setup.chooseProgram(m_setup.window);
    if (!program.isEmpty())
        QProcess::startDetached(program, {path}); // no shell: the path is one argument as it stands
}

void PictureList::disarm()
{
    if (m_dragging && m_list) {
        m_list->viewport()->releaseMouse();
        m_list->viewport()->unsetCursor();
    }
    m_dragging = false;
    m_armedPath.clear();
}

bool PictureList::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_viewport || watched != m_viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The entry under the press becomes the selected one; none disarms.
        const QListWidgetItem *item = m_list->itemAt(mouse->position().toPoint());
        const int row = item ? m_list->row(item) : -1;
        disarm();
        if (row >= 0 && row < m_setup.paths->size())
            m_armedPath = m_setup.paths->at(row);
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_armedPath.isEmpty() || !(mouse->buttons() & Qt::LeftButton))
            break;
        if (!m_dragging) {
            m_dragging = true;
            m_list->viewport()->grabMouse(Qt::DragCopyCursor);
        }
        return true; // the list must not move its selection meanwhile
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QString path = m_armedPath;
        const bool dragged = m_dragging;
        disarm();
        if (!dragged)
            break;
        const QPoint global = mouse->globalPosition().toPoint();
        QWidget *target = m_setup.dropTarget;
        // Released over the list itself: nothing is dropped.
        if (target && !m_list->viewport()->rect().contains(mouse->position().toPoint())
            && target->rect().contains(target->mapFromGlobal(global)))
            emit droppedOnTarget(path, global);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace imaging
