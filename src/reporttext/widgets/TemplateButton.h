#pragma once
// Window wiring of the personal template button 个人模板按钮 at the right end
// of the findings label: it opens the window "个人模板"; in the mode "默认" it
// shows only while the mouse is near it; the settings check box
// 显示个人模板按钮选择框 switches the mode.
#include "TemplateWindow.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace report {

struct TemplateButtonHooks {
    QString storePath;                          // "个人模板.txt"
    std::function<bool()> alwaysShown;          // mode "显示"
    std::function<bool(bool shown)> setAlwaysShown; // stores the mode; false when not written
    std::function<void(const QString &)> showHint; // the main window's hint line
    TemplateWindowHooks window;
};

class TemplateButton : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowFromX = 438; // on the findings label, in its coordinates

    // `mainWindow` holds the button, the findings label and box, the group
    // 诊断分组框, 诊断画板 and the check box (found by object name).
    TemplateButton(QWidget *mainWindow, TemplateButtonHooks hooks);

    // The open window, or null.
    TemplateWindow *window() const { return m_window; }
    void open();

    static QString hint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool automatic() const { return !m_hooks.alwaysShown || !m_hooks.alwaysShown(); }

    QWidget *m_mainWindow;
    TemplateButtonHooks m_hooks;
    QPointer<QPushButton> m_button;
    QPointer<QLabel> m_label;
    QPointer<QCheckBox> m_showBox;
    // Moving over these hides the button in the mode "默认".
    QList<QPointer<QWidget>> m_hiders;
    QPointer<TemplateWindow> m_window;
};

} // namespace report
