#pragma once
// Window wiring of the three report text boxes on the diagnosis page: the
// shared context menu "报告右键" with its font sizes and "清空" entries,
// clearing a box by double-clicking its label, and the save button's caption
// reset when a box gains focus.
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace report {

// The sizes offered, in the order of the menu and of 字体大小组合框.
inline constexpr std::array<int, 5> kFontSizes{9, 10, 11, 12, 14};

class ReportBoxes : public QObject {
    Q_OBJECT
public:
    // `window` holds the boxes, their labels, 记录备案按钮 and 字体大小组合框
    // (found by object name). `storeFontSize` keeps a chosen size (state and
    // settings file).
    ReportBoxes(QWidget *window, std::function<void(int points)> storeFontSize);

    QMenu *menu() const { return m_menu; }

    // Menu entry or combo box: store, apply to the three boxes; a menu entry
    // also selects the combo box item.
    void setFontSize(int points, bool selectComboItem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void popUp(int box, const QPoint &globalPos);

    // Guarded: while the window is destroyed its children go first, and the
    // events of their destruction still pass this filter.
    std::array<QPointer<QPlainTextEdit>, 3> m_boxes{};
    std::array<QPointer<QLabel>, 3> m_labels{};
    std::array<QPointer<QWidget>, 3> m_viewports{}; // compared by address only
    std::array<QAction *, 3> m_clearActions{};
    QPointer<QPushButton> m_saveButton;
    QPointer<QComboBox> m_sizes;
    QMenu *m_menu = nullptr;
    std::function<void(int)> m_storeFontSize;
    bool m_settingCombo = false;
};

} // namespace report
