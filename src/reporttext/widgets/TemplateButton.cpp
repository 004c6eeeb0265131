/*
 * Ties the button's visibility and its window to mouse moves, clicks and a stored mode. The
 * constructor finds the widgets by object name, goes on without absent ones and installs this
 * object as their event filter. eventFilter then turns moves into show or hide, unless the mode
 * hook says that the button stays shown. Clicks lead to open, which keeps at most one template
 * window, and the check box has the mode stored before the button follows it.
 */
#include "TemplateButton.h"

#include "ControlLookup.h"
#include "LazyStyleIcon.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace report {

TemplateButton::TemplateButton(QWidget *mainWindow, TemplateButtonHooks hooks)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_hooks(std::move(hooks))
{
    m_button = ui::find<QPushButton>(mainWindow, u"个人模板按钮"_s);
    m_label = ui::find<QLabel>(mainWindow, u"超声所见透明标签"_s);
    m_showBox = ui::find<QCheckBox>(mainWindow, u"显示个人模板按钮选择框"_s);
    if (m_button) {
        m_button->setIcon(lazyStandardIcon(m_button->style(), QStyle::SP_FileDialogDetailedView));
        m_button->setToolTip(u"个人模板"_s);
        // Without tracking, a widget receives moves only while a mouse button is held down, and
        // the filter would see nothing on plain hovering.
        m_button->setMouseTracking(true);
        m_button->installEventFilter(this);
        connect(m_button, &QPushButton::clicked, this, &TemplateButton::open);
    }
    if (m_label) {
        m_label->setMouseTracking(true);
        m_label->installEventFilter(this);
    }
    for (const char *name : {"超声所见编辑框", "诊断画板", "诊断分组框"}) {
        QWidget *w = ui::find<QWidget>(mainWindow, name);
        if (!w)
            continue;
        m_hiders.append(w);
        // Moves over a scroll area arrive at its viewport, so the viewport is watched as well as
        // the area itself.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            m_hiders.append(area->viewport());
    }
    for (QWidget *w : std::as_const(m_hiders)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    if (m_showBox) {
        connect(m_showBox, &QCheckBox::toggled, this, [this](bool shown) {
            if (m_hooks.setAlwaysShown && !m_hooks.setAlwaysShown(shown)) {
                // The blocker keeps this step back from emitting toggled again, which would call
                // the store hook a second time.
                const QSignalBlocker still(m_showBox);
                m_showBox->setChecked(!shown);
                if (m_hooks.window.inform)
                    m_hooks.window.inform(m_mainWindow, u"提示"_s, u"设置文件无法写入，个人模板按钮设置未作更改。"_s);
                return;
            }
            if (m_button)
                m_button->setVisible(shown);
        });
    }
}

QString TemplateButton::hint()
{
    return u"单击个人模板按钮可弹出个人模板窗口。"_s;
}

void TemplateButton::open()
{
    // The window deletes itself when closed, which clears this guarded pointer; the next click
    // then builds a new one.
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    m_window = new TemplateWindow(m_hooks.storePath, m_hooks.window, m_mainWindow);
    m_window->show();
}

bool TemplateButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove || !automatic())
        return QObject::eventFilter(watched, event);
    if (watched == m_button) {
        m_button->show();
    } else if (watched == m_label && m_button) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // At x 437 the button hides, from 438 on it shows. Returning true ends the move here, so
        // the label itself does not receive it.
        if (move->position().x() >= kShowFromX) {
            m_button->show();
            // Near the button its hint replaces the label's own.
            if (m_hooks.showHint)
                m_hooks.showHint(hint());
            return true;
        }
        m_button->hide();
    } else if (m_button) {
        for (const QPointer<QWidget> &w : std::as_const(m_hiders)) {
            if (watched == w.data()) {
                // The group hides it only over its bare area (the label and
                // the button are its children).
                const auto *move = static_cast<QMouseEvent *>(event);
                auto *widget = static_cast<QWidget *>(watched);
                if (widget->objectName() != u"诊断分组框"_s || !widget->childAt(move->position().toPoint()))
                    m_button->hide();
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace report
