#pragma once
// The window "个人模板": the template tree, the editing page (write, change
// and save templates) and the using page (put a template's texts into the
// report boxes). The rules of the file live in TemplateStore; this wires the
// controls to it and keeps the two pages in step with the tree.
//
// Failure contract: a refused or failed change of the file shows the store's
// message (title "提示") after the store has finished, and the window keeps
// showing what the file holds.
#include "TemplateStore.h"

#include <QHash>
#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

struct TemplateWindowHooks {
    QPlainTextEdit *findingsBox = nullptr;   // 超声所见编辑框
    QPlainTextEdit *conclusionBox = nullptr; // 超声提示编辑框
    std::function<int()> fontSize;           // the report boxes' size now
    std::function<void(int points)> setFontSize; // the report boxes' size, stored
    std::function<void(QWidget *, const QString &title, const QString &text)> inform;
    std::function<bool(QWidget *, const QString &title, const QString &text)> askYesNo;
};

class TemplateWindow : public QWidget {
    Q_OBJECT
public:
    // Tree item data: the 1-based position, and the image (0 closed organ,
    // 2 open organ, 4 template).
    static constexpr int kPositionRole = Qt::UserRole;
    static constexpr int kImageRole = Qt::UserRole + 1;

    TemplateWindow(const QString &storePath, TemplateWindowHooks hooks, QWidget *parent);

    TemplateStore &store() { return m_store; }
    QMenu *treeMenu() const { return m_treeMenu; }
    QMenu *editMenu() const { return m_editMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Page {
        QComboBox *organ = nullptr;
        QComboBox *disease = nullptr;
        QPlainTextEdit *findings = nullptr;
        QPlainTextEdit *conclusion = nullptr;
        QString organName;   // as last shown
        QString diseaseName;
        bool editing = false;
    };

    void buildControls();
    void buildMenus();
    void buildHints();
    QWidget *buildPage(Page &page, bool editing);

    void buildTree();
    QTreeWidgetItem *organItem(const QString &organ) const;
    void setImage(QTreeWidgetItem *item, int image);
    void showCurrentItem();
    void showOnPage(Page &page, const QString &organ, const QString &disease);
    void organChosen(Page &page, const QString &organ);
    void diseaseChosen(Page &page, const QString &disease);
    void fillTexts(Page &page, const QString &organ, const QString &disease);
    void clearTexts(Page &page);
    void refillCombos();
    void selectItem(const QString &organ, const QString &disease);

    void save();
    void restore(Page &page);
    void confirm();

    void renameCurrent();
    void renameEnded();
    void pickCurrent();
    void moveToCurrent(bool after);
    void deleteCurrent();
    void removeItem(QTreeWidgetItem *item);
    void popUpTreeMenu(const QPoint &pos);
    void popUpEditMenu(QPlainTextEdit *box, const QPoint &globalPos);
    void setEditFontSize(int points);
    void tell(const TemplateChange &change);

    TemplateStore m_store;
    TemplateWindowHooks m_hooks;
    QStringList m_organs;
    bool m_loading = false;
    QTreeWidget *m_tree = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_hint = nullptr;
    Page m_edit;
    Page m_use;
    QMenu *m_treeMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    std::array<QAction *, 4> m_clearActions{};
    std::array<QPlainTextEdit *, 4> m_boxes{};
    QHash<QObject *, QString> m_hints;
    std::array<QIcon, 3> m_icons; // closed organ, open organ, template
    // The item whose label is being edited, and its name before.
    QTreeWidgetItem *m_renaming = nullptr;
    QString m_renamingFrom;
};

} // namespace report
