#pragma once
// One item of the record tree. Its text and icon numbers are plain members
// answered through data(), instead of the general per-role lists an item
// keeps: at 100,000 examinations those cost about 600 bytes and six heap
// blocks per item and three model updates each, this 120 bytes and the
// toolkit's private part. A text of up to seven characters (a folder's, and
// an examination's "day—name" as a rule) is kept in the item itself, a longer
// one on the heap. To the view, tests and callers it is an ordinary item:
// text(0), icon(0) and data(0, role) answer as before.
#include <QTreeWidgetItem>

class RecordTreeNode : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    static constexpr int IconRole = Qt::UserRole;             // the normal icon number
    static constexpr int SelectedIconRole = Qt::UserRole + 1; // the selected icon number

    RecordTreeNode(const QString &text, int icon, int selectedIcon);
    ~RecordTreeNode() override;
    RecordTreeNode(const RecordTreeNode &) = delete;
    RecordTreeNode &operator=(const RecordTreeNode &) = delete;

    // The tree's pictures: 0/1 male, 2/3 female, 4/5 closed and 6/7 open folder.
    static QIcon picture(int index);

    int icon() const { return m_icon; }
    int selectedIcon() const { return m_selectedIcon; }
    // Sets both icon numbers and shows the selected one when `selected`.
    void setIcons(int icon, int selectedIcon, bool selected);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    static constexpr int kShortText = 7;

    QString shownText() const;
    void keepText(const QString &text);

    union {
        char16_t m_shortText[kShortText]; // m_shortLength units of it, when not m_long
        QString *m_longText;              // owned, when m_long
    };
    // Icon numbers are 0 to 7; any other number (a damaged file) stays
    // outside that range, held to 16 bits.
    qint16 m_icon;
    qint16 m_selectedIcon;
    quint8 m_shortLength = 0;
    bool m_long = false;
    bool m_showSelected = false; // the selected picture shows
};
