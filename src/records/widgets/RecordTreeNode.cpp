/*
 * Draws the record tree's small pictures in code and implements an item that answers for its own
 * text and icons. Column 0's text and icon numbers live in members, which data() reads and
 * setData() or setIcons() writes, while other columns and roles go to QTreeWidgetItem. Records can
 * also wait in an item as plain data: fold() collects them, and takeFolded() hands them all over
 * once, after which the caller builds the real child items.
 */
#include "RecordTreeNode.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <limits>

namespace {

// The tree's image list: male and female examinations, closed and open
// folders, each with its selected form.
QIcon personIcon(const QColor &colour, bool selected)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? colour.darker(140) : colour);
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.drawRoundedRect(QRectF(3, 8, 10, 7), 3, 3);
    return QIcon(pixmap);
}

// A closed folder is a whole front; an open one shows its back and a lower,
// slanted front, so the two differ at a glance in any style.
QIcon folderIcon(bool open, bool selected)
{
    const QColor back = selected ? QColor(176, 128, 24) : QColor(214, 162, 48);
    const QColor front = selected ? QColor(222, 170, 40) : QColor(246, 204, 96);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(back.darker(130), 1));
    p.setBrush(back);
    // With a pen one pixel wide, the half-pixel coordinates keep straight edges sharp: a line at
    // 1.5 covers exactly the pixels from 1 to 2.
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6.5, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(front);
    if (open)
        p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(15.5, 8), QPointF(13, 13.5), QPointF(1.5, 13.5)}));
    else
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    return QIcon(pixmap);
}

QList<QIcon> treeIcons()
{
    const QIcon closed = folderIcon(false, false);
    const QIcon closedSelected = folderIcon(false, true);
    const QIcon open = folderIcon(true, false);
    const QIcon openSelected = folderIcon(true, true);
    // The position in this list is the icon number, so reordering it would change the picture of
    // every item.
    return {personIcon(QColor(40, 90, 200), false), personIcon(QColor(40, 90, 200), true),
            personIcon(QColor(210, 60, 110), false), personIcon(QColor(210, 60, 110), true),
            closed, closedSelected, open, openSelected};
}

// Clamps rather than casts, so a bad number cannot wrap round to a valid one: 65540 becomes 32767,
// where a plain cast would give 4, the closed folder.
qint16 iconNumber(int number)
{
    return qint16(std::clamp<int>(number, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

QIcon RecordTreeNode::picture(int index)
{
    // Built on the first call, because a QPixmap needs the application object to exist; afterwards
    // all items share the list. An index outside it yields an empty icon.
    static const QList<QIcon> icons = treeIcons();
    return icons.value(index);
}

FoldedItem::FoldedItem(const QString &text, int icon, int selectedIcon, int depth)
    : text(text)
    , icon(iconNumber(icon))
    , selectedIcon(iconNumber(selectedIcon))
    , depth(depth)
{
}

RecordTreeNode::RecordTreeNode(const QString &text, int icon, int selectedIcon)
    : QTreeWidgetItem(Type)
    , m_text(text)
    , m_icon(iconNumber(icon))
    , m_selectedIcon(iconNumber(selectedIcon))
{
}

// Takes over the text and the already clamped icon numbers. The depth is not kept, so the caller
// must read it before the move.
RecordTreeNode::RecordTreeNode(FoldedItem &&item)
    : QTreeWidgetItem(Type)
    , m_text(std::move(item.text))
    , m_icon(item.icon)
    , m_selectedIcon(item.selectedIcon)
{
}

RecordTreeNode::~RecordTreeNode() = default;

void RecordTreeNode::fold(FoldedItem &&item)
{
    if (!m_folded) {
        m_folded = std::make_unique<std::vector<FoldedItem>>();
        // Opened like any item with children, by mouse or key.
        setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    m_folded->push_back(std::move(item));
}

std::vector<FoldedItem> RecordTreeNode::takeFolded()
{
    if (!m_folded)
        return {};
    // Emptied before returning, so foldedCount() is already 0 while the caller adds children, and
    // a second call returns nothing.
    std::vector<FoldedItem> items = std::move(*m_folded);
    m_folded.reset();
    setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return items;
}

void RecordTreeNode::setIcons(int icon, int selectedIcon, bool selected)
{
    // Compares clamped values: 40000 is stored as 32767, and compared raw it would look changed on
    // every call.
    if (iconNumber(icon) == m_icon && iconNumber(selectedIcon) == m_selectedIcon && selected == m_showSelected)
        return;
    m_icon = iconNumber(icon);
    m_selectedIcon = iconNumber(selectedIcon);
    m_showSelected = selected;
    emitDataChanged();
}

QVariant RecordTreeNode::data(int column, int role) const
{
    if (column != 0)
        return QTreeWidgetItem::data(column, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_text.text();
    case Qt::DecorationRole:
        return picture(m_showSelected ? m_selectedIcon : m_icon);
    case IconRole:
        return m_icon;
    case SelectedIconRole:
        return m_selectedIcon;
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void RecordTreeNode::setData(int column, int role, const QVariant &value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        m_text.set(value.toString());
        emitDataChanged();
    } else if (column == 0 && role == IconRole) {
        // Goes through setIcons() to get the same clamping and change check, leaving the other
        // number and the selected state as they are.
        setIcons(value.toInt(), m_selectedIcon, m_showSelected);
    } else if (column == 0 && role == SelectedIconRole) {
        setIcons(m_icon, value.toInt(), m_showSelected);
    } else {
        QTreeWidgetItem::setData(column, role, value);
    }
}
