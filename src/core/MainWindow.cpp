#include "MainWindow.h"

#include "AddressKinds.h"
#include "AddressLine.h"
#include "AppState.h"
#include "HelpBrowser.h"
#include "LazyStyleIcon.h"
#include "ReportLogo.h"
#include "PageTabs.h"
#include "RegionEdges.h"
#include "WindowLayout.h"

#include <QTabBar>

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSpinBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

const char *const kCaption = "澄川超声工作站 V3.5";
constexpr int kClientWidth = 994;   // the designed 1002-pixel window less its frame
constexpr int kClientHeight = 687;

// Windows of their own whose controls the layout table places: hidden until
// their button opens them, not modal, as large as what they hold.
const struct {
    const char *name;
    const char *title;
    const char *button;
} kOwnWindows[] = {
    {"影像网络设置窗口", "DICOM网络", "影像网络设置按钮"},
};

QWidget *makeWidget(const layout::Control &c, QWidget *parent)
{
    using layout::Kind;
    const QString caption = QString::fromUtf8(c.caption);
    QWidget *w = nullptr;
    switch (c.kind) {
    case Kind::Group: w = new QGroupBox(caption, parent); break;
    case Kind::Shape: {
        auto *f = new QFrame(parent);
        f->setFrameShape(QFrame::Box);
        w = f;
        break;
    }
    case Kind::Label:
    case Kind::PictureBox:
        w = new QLabel(caption, parent);
        break;
    case Kind::Canvas: {
        auto *l = new QLabel(parent);
        l->setAutoFillBackground(true);
        w = l;
        break;
    }
    case Kind::Edit: w = new QLineEdit(caption, parent); break;
    case Kind::MultiEdit: {
        auto *e = new QPlainTextEdit(parent);
        e->setPlainText(caption);
        w = e;
        break;
    }
    case Kind::Combo: {
        auto *cb = new QComboBox(parent);
        const QString items = QString::fromUtf8(c.items);
        if (!items.isEmpty())
            cb->addItems(items.split(QLatin1Char('|')));
        cb->setCurrentIndex(-1);
        w = cb;
        break;
    }
    case Kind::CheckBox: w = new QCheckBox(caption, parent); break;
    case Kind::Radio: w = new QRadioButton(caption, parent); break;
    case Kind::Button: w = new QPushButton(caption, parent); break;
    case Kind::DateBox: {
        // A date box starts at the present moment, as a new examination does.
        auto *date = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        w = date;
        break;
    }
    case Kind::Tree: w = new QTreeWidget(parent); break;
    case Kind::List:
    case Kind::CheckList:
        w = new QListWidget(parent);
        break;
    case Kind::HtmlView: w = new help::HelpBrowser(parent); break;
    case Kind::Spinner: {
        auto *spinner = new QSpinBox(parent);
        spinner->setRange(0, 2);
        spinner->setWrapping(true);
        spinner->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        if (auto *text = spinner->findChild<QLineEdit *>()) // only the arrows show
            text->hide();
        w = spinner;
        break;
    }
    case Kind::TabControl: {
        const QStringList captions = QString::fromUtf8(c.items).split(QLatin1Char('|'));
        auto *tabs = new PageTabs(QString::fromUtf8(c.name), captions, parent);
        // Pages without captions are switched by buttons of their own.
        if (captions.join(QString()).isEmpty())
            tabs->tabBar()->hide();
        w = tabs;
        break;
    }
    }
    w->setObjectName(QString::fromUtf8(c.name));
    w->setGeometry(c.x, c.y, c.w, c.h);
    if (!c.visible)
        w->hide();
    else if (parent->isVisible()) // built after its page was turned to
        w->show();
    return w;
}

// Below this a caption is no longer read comfortably.
constexpr int kSmallestCaptionPixels = 9;

// The width a control's caption needs; -1 for a control without one.
QString captionOf(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return {};
}

int captionWidthNeeded(QWidget *w)
{
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return w->sizeHint().width();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text().isEmpty() ? -1 : label->sizeHint().width();
    if (auto *button = qobject_cast<QPushButton *>(w); button && !button->text().isEmpty()) {
        // Styles give text buttons a minimum width of their own; the text
        // only has to fit inside the frame.
        QStyleOptionButton option;
        option.initFrom(button);
        const int inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        return button->fontMetrics().horizontalAdvance(button->text()) + button->width() - inside;
    }
    return -1;
}

// A caption wider than its control first takes the free room to its right
// (check boxes, radio buttons and labels only: a button keeps its designed
// size), then a smaller font, down to the smallest readable one.
void fitCaption(QWidget *w, int room)
{
    int needed = captionWidthNeeded(w);
    if (needed <= w->width())
        return;
    const bool mayWiden = !qobject_cast<QPushButton *>(w);
    const int limit = mayWiden ? std::max(w->width(), room) : w->width();
    QFont font = w->font();
    for (int pixels = QFontInfo(font).pixelSize() - 1; needed > limit && pixels >= kSmallestCaptionPixels;
         --pixels) {
        font.setPixelSize(pixels);
        w->setFont(font);
        needed = captionWidthNeeded(w);
    }
    if (mayWiden && needed > w->width())
        w->resize(std::min(needed, limit), w->height());
}

// The width from a control's left edge to the nearest control beside it on
// the right (one pixel kept free) or else to its parent's right edge, as the
// layout table places them: hidden pages have no size of their own yet.
int roomToTheRight(const layout::Control &c, const std::vector<layout::Control> &all, const QHash<QString, int> &widths)
{
    int right = widths.value(QString::fromUtf8(c.parent));
    for (const layout::Control &other : all) {
        if (&other == &c || std::strcmp(c.parent, other.parent) != 0 || other.x <= c.x)
            continue;
        if (other.y < c.y + c.h && c.y < other.y + other.h)
            right = std::min(right, other.x - 1);
    }
    return right - c.x;
}

// Runs `onInput` before the first key or mouse press anywhere is delivered.
class FirstInput : public QObject {
public:
    FirstInput(std::function<void()> onInput, QObject *parent)
        : QObject(parent)
        , m_onInput(std::move(onInput))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::InputMethod:
            m_onInput();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_onInput;
};

QList<QWidget *> pagesOf(PageTabs *tabs)
{
    QList<QWidget *> pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->page(i);
    return pages;
}

} // namespace

MainWindow::MainWindow(AppState &state, settings::Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_settings(settings)
{
    setObjectName(u"主窗口"_s);
    setWindowTitle(QString::fromUtf8(kCaption));
    move(50, 50);
    // The client area is exactly 687 pixels high whatever the frame is.
    resize(kClientWidth, kClientHeight);
    setMouseTracking(true);
    buildControls();
    m_firstInput = new FirstInput([this] { runDeferred(); }, this);
    qApp->installEventFilter(m_firstInput);

    // F4 anywhere in the application reaches the hidden hot-key label.
    auto *hotKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
    hotKey->setContext(Qt::ApplicationShortcut);
    connect(hotKey, &QShortcut::activated, this, &MainWindow::captureHotKey);

    connect(m_tabs, &PageTabs::currentChanged, this, &MainWindow::onPageChanged);
}

void MainWindow::buildControls()
{
    m_tabs = new PageTabs(u"高级选择夹1"_s,
                          {u"登录"_s, u"诊断"_s, u"记录"_s, u"设置"_s, u"知识"_s, u"帮助"_s}, this);
    m_tabs->setGeometry(4, 4, 988, 679);
    // A page's bare area is part of the tab control for mouse moves.
    for (QWidget *area : QList<QWidget *>{m_tabs, m_tabs->tabBar()} + pagesOf(m_tabs)) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }

    m_built.insert(QStringLiteral("window"), this);
    for (int i = 0; i < m_tabs->count(); ++i)
        m_built.insert(QStringLiteral("page%1").arg(i), m_tabs->page(i));

    // The window's own controls and the login page's, parents first.
    QSet<QString> firstStep{QStringLiteral("window"), QStringLiteral("page0")};
    QList<const layout::Control *> built;
    for (const layout::Control &c : layout::mainWindowControls()) {
        if (!firstStep.contains(QString::fromUtf8(c.parent)))
            continue;
        buildControl(c);
        firstStep.insert(QString::fromUtf8(c.name));
        built << &c;
    }
    fitOrDefer(built);

    // The hint line is the table's own label: one label, one text at a time.
    m_hint = qobject_cast<QLabel *>(m_built.value(u"提示透明标签"_s));
    Q_ASSERT(m_hint);
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setAttribute(Qt::WA_TranslucentBackground);
    m_hint->raise();

    m_captureModeMenu = new QMenu(this);
    m_captureModeMenu->setObjectName(u"采集方式右键"_s);
    m_captureModeMenu->setTitle(u"采集方式右键"_s);
    m_captureCardAction = m_captureModeMenu->addAction(u"通过采集卡取图"_s);
    m_videoBoxAction = m_captureModeMenu->addAction(u"通过视频框取图"_s);
    m_captureCardAction->setCheckable(true);
    m_videoBoxAction->setCheckable(true);
}

QWidget *MainWindow::buildControl(const layout::Control &c)
{
    QWidget *parent = m_built.value(QString::fromUtf8(c.parent));
    Q_ASSERT_X(parent, "MainWindow", c.name);
    if (!parent)
        return nullptr;
    QWidget *w = makeWidget(c, parent);
    m_built.insert(QString::fromUtf8(c.name), w);
    if (auto *tabs = qobject_cast<PageTabs *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            m_built.insert(QString::fromUtf8(c.name) + QStringLiteral(":%1").arg(i), tabs->page(i));
    }
    return w;
}

// Every caption readable in full at the application font: those of the
// login page and of the window itself at once, the others once the window
// shows.
void MainWindow::fitOrDefer(const QList<const layout::Control *> &built)
{
    QHash<QString, int> widths;
    widths.insert(QStringLiteral("window"), kClientWidth);
    for (QDialog *window : std::as_const(m_ownWindows))
        widths.insert(window->objectName(), window->width());
    for (int i = 0; i < m_tabs->count(); ++i)
        widths.insert(QStringLiteral("page%1").arg(i), m_tabs->width());
    const std::vector<layout::Control> &controls = layout::mainWindowControls();
    for (const layout::Control &c : controls) {
        widths.insert(QString::fromUtf8(c.name), c.w);
        if (c.kind == layout::Kind::TabControl) {
            for (int i = 0; i < QString::fromUtf8(c.items).split(QLatin1Char('|')).size(); ++i)
                widths.insert(QString::fromUtf8(c.name) + QStringLiteral(":%1").arg(i), c.w);
        }
    }
    QWidget *loginPage = m_tabs->page(LoginPage);
    for (const layout::Control *c : built) {
        QWidget *w = m_built.value(QString::fromUtf8(c->name));
        if (!w)
            continue;
        const int room = roomToTheRight(*c, controls, widths);
        if (w->parentWidget() == this || loginPage->isAncestorOf(w))
            fitCaption(w, room);
        else
            m_pendingCaptions.append({w, room, captionOf(w)});
    }
}

void MainWindow::buildOtherPages()
{
    for (const auto &own : kOwnWindows) {
        auto *window = new QDialog(this);
        window->setObjectName(QString::fromUtf8(own.name));
        window->setWindowTitle(QString::fromUtf8(own.title));
        m_built.insert(window->objectName(), window);
        m_ownWindows << window;
    }

    QList<const layout::Control *> built;
    for (const layout::Control &c : layout::mainWindowControls()) {
        if (m_built.contains(QString::fromUtf8(c.name)))
            continue;
        // Polished as the window's show polished those built before it:
        // captions are measured in the style's sizes.
        if (QWidget *w = buildControl(c))
            w->ensurePolished();
        built << &c;
    }

    // A window of its own keeps the margin of its controls' top left corner
    // on the right and at the bottom too.
    for (qsizetype i = 0; i < m_ownWindows.size(); ++i) {
        QDialog *window = m_ownWindows[i];
        const QRect held = window->childrenRect();
        window->setFixedSize(held.right() + 1 + held.left(), held.bottom() + 1 + held.top());
        if (auto *button = control<QPushButton>(kOwnWindows[i].button)) {
            connect(button, &QPushButton::clicked, window, [this, window] {
                runDeferred();
                window->show();
                window->raise();
                window->activateWindow();
            });
        }
    }
    fitOrDefer(built);
    m_built.clear();

    // The organ tab's page turners carry no caption, only an arrow.
    const struct {
        const char *name;
        QStyle::StandardPixmap arrow;
    } pageTurners[] = {{"图形按钮1", QStyle::SP_ArrowRight}, {"图形按钮2", QStyle::SP_ArrowLeft}};
    for (const auto &turner : pageTurners) {
        if (auto *button = control<QPushButton>(turner.name)) {
            button->setIcon(lazyStandardIcon(style(), turner.arrow));
            button->setIconSize(QSize(12, 12));
        }
    }

    for (const char *name : {"诊断分组框"}) {
        if (auto *w = control<QWidget>(name)) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }
}

void MainWindow::setHint(QWidget *widget, const QString &text)
{
    m_hints.insert(widget, text);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // A text box's moves arrive at its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        setHint(area->viewport(), text);
}

void MainWindow::showHint(const QString &text)
{
    m_hint->setText(text);
    m_messageStanding = !text.isEmpty();
    // Watching every input event only while a message stands.
    if (m_messageStanding && !m_messageEnd) {
        m_messageEnd = new StandingMessageEnd(*this);
        qApp->installEventFilter(m_messageEnd);
    }
}

void MainWindow::showHoverHint(const QString &text)
{
    if (!m_messageStanding)
        m_hint->setText(text);
}

bool MainWindow::StandingMessageEnd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        m_window.m_messageStanding = false;
        m_window.m_messageEnd = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

// Mouse moves are the control's own only over its bare area: a move over a
// child belongs to the child, even when Qt passes it on to the parent.
static bool overBareArea(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const auto *move = static_cast<QMouseEvent *>(event);
    return widget && !widget->childAt(move->position().toPoint());
}

// A move that Qt passes on from a child with a hint of its own has already
// shown that hint; the parent's hint must not replace it.
bool MainWindow::ownsHintAt(QObject *watched, QEvent *event) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const auto *move = static_cast<QMouseEvent *>(event);
    for (QWidget *c = widget ? widget->childAt(move->position().toPoint()) : nullptr; c && c != widget;
         c = c->parentWidget()) {
        if (m_hints.contains(c))
            return false;
    }
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd()) {
            if (ownsHintAt(watched, event))
                showHoverHint(*hint);
        } else if ((watched == m_tabs || watched->parent() == m_tabs) && overBareArea(watched, event)) {
            if (m_tabs->currentIndex() == DiagnosisPage)
                showHoverHint({});
            hideTemplateButtonIfAuto();
        } else if (watched->objectName() == u"诊断分组框"_s && overBareArea(watched, event)) {
            showHoverHint({});
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint()))
        hideTemplateButtonIfAuto();
    QWidget::mouseMoveEvent(event);
}

void MainWindow::hideTemplateButtonIfAuto()
{
    if (m_settings.values().templateButtonMode != settings::modeDefault())
        return;
    if (auto *button = control<QWidget>("个人模板按钮"))
        button->hide();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Once this paint is done.
        QTimer::singleShot(0, this, [this] {
            m_shown = true;
            runDeferred();
            if (std::exchange(m_activationWaiting, false))
                emit firstActivated();
        });
    }
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        if (m_shown)
            emit firstActivated();
        else
            m_activationWaiting = true;
        if (auto *password = control<QLineEdit>("登陆码编辑框"))
            password->setFocus();
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_mayClose && !property("closeWithoutQuestions").toBool() && !m_mayClose()) {
        event->ignore();
        return;
    }
    emit closing();
    event->accept();
}

void MainWindow::fitPendingCaptions()
{
    for (const PendingCaption &pending : std::exchange(m_pendingCaptions, {})) {
        if (pending.control && captionOf(pending.control) == pending.caption)
            fitCaption(pending.control, pending.room);
    }
}

void MainWindow::afterShown(std::function<void()> task)
{
    if (m_deferredDone)
        task();
    else
        m_deferred.append(std::move(task));
}

void MainWindow::setRestOfStart(std::function<void()> rest)
{
    // Built already (something looked up a control of another page): the
    // rest follows at once, in start-up order.
    if (m_restBuilt)
        rest();
    else
        m_restOfStart = std::move(rest);
}

void MainWindow::completeStart()
{
    if (m_restBuilt)
        return;
    m_restBuilt = true;
    if (m_firstInput) {
        qApp->removeEventFilter(m_firstInput);
        m_firstInput->deleteLater();
        m_firstInput = nullptr;
    }
    buildOtherPages();
    if (const std::function<void()> rest = std::exchange(m_restOfStart, {}))
        rest();
}

void MainWindow::runDeferred()
{
    completeStart();
    m_deferredDone = true;
    fitPendingCaptions();
    for (const std::function<void()> &task : std::exchange(m_deferred, {}))
        task();
}

void MainWindow::onPageChanged(int index)
{
    runDeferred();
    if (m_state.records.loggedIn && index == LoginPage)
        lock();
    if (index == RecordsPage) {
        if (auto *results = control<QWidget>("搜索结果超级列表框"))
            results->setFocus();
    }
    if (index == SettingsPage) {
        if (auto *paper = control<QComboBox>("报告单纸张组合框"))
            paper->setCurrentIndex(m_settings.values().a4Paper ? 1 : 0);
    }
    showHint({});
    emit pageShown(index);
}

void MainWindow::lock()
{
    // The settings page's windows close with the page they belong to.
    for (const auto &own : kOwnWindows) {
        if (auto *window = control<QDialog>(own.name))
            window->hide();
    }
    for (int i = DiagnosisPage; i <= KnowledgePage; ++i)
        m_tabs->setPageEnabled(i, false);
    if (auto *password = control<QLineEdit>("登陆码编辑框"))
        password->setFocus();
}

void MainWindow::unlock()
{
    runDeferred();
    for (int i = DiagnosisPage; i <= KnowledgePage; ++i)
        m_tabs->setPageEnabled(i, true);
    m_tabs->setCurrentIndex(DiagnosisPage);
}

void MainWindow::bringToFront()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::applyAddressKind(const QString &kind)
{
    form::showAddressCaption(this, form::addressCaption(kind));
}

void MainWindow::applyLoginSettings(const settings::StoredSettings &s)
{
    // 3. Login password.
    if (auto *box = control<QLineEdit>("登陆码编辑框")) {
        if (!s.storedPassword.isEmpty()) {
            box->setEchoMode(QLineEdit::Password);
        } else {
            box->setEchoMode(QLineEdit::Normal);
            box->setText(u"未设密码可直接登录"_s);
        }
    }
    // 4. Database path.
    if (auto *box = control<QLineEdit>("数据库编辑框")) {
        if (!s.databasePath.isEmpty()) {
            box->setText(settings::databasePathDisplay(s.databasePath));
        } else {
            box->setText(u"数据库未指定"_s);
            if (auto *firstUse = control<QLabel>("首次使用提示标签"))
                firstUse->show();
        }
    }
}

void MainWindow::applyFirstSettingsGroup(const settings::StoredSettings &s)
{
    // 1. Departments, in file order.
    for (const char *name : {"送检科室组合框", "送检科室设置组合框", "送检医师所在科组合框", "导出科组合框"}) {
        if (auto *box = control<QComboBox>(name))
            box->addItems(s.departments);
    }
    // 2. Examining doctors.
    for (const char *name : {"检查医师组合框", "检查医师设置组合框"}) {
        if (auto *box = control<QComboBox>(name))
            box->addItems(s.doctors);
    }
    // 3. and 4.: the login page's, applyLoginSettings().
    // 5. Address kind.
    applyAddressKind(s.addressKind);
    // 6. Font size of the three report boxes.
    for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"}) {
        if (auto *box = control<QWidget>(name)) {
            QFont f = box->font();
            f.setPointSize(s.fontSize);
            box->setFont(f);
        }
    }
    if (auto *sizes = control<QComboBox>("字体大小组合框"))
        sizes->setCurrentIndex(settings::fontSizeItem(s.fontSize));
    // 7. Report title, also the one printed.
    if (auto *title = control<QLineEdit>("报告单标题编辑框"))
        title->setText(s.reportTitle);
    m_state.reportTitle = s.reportTitle;
    // 8. Paper.
    if (auto *paper = control<QComboBox>("报告单纸张组合框"))
        paper->setCurrentIndex(s.a4Paper ? 1 : 0);
    // 9. Report type.
    if (auto *type = control<QComboBox>("报告类型组合框"))
        type->setCurrentIndex(s.colourReport ? 0 : 1);
    // 10. Capture region and its edge bars.
    const CaptureRegion &r = s.region;
    using imaging::Edge;
    if (auto *bar = control<QWidget>("左标签"))
        bar->move(imaging::barPosition(Edge::Left, r), bar->y());
    if (auto *bar = control<QWidget>("右标签"))
        bar->move(imaging::barPosition(Edge::Right, r), bar->y());
    if (auto *bar = control<QWidget>("上标签"))
        bar->move(bar->x(), imaging::barPosition(Edge::Top, r));
    if (auto *bar = control<QWidget>("下标签"))
        bar->move(bar->x(), imaging::barPosition(Edge::Bottom, r));
}

void MainWindow::applySecondSettingsGroup(const settings::StoredSettings &s)
{
    // 11. Capture mode.
    // The two radio buttons are exclusive: checking one clears the other.
    const char *chosen = s.videoBoxCapture ? "视频框取图单选框" : "采集卡取图单选框";
    if (auto *radio = control<QRadioButton>(chosen))
        radio->setChecked(true);
    m_captureCardAction->setChecked(!s.videoBoxCapture);
    m_videoBoxAction->setChecked(s.videoBoxCapture);
    if (s.videoBoxCapture) {
        auto *frame = control<QWidget>("设备原始图片画板");
        auto *video = control<QWidget>("视频标签");
        if (frame && video)
            frame->resize(video->size());
    }
    // 12. Template button.
    auto *showBox = control<QCheckBox>("显示个人模板按钮选择框");
    auto *button = control<QWidget>("个人模板按钮");
    if (s.templateButtonMode == settings::modeDefault()) {
        if (showBox)
            showBox->setChecked(false);
        if (button)
            button->hide();
    } else if (s.templateButtonMode == settings::modeShow()) {
        if (showBox)
            showBox->setChecked(true);
        if (button)
            button->show();
    }
    // 13. Logo.
    m_state.logo = printing::reportLogo(s.logoChoice, m_state.programFile(QString::fromUtf8(printing::kOwnLogoFileName)));
}
