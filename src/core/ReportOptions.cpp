#include "ReportOptions.h"

#include "AppState.h"
#include "ControlLookup.h"
#include "FormTexts.h"
#include "GbkText.h"
#include "LogoSettings.h"
#include "LogoWindow.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace options {

QString titleWithoutSpaces(const QString &typed)
{
    return gbk::removeAllSpaces(typed);
}

TitleChange titleChange(const QString &typed)
{
    const QString title = titleWithoutSpaces(typed);
    if (!title.isEmpty())
        return {title, title, u"报告单标题设置成功"_s};
    // An empty title prints the bare title this run; the next start reads
    // the empty key as the default title.
    return {QString(), u"超声影像报告单"_s, u"报告单标题：超声影像报告单 "_s};
}

} // namespace options

ReportOptions::ReportOptions(QWidget *window, AppState &state, settings::Settings &settings, Dialogs dialogs,
                             Hooks hooks)
    : QObject(window)
    , m_window(window)
    , m_state(state)
    , m_settings(settings)
    , m_dialogs(std::move(dialogs))
    , m_hooks(std::move(hooks))
    , m_logo(std::make_unique<LogoSettings>(settings, state))
{
    if (auto *button = ui::find<QPushButton>(window, "报告单标题按钮"))
        connect(button, &QPushButton::clicked, this, &ReportOptions::confirmTitle);
    // `activated` only: start-up and entering the tab set the boxes themselves.
    if (auto *paper = ui::find<QComboBox>(window, "报告单纸张组合框"))
        connect(paper, &QComboBox::activated, this, &ReportOptions::choosePaper);
    if (auto *type = ui::find<QComboBox>(window, "报告类型组合框"))
        connect(type, &QComboBox::activated, this, &ReportOptions::chooseReportType);
    m_logoBox = ui::find<QCheckBox>(window, "显示标志选择框");
    if (m_logoBox) {
        // `clicked` only: closing the logo window ticks the box without effect.
        connect(m_logoBox, &QCheckBox::clicked, this, &ReportOptions::logoBoxClicked);
        m_logoBox->installEventFilter(this);
        m_logoBoxAddress = m_logoBox.data();
        if (m_hooks.setHint)
            m_hooks.setHint(m_logoBox, u"显示医疗标志选择框被勾选，或被鼠标右击，均可弹出医疗标志设置窗口。"_s);
    }
}

ReportOptions::~ReportOptions() = default;

void ReportOptions::confirmTitle()
{
    auto *edit = ui::find<QLineEdit>(m_window, "报告单标题编辑框");
    if (!edit)
        return;
    const options::TitleChange change = options::titleChange(edit->text());
    m_state.reportTitle = change.inForce;
    if (!m_settings.store(settings::Key::ReportTitle, change.stored)) {
        tellNotSaved(u"报告单标题"_s);
        return;
    }
    m_dialogs.inform(m_window, u"提示"_s, change.message);
}

void ReportOptions::choosePaper(int index)
{
    if (!m_settings.setA4Paper(index == 1))
        tellNotSaved(u"报告单纸张"_s);
    if (m_hooks.showHint)
        m_hooks.showHint(form::paperMessage(m_settings.values().a4Paper));
}

void ReportOptions::chooseReportType(int index)
{
    // The findings composed next read the type from the settings held.
    if (!m_settings.setBModeReport(index == 1))
        tellNotSaved(u"报告类型"_s);
}

void ReportOptions::logoBoxClicked(bool ticked)
{
    if (ticked) {
        openLogoWindow();
        return;
    }
    if (!m_logo->hide())
        tellNotSaved(u"医疗标志"_s);
}

LogoWindow *ReportOptions::logoWindow() const
{
    return m_logoWindow;
}

void ReportOptions::openLogoWindow()
{
    if (!m_logoWindow) {
        m_logoWindow = new LogoWindow(*m_logo, m_dialogs, m_window);
        connect(m_logoWindow, &QDialog::finished, this, [this] {
            if (m_logoBox)
                m_logoBox->setChecked(true);
        });
    }
    m_logoWindow->open();
}

bool ReportOptions::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first: while the window is destroyed the half-destroyed
    // check box's events pass here too, and no pointer to it may be followed.
    if (event->type() == QEvent::MouseButtonPress && watched == m_logoBoxAddress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        openLogoWindow();
    return QObject::eventFilter(watched, event);
}

void ReportOptions::tellNotSaved(const QString &what)
{
    m_dialogs.inform(m_window, u"提示"_s, u"设置文件无法写入，%1只在本次运行中有效。"_s.arg(what));
}
