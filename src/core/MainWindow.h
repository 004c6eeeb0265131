#pragma once
// The main window: the tab control 高级选择夹1 with its six pages, the hint
// line, the page-change rules (locking on the login page) and the controls
// that start-up applies the stored settings to. Controls are built from the
// layout table and found by object name; a caption too wide for its control
// gets the free room beside it or a smaller font. Some of the table's
// controls live in small windows of their own (影像网络设置窗口) that a
// button of the settings page opens and a lock closes.
#include "ControlLookup.h"
#include "Settings.h"

#include <QHash>
#include <QVariant>
#include <QPointer>
#include <QWidget>

#include <functional>

struct AppState;
class PageTabs;
class QLabel;
class QMenu;
class QAction;
class QDialog;
namespace layout {
struct Control;
}

class MainWindow : public QWidget {
    Q_OBJECT
public:
    enum Page { LoginPage = 0, DiagnosisPage, RecordsPage, SettingsPage, KnowledgePage, HelpPage };

    MainWindow(AppState &state, settings::Settings &settings, QWidget *parent = nullptr);

    PageTabs *tabs() const { return m_tabs; }
    QLabel *hintLine() const { return m_hint; }
    QMenu *captureModeMenu() const { return m_captureModeMenu; }
    QAction *captureCardAction() const { return m_captureCardAction; }
    QAction *videoBoxAction() const { return m_videoBoxAction; }

    // A control by object name; a name that finds nothing is logged. A
    // control of a page not built yet has the rest of the window built first.
    template <typename T> T *control(const char *name) const
    {
        if (!m_restBuilt) {
            if (T *found = findChild<T *>(QString::fromUtf8(name)))
                return found;
            const_cast<MainWindow *>(this)->completeStart();
        }
        return ui::find<T>(this, name);
    }

    // The window is built in two steps. The constructor builds the tab
    // control, the login page and the controls of the window itself: what
    // the first paint shows. The other pages, the windows of their own and
    // `rest` (the start-up work that needs them) follow once the window has
    // been shown, or earlier when anything needs them: a control looked up
    // by name, a page turned, a key or mouse button pressed.
    void setRestOfStart(std::function<void()> rest);
    void completeStart();
    bool restBuilt() const { return m_restBuilt; }

    // Start-up applies the stored settings in two groups (the desktop
    // launcher is checked between them). The login page's two boxes
    // (password and database) are set before the window shows; the rest of
    // the first group once the other pages are built.
    void applyLoginSettings(const settings::StoredSettings &s);
    void applyFirstSettingsGroup(const settings::StoredSettings &s);
    void applySecondSettingsGroup(const settings::StoredSettings &s);

    // Hint line: `text` appears when the mouse moves over `widget`.
    void setHint(QWidget *widget, const QString &text);
    // A message on the hint line (the result of an action, a refusal): it
    // stands until the next mouse click or key press; hover hints do not
    // replace it before that. The empty text clears the line.
    void showHint(const QString &text);
    // A hover hint: shown unless a message stands.
    void showHoverHint(const QString &text);

    // Login succeeded (first time or after a lock): tabs 1 to 4 usable,
    // diagnosis page selected.
    void unlock();
    void lock();

    // Shown, no longer minimised, raised and active.
    void bringToFront();

    // Work the login page does not need (and the fitting of the other
    // pages' captions) waits until the window has been shown: it runs after
    // the first paint, or earlier when another page, a window of its own or
    // the unlocked pages are about to show, or when runDeferred() is called.
    // Once the window has been shown a task runs at once.
    void afterShown(std::function<void()> task);
    void runDeferred();

    // Asked before the window closes at the user's request; false keeps it
    // open. A close by a termination signal (property "closeWithoutQuestions")
    // asks nothing.
    void setCloseGuard(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

signals:
    void pageShown(int page);      // after the page-change rules ran
    void captureHotKey();          // F4, delivered through 反射标签
    // The first activation, but never before the window's first paint: what
    // it starts (the video, the capture plugin) must not hold up the window.
    void firstActivated();
    void closing();                // the window may close: release the capture driver

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildControls();
    void buildOtherPages();
    QWidget *buildControl(const layout::Control &c);
    void fitOrDefer(const QList<const layout::Control *> &built);
    void onPageChanged(int index);
    void hideTemplateButtonIfAuto();
    bool ownsHintAt(QObject *watched, QEvent *event) const;
    void applyAddressKind(const QString &kind);
    void fitPendingCaptions();

    AppState &m_state;
    settings::Settings &m_settings;
    PageTabs *m_tabs = nullptr;
    QLabel *m_hint = nullptr;
    QMenu *m_captureModeMenu = nullptr;
    QAction *m_captureCardAction = nullptr;
    QAction *m_videoBoxAction = nullptr;
    QHash<QObject *, QString> m_hints;
    bool m_messageStanding = false;
    // Ends a standing message at any click or key press of the program.
    class StandingMessageEnd : public QObject {
    public:
        explicit StandingMessageEnd(MainWindow &window) : QObject(&window), m_window(window) {}
        bool eventFilter(QObject *watched, QEvent *event) override;

    private:
        MainWindow &m_window;
    };
    StandingMessageEnd *m_messageEnd = nullptr;
    bool m_activatedOnce = false;
    bool m_painted = false;           // the first paint has begun
    bool m_shown = false;             // and is done
    bool m_activationWaiting = false; // activated before that
    std::function<bool()> m_mayClose;

    // Captions of the controls not on the login page, fitted once the window
    // has been shown (or before one of them is, whichever comes first):
    // measuring text loads glyphs, the largest part of building the window.
    struct PendingCaption {
        QPointer<QWidget> control;
        int room = 0;
        QString caption; // as built; a caption set since then was laid out by whoever set it
    };
    QList<PendingCaption> m_pendingCaptions;
    QList<std::function<void()>> m_deferred;
    bool m_deferredDone = false;

    // Between the two building steps: every widget built so far by layout
    // name (pages as "page0".."page5", nested pages as "name:index").
    QHash<QString, QWidget *> m_built;
    QList<QDialog *> m_ownWindows;
    std::function<void()> m_restOfStart;
    bool m_restBuilt = false;
    QObject *m_firstInput = nullptr; // builds the rest before the first key or button press
};
