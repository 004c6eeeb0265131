#include "RecordsPage.h"

#include "AddressKinds.h"
#include "ControlLookup.h"
#include "RecordsLog.h"
#include "RecordCodes.h"
#include "RecordCounts.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordTree.h"
#include "RecordTreeNode.h"
#include "ReportBoxText.h"
#include "ShownRecord.h"
#include "SubtreeDelete.h"
#include "TreeExpansion.h"
#include "TreeInvariants.h"
#include "TreePath.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {


constexpr int kIconRole = RecordTreeNode::IconRole;
constexpr int kSelectedIconRole = RecordTreeNode::SelectedIconRole;

const char *const kViewBoxes[] = {"姓名记录编辑框", "性别记录编辑框", "年龄记录编辑框", "地址记录编辑框",
                                  "送检医师记录编辑框", "检查医师记录编辑框"};
const char *const kViewTexts[] = {"描述记录编辑框", "结论记录编辑框", "备注记录编辑框"};

} // namespace

RecordsPage::RecordsPage(QWidget *window, RecordSession &session, RecordFile &db, Dialogs &dialogs)
    : QObject(window)
    , m_window(window)
    , m_state(session)
    , m_db(db)
    , m_dialogs(dialogs)
{
    m_tree = ui::find<QTreeWidget>(window, "树型框1");
    m_menu = new QMenu(window);
    m_menu->setObjectName(u"树形框右键"_s);
    m_menu->setTitle(u"树形框右键"_s);
    for (const char *entry : {"统计此日人数", "统计此月人数", "统计此年人数", "-", "删除此项", "删除此月全部记录",
                              "删除此年全部记录"}) {
        QAction *action = QString::fromUtf8(entry) == QLatin1String("-") ? m_menu->addSeparator()
                                                                         : m_menu->addAction(QString::fromUtf8(entry));
        action->setObjectName(QString::fromUtf8(entry));
        if (QString::fromUtf8(entry).startsWith(u"统计"_s))
            connect(action, &QAction::triggered, this, &RecordsPage::countSelected);
        else if (QString::fromUtf8(entry).startsWith(u"删除"_s))
            connect(action, &QAction::triggered, this, &RecordsPage::deleteSelected);
    }
    if (!m_tree)
        return;
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    // The record view shows what is stored; nothing typed there is kept.
    for (const char *name : kViewBoxes) {
        if (auto *box = ui::find<QLineEdit>(m_window, name))
            box->setReadOnly(true);
    }
    if (auto *box = ui::find<QLineEdit>(m_window, "科室记录编辑框"))
        box->setReadOnly(true);
    for (const char *name : kViewTexts) {
        if (auto *box = ui::find<QPlainTextEdit>(m_window, name))
            box->setReadOnly(true);
    }
    if (auto *date = ui::find<QDateTimeEdit>(m_window, "记录日期框"))
        date->setReadOnly(true);
    // A click on the item already shown shows it again (it may have been
    // cleared); a click that changes the current item shows it through that.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const int index = indexOf(item);
        if (index != m_lastShown)
            showItem(index);
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        unfold(item);
        onExpansion(item, true);
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { onExpansion(item, false); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
        // The image list's selected picture follows the selection.
        for (QTreeWidgetItem *item : {previous, current}) {
            if (item)
                setIcons(item, item->data(0, kIconRole).toInt(), item->data(0, kSelectedIconRole).toInt());
        }
        // The view follows the current item, whatever moved it (mouse, keys).
        if (current && !m_state.treeLoading)
            showItem(indexOf(current));
    });
}

QIcon RecordsPage::treeIcon(int index) { return RecordTreeNode::picture(index); }

void RecordsPage::setIcons(QTreeWidgetItem *item, int icon, int selectedIcon)
{
    // An item being deleted is no longer a RecordTreeNode when the tree
    // reports the current item moving away from it: it is passed over.
    if (auto *node = dynamic_cast<RecordTreeNode *>(item))
        node->setIcons(icon, selectedIcon, item == m_tree->currentItem());
}

RecordTreeNode *RecordsPage::newItem(const TreeItem &item)
{
    return new RecordTreeNode(item.text, TreeIcon::shownCollapsed(item.icon), TreeIcon::shownCollapsed(item.selectedIcon));
}

int RecordsPage::indexOf(const QTreeWidgetItem *item) const
{
    return item ? int(m_items.indexOf(item)) : -1;
}

QTreeWidgetItem *RecordsPage::item(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    if (!m_items[index]) {
        // Folded records follow the item holding them, with nothing between.
        int holder = index - 1;
        while (holder >= 0 && !m_items[holder])
            --holder;
        if (holder >= 0)
            unfold(m_items[holder]);
    }
    return m_items[index];
}

void RecordsPage::unfold(QTreeWidgetItem *item)
{
    auto *holder = dynamic_cast<RecordTreeNode *>(item);
    if (!holder || holder->foldedCount() == 0)
        return;
    const int first = indexOf(holder) + 1;
    std::vector<FoldedItem> folded = holder->takeFolded();
    const qsizetype end = first + qsizetype(folded.size());
    if (first <= 0 || end > m_items.size()
        || !std::all_of(m_items.begin() + first, m_items.begin() + end, [](auto *slot) { return !slot; })) {
        qCWarning(lcRecords) << "folded records below item" << first - 1 << "not where they belong";
        return;
    }
    // The children go in with one insertion; deeper items (a damaged file)
    // hang below them before, out of the view's sight.
    QList<QTreeWidgetItem *> children;
    QList<QTreeWidgetItem *> path{holder}; // path[d]: the last item at depth d below the holder
    for (size_t i = 0; i < folded.size(); ++i) {
        const int depth = std::clamp(folded[i].depth, 1, int(path.size()));
        auto *node = new RecordTreeNode(std::move(folded[i]));
        path.resize(depth);
        if (depth == 1)
            children.append(node);
        else
            path.last()->addChild(node);
        path.append(node);
        m_items[first + qsizetype(i)] = node;
    }
    holder->addChildren(children);
}

QTreeWidgetItem *RecordsPage::addItem(const TreeItem &item, QTreeWidgetItem *parent)
{
    QTreeWidgetItem *node = newItem(item);
    // A new child goes after the records folded below its parent.
    unfold(parent);
    if (parent)
        parent->addChild(node);
    else
        m_tree->addTopLevelItem(node);
    setIcons(node, item.icon, item.selectedIcon);
    m_items.append(node);
    return node;
}

void RecordsPage::clear()
{
    m_lastShown = -1;
    if (!m_tree)
        return;
    m_items.clear();
    m_tree->clear();
}

void RecordsPage::load()
{
    if (!m_tree)
        return;
    m_tree->setUpdatesEnabled(false);
    m_state.treeLoading = true;
    clear();
    m_db.setCurrent(RecordSchema::MainAlias);
    // Every item gets its text, icons and data while no view watches it, as
    // it is read (no list of them all besides the items); the years then go
    // in with one insertion, so the view is told once instead of several
    // times per item.
    m_items.reserve(m_db.recordCount());
    QList<QTreeWidgetItem *> years;
    // A year and its months become items; what lies below a month is folded
    // into it until it is opened (at depth 1 the path's node is that month).
    struct PathNode {
        RecordTreeNode *node; // the item, or for a folded record the month holding it
        int depth;            // 0 for a year
    };
    TreePath<PathNode> path;
    TreeItemCheck check;
    QString problem;
    QString error;
    const bool read = readRecordTree(
        m_db,
        [&](TreeItem &&item) {
            if (problem.isEmpty())
                problem = check.add(item);
            const PathNode parent = path.parentFor(item.parentIndex, {nullptr, -1});
            if (parent.depth >= 1) {
                parent.node->fold(FoldedItem(item.text, TreeIcon::shownCollapsed(item.icon),
                                             TreeIcon::shownCollapsed(item.selectedIcon), parent.depth));
                m_items.append(nullptr);
                path.append(item.index, {parent.node, parent.depth + 1});
                return;
            }
            RecordTreeNode *node = newItem(item);
            if (parent.node)
                parent.node->addChild(node);
            else
                years.append(node);
            m_items.append(node);
            path.append(item.index, {node, parent.depth + 1});
        },
        &error);
    if (read) {
        m_tree->addTopLevelItems(years);
        if (!problem.isEmpty() && m_state.viewOnly.isEmpty()) {
            qCWarning(lcRecords).noquote() << "record tree breaks its rules, open for viewing only:" << problem;
            m_state.viewOnly = u"数据库记录树有误（%1），只能查看，不能记录备案或删除。"_s.arg(problem);
        }
    } else {
        // Children go with their years.
        qDeleteAll(years);
        m_items.clear();
        qCWarning(lcRecords).noquote() << "record tree not read:" << error;
    }
    m_state.treeLoading = false;
    m_tree->setUpdatesEnabled(true);
    emit itemsRenumbered();
}

void RecordsPage::addItems(const QList<TreeItem> &items)
{
    for (const TreeItem &item : items)
        addItem(item, item.parentIndex >= 0 ? this->item(item.parentIndex) : nullptr);
    rebuildIfApart();
}

void RecordsPage::rebuildIfApart()
{
    // One tree item per record, in record order: anything else means the
    // tree no longer shows the file, and the file is what counts.
    m_db.setCurrent(RecordSchema::MainAlias);
    const int records = m_db.recordCount();
    if (m_items.size() == records)
        return;
    qCWarning(lcRecords) << "record tree had" << m_items.size() << "items for" << records
                         << "records: shown again from the file";
    load();
}

void RecordsPage::select(int index)
{
    if (QTreeWidgetItem *node = item(index))
        m_tree->setCurrentItem(node);
}

void RecordsPage::reveal(int index)
{
    QTreeWidgetItem *item = this->item(index);
    if (!item)
        return;
    m_tree->setCurrentItem(item);
    item->setExpanded(true);
    m_tree->scrollToItem(item);
}

int RecordsPage::selectedIndex() const
{
    return m_tree ? indexOf(m_tree->currentItem()) : -1;
}

void RecordsPage::showItem(int index)
{
    if (index < 0)
        return;
    m_lastShown = index;
    const std::optional<ShownRecord> record = readShownRecord(m_db, index);
    if (!record)
        qCWarning(lcRecords).noquote() << "item" << index << "not shown:" << m_db.lastError();
    display(record);
}

void RecordsPage::showLastExamination()
{
    display(readLastShownRecord(m_db));
}

void RecordsPage::display(const std::optional<ShownRecord> &record)
{
    if (!record)
        return;
    if (record->isExamination)
        show(*record);
    else
        clearView();
}

void RecordsPage::show(const ShownRecord &r)
{
    m_shownPicture = r.picture;
    m_state.displayedRecord = r.recordNumber;
    m_state.displayedItemName = r.itemName;
    auto setText = [this](const char *name, const QString &text) {
        if (auto *box = ui::find<QLineEdit>(m_window, name)) {
            box->setText(text);
            box->setCursorPosition(0); // a long text shows its start
        }
    };
    auto setBox = [this](const char *name, const QString &text) {
        if (auto *box = ui::find<QPlainTextEdit>(m_window, name))
            report::setBoxText(box, text);
    };
    setText("姓名记录编辑框", r.name);
    if (const auto sex = RecordCodes::sexText(r.sex))
        setText("性别记录编辑框", *sex);
    setText("年龄记录编辑框", r.age);
    if (const auto unit = RecordCodes::ageUnitCaption(r.ageUnit)) {
        if (auto *label = ui::find<QLabel>(m_window, "岁记录标签"))
            label->setText(*unit);
    }
    if (const auto caption = RecordCodes::addressKindCaption(r.addressKind)) {
        // The view's address line is laid out as the form's.
        const form::AddressLineLayout layout = form::addressLineLayout(*caption);
        auto place = [this](const char *name, int left, int width) {
            if (auto *w = ui::find<QWidget>(m_window, name))
                w->setGeometry(left, w->y(), width < 0 ? w->width() : width, w->height());
        };
        if (auto *label = ui::find<QLabel>(m_window, "地址记录标签")) {
            label->setText(*caption);
            label->resize(layout.labelWidth, label->height());
        }
        place("地址记录编辑框", layout.editLeft, -1);
        place("科室记录标签", layout.departmentLabelLeft, -1);
        place("科室记录编辑框", layout.departmentLeft, layout.departmentWidth);
    }
    setText("地址记录编辑框", r.address);
    setText("科室记录编辑框", r.department);
    setBox("描述记录编辑框", r.findings);
    setBox("结论记录编辑框", r.conclusion);
    setBox("备注记录编辑框", r.remarks);
    if (auto *date = ui::find<QDateTimeEdit>(m_window, "记录日期框"))
        date->setDateTime(r.time);
    setText("送检医师记录编辑框", r.referringDoctor);
    setText("检查医师记录编辑框", r.examiningDoctor);
    if (auto *canvas = ui::find<QLabel>(m_window, "记录画板")) {
        QImage picture;
        if (!r.picture.isEmpty())
            picture.loadFromData(r.picture, "JPEG");
        // Fitted to the canvas as the diagnosis canvas shows the composed picture.
        if (picture.isNull())
            canvas->clear();
        else
            canvas->setPixmap(QPixmap::fromImage(
                picture.scaled(canvas->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    emit viewShown(r.recordNumber);
}

void RecordsPage::clearView()
{
    m_shownPicture.clear();
    for (const char *name : kViewBoxes) {
        if (auto *box = ui::find<QLineEdit>(m_window, name))
            box->clear();
    }
    for (const char *name : kViewTexts) {
        if (auto *box = ui::find<QPlainTextEdit>(m_window, name))
            box->clear();
    }
    if (auto *date = ui::find<QDateTimeEdit>(m_window, "记录日期框"))
        date->setDateTime(QDateTime::currentDateTime());
    if (auto *canvas = ui::find<QLabel>(m_window, "记录画板"))
        canvas->clear();
    emit viewShown(0);
}

void RecordsPage::onExpansion(QTreeWidgetItem *item, bool expanded)
{
    if (m_state.treeLoading || m_expandingMany)
        return;
    const int index = indexOf(item);
    if (index < 0)
        return;
    if (!m_state.viewOnly.isEmpty())
        return; // shown open or closed, nothing written
    const ExpansionResult result = setItemExpanded(m_db, index, expanded);
    if (result.ok)
        setIcons(item, result.icon, result.selectedIcon);
    else
        qCWarning(lcRecords).noquote() << "expansion of item" << index << "not stored:" << result.error;
    if (!expanded) {
        const int selected = selectedIndex();
        // The selection moves to the collapsed item rather than stay hidden.
        if (selected >= 0 && isAncestor(m_db, index, selected).value_or(false)) {
            m_tree->setCurrentItem(item);
            showItem(index);
        }
    }
}

void RecordsPage::expandAllBelow(QTreeWidgetItem *top)
{
    if (!top)
        return;
    QList<QTreeWidgetItem *> folders;
    QList<int> indexes;
    std::function<void(QTreeWidgetItem *)> collect = [&](QTreeWidgetItem *item) {
        unfold(item);
        if (item->childCount() == 0)
            return;
        if (!item->isExpanded()) {
            folders.append(item);
            indexes.append(indexOf(item));
        }
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i));
    };
    collect(top);
    if (indexes.isEmpty())
        return;
    if (!m_state.viewOnly.isEmpty()) {
        m_expandingMany = true;
        for (QTreeWidgetItem *folder : folders)
            folder->setExpanded(true);
        m_expandingMany = false;
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExpansionBatch batch = setItemsExpanded(m_db, indexes, true);
    if (batch.ok) {
        m_expandingMany = true;
        m_tree->setUpdatesEnabled(false);
        for (int i = 0; i < folders.size(); ++i) {
            folders[i]->setExpanded(true);
            setIcons(folders[i], batch.results[i].icon, batch.results[i].selectedIcon);
        }
        m_tree->setUpdatesEnabled(true);
        m_expandingMany = false;
    } else {
        qCWarning(lcRecords).noquote() << "expansion below item" << indexes.first() << "not stored:" << batch.error;
    }
    QApplication::restoreOverrideCursor();
}

bool RecordsPage::eventFilter(QObject *watched, QEvent *event)
{
    // "*" expands everything below the current item: one transaction, one redraw.
    if (m_tree && watched == m_tree && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Asterisk) {
        expandAllBelow(m_tree->currentItem());
        return true;
    }
    // The right button leaves the selection alone and opens the menu.
    if (event->type() == QEvent::MouseButtonPress && m_tree && watched == m_tree->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            popUpMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RecordsPage::popUpMenu(const QPoint &globalMouse)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    const int index = selectedIndex();
    if (!item || index < 0)
        return;
    showItem(index);
    const int icon = item->data(0, kIconRole).toInt();
    const bool examination = icon < TreeIcon::ClosedFolder;
    const bool month = !examination && item->parent();
    const bool year = !examination && !item->parent();
    auto action = [this](const char *name) { return m_menu->findChild<QAction *>(QString::fromUtf8(name)); };
    action("统计此日人数")->setVisible(examination);
    action("删除此项")->setVisible(examination);
    action("统计此月人数")->setVisible(month);
    action("删除此月全部记录")->setVisible(month);
    action("统计此年人数")->setVisible(year);
    action("删除此年全部记录")->setVisible(year);
    // Vertically the menu snaps to 30-pixel rows below the tree's top edge.
    const int treeTop = m_tree->mapToGlobal(QPoint(0, 0)).y();
    const int steps = (globalMouse.y() - treeTop) / 30;
    m_menu->popup(QPoint(globalMouse.x(), treeTop + 22 + 30 * steps));
}

void RecordsPage::dropItems(int first, int last)
{
    // The run is an item with everything below it: deleting that item takes
    // the rest with it and tells the view once. Items that do not hang below
    // it (a tree that no longer shows the file) go one by one.
    QTreeWidgetItem *top = item(first);
    std::function<int(const QTreeWidgetItem *)> below = [&below](const QTreeWidgetItem *item) {
        const auto *node = dynamic_cast<const RecordTreeNode *>(item);
        int n = item->childCount() + (node ? node->foldedCount() : 0);
        for (int i = 0; i < item->childCount(); ++i)
            n += below(item->child(i));
        return n;
    };
    if (top && below(top) == last - first) {
        delete top;
        m_items.remove(first, last - first + 1);
        return;
    }
    for (int i = first; i <= last; ++i)
        item(i);
    for (int i = last; i >= first; --i)
        delete m_items.takeAt(i);
}

void RecordsPage::countSelected()
{
    const int index = selectedIndex();
    QTreeWidgetItem *item = this->item(index);
    if (!item)
        return;
    const bool examination = item->data(0, kIconRole).toInt() < TreeIcon::ClosedFolder;
    std::optional<int> count;
    QString label;
    if (examination) {
        count = countDay(m_db, index);
        label = u"此日人数为："_s;
    } else if (item->parent()) {
        count = countMonth(m_db, index);
        label = u"此月人数为："_s;
    } else {
        count = countYear(m_db, index);
        label = u"此年人数为："_s;
    }
    if (!count)
        qCWarning(lcRecords).noquote() << "item" << index << "not counted:" << m_db.lastError();
    else
        m_dialogs.inform(m_window, u"提示"_s, label + QString::number(*count));
}

void RecordsPage::deleteSelected()
{
    const int index = selectedIndex();
    QTreeWidgetItem *item = this->item(index);
    if (!item)
        return;
    // Every delete asks first: a slip of the mouse must not lose a record.
    const bool examination = item->data(0, kIconRole).toInt() < TreeIcon::ClosedFolder;
    const QString question = examination       ? u"此操作将会删除此项记录，请问是否继续？"_s
                             : item->parent() ? u"此操作将会删除此月全部记录，请问是否继续？"_s
                                              : u"此操作将会删除此年全部记录，请问是否继续？"_s;
    // The question runs an event loop of its own; the delete itself runs none,
    // and one that is running ignores another request.
    if (!m_state.viewOnly.isEmpty()) {
        m_dialogs.inform(m_window, u"提示"_s, m_state.viewOnly);
        return;
    }
    if (m_deleting || !m_dialogs.askYesNo(m_window, u"询问"_s, question))
        return;
    m_deleting = true;
    m_db.setCurrent(RecordSchema::MainAlias);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DeleteResult result = deleteSubtree(m_db, index);
    if (result.ok) {
        dropItems(result.first, result.last);
        if (result.parentClosed) {
            if (QTreeWidgetItem *parent = this->item(result.parentIndex))
                setIcons(parent, TreeIcon::ClosedFolder, TreeIcon::ClosedFolderSelected);
        }
        rebuildIfApart();
        select(result.selectIndex);
        showItem(result.selectIndex);
        emit itemsRenumbered();
    } else {
        qCWarning(lcRecords).noquote() << "item" << index << "not deleted:" << result.error;
    }
    QApplication::restoreOverrideCursor();
    m_deleting = false;
}
