#pragma once
// Window wiring of the records tab: the record tree 树型框1 with its icons,
// expansion and context menu (counting and deleting), and the record view
// that shows the selected examination. The rules live in the record code
// (RecordTree, ShownRecord, TreeExpansion, SubtreeDelete, RecordCounts).
#include "Dialogs.h"
#include "RecordSession.h"
#include "TreeItem.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVector>

#include <optional>

class QWidget;
class QMenu;
class QTreeWidget;
class QIcon;
class QTreeWidgetItem;
class RecordFile;
class RecordTreeNode;
struct ShownRecord;

class RecordsPage : public QObject {
    Q_OBJECT
public:
    // `window` holds the tree and the record view (found by object name).
    RecordsPage(QWidget *window, RecordSession &session, RecordFile &db, Dialogs &dialogs);

    QMenu *menu() const { return m_menu; }
    // The tree's pictures: 0/1 male, 2/3 female, 4/5 closed and 6/7 open folder.
    static QIcon treeIcon(int index);

    // Fills the tree from "超声库" in one pass, redrawing off.
    void load();
    void clear();
    // Items a save created, each under its parent.
    void addItems(const QList<TreeItem> &items);
    void select(int index);
    // The tree item of record `index`; one folded into a month that was
    // never opened becomes an item (with the rest of that month's).
    QTreeWidgetItem *item(int index);
    // Selects the item, expands it and scrolls it into view, its year and
    // month opened.
    void reveal(int index);
    int selectedIndex() const;
    // The record view: the examination of item `index`, or cleared for a
    // year or month item.
    void showItem(int index);
    void showLastExamination();
    // The picture stored with the examination the view shows (JPEG bytes;
    // empty when none is shown or it has none).
    const QByteArray &shownPicture() const { return m_shownPicture; }

signals:
    // The items were read again or some were deleted: item indexes held
    // elsewhere (search results) may now name other records.
    void itemsRenumbered();
    // The record view now shows the examination of record `recordNumber`,
    // or was cleared (0).
    void viewShown(int recordNumber);

public:
    // The context menu's operations on the selected item.
    void deleteSelected();
    void countSelected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *addItem(const TreeItem &item, QTreeWidgetItem *parent);
    // The item's position in record order; -1 for none.
    int indexOf(const QTreeWidgetItem *item) const;
    // Makes items of the records folded below `item`, if any.
    void unfold(QTreeWidgetItem *item);
    // An item with its text, icon and data, not yet in the tree.
    static RecordTreeNode *newItem(const TreeItem &item);
    // Drops the tree items first..last after their records were deleted.
    void dropItems(int first, int last);
    void setIcons(QTreeWidgetItem *item, int icon, int selectedIcon);
    void display(const std::optional<ShownRecord> &record);
    void show(const ShownRecord &record);
    void clearView();
    void onExpansion(QTreeWidgetItem *item, bool expanded);
    void expandAllBelow(QTreeWidgetItem *item);
    void rebuildIfApart();
    void popUpMenu(const QPoint &globalMouse);

    QWidget *m_window;
    RecordSession &m_state;
    RecordFile &m_db;
    Dialogs &m_dialogs;
    QTreeWidget *m_tree = nullptr;
    QMenu *m_menu = nullptr;
    QVector<QTreeWidgetItem *> m_items; // position = item index; null while folded into its month
    bool m_expandingMany = false;       // the records are written already
    int m_lastShown = -1;
    QByteArray m_shownPicture;
    bool m_deleting = false;               // item index the view was last filled from
};
