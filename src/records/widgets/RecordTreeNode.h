#pragma once
// One item of the record tree. Its text and icon numbers are plain members
// answered through data(), instead of the general per-role lists an item
// keeps: at 100,000 examinations those cost about 600 bytes and six heap
// blocks per item and three model updates each, this 128 bytes and the
// toolkit's private part. To the view, tests and callers it is an ordinary
// item: text(0), icon(0) and data(0, role) answer as before.
//
// A month that was never opened holds the records below it as plain data
// (FoldedItem, 24 bytes each) rather than as child items, and shows as one
// that can be opened; they become items when it is first opened or one of
// them is needed. Most of a large tree is never opened in a session.
#include "CompactText.h"

#include <QTreeWidgetItem>

#include <memory>
#include <vector>

// A record below a month that has no item yet.
struct FoldedItem {
    FoldedItem(const QString &text, int icon, int selectedIcon, int depth);

    CompactText text;
    qint16 icon;
    qint16 selectedIcon;
    int depth; // 1 for a child of the month, 2 for a grandchild (a damaged file) ...
};

class RecordTreeNode : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    static constexpr int IconRole = Qt::UserRole;             // the normal icon number
    static constexpr int SelectedIconRole = Qt::UserRole + 1; // the selected icon number

    RecordTreeNode(const QString &text, int icon, int selectedIcon);
    explicit RecordTreeNode(FoldedItem &&item);
    ~RecordTreeNode() override;
    RecordTreeNode(const RecordTreeNode &) = delete;
    RecordTreeNode &operator=(const RecordTreeNode &) = delete;

    // The tree's pictures: 0/1 male, 2/3 female, 4/5 closed and 6/7 open folder.
    static QIcon picture(int index);

    int icon() const { return m_icon; }
    int selectedIcon() const { return m_selectedIcon; }
    // Sets both icon numbers and shows the selected one when `selected`.
    void setIcons(int icon, int selectedIcon, bool selected);

    // The records folded below this item, in record order; they come right
    // after this item's own record and before any child item's.
    int foldedCount() const { return m_folded ? int(m_folded->size()) : 0; }
    void fold(FoldedItem &&item);
    std::vector<FoldedItem> takeFolded();

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    CompactText m_text;
    // Icon numbers are 0 to 7; any other number (a damaged file) stays
    // outside that range, held to 16 bits.
    qint16 m_icon;
    qint16 m_selectedIcon;
    bool m_showSelected = false; // the selected picture shows
    std::unique_ptr<std::vector<FoldedItem>> m_folded;
};
