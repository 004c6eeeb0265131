/*
 * Starts and ends one run of the program and holds the objects its pages share. start() takes the
 * lock, builds the state, the settings and the main window with the working pages disabled, and
 * gives the window startRest() to run later. startRest() creates the page objects and joins them
 * through callbacks that reach back into this object, so the order in which they are made matters.
 * shutdown() takes the window down before the databases are closed and the temporary ones deleted.
 */
#include "Workstation.h"

#include "DefaultTemplate.h"
#include "DicomWiring.h"
#include "DiagnosisHints.h"
#include "DiagnosisSelection.h"
#include "DesktopLauncher.h"
#include "ExaminationForm.h"
#include "ExaminationSaving.h"
#include "PrintButtons.h"
#include "ExportButtons.h"
#include "StatisticsEntry.h"
#include "FolderSize.h"
#include "HelpTabs.h"
#include "Imaging.h"
#include "InstanceLock.h"
#include "ListButtons.h"
#include "LoginPage.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "PictureFolderAdvice.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "SearchPanel.h"
#include "ReportOptions.h"
#include "MeasurementKeys.h"
#include "ReportBoxes.h"
#include "TemplateButton.h"
#include "CoreLog.h"
#include "Log.h"
#include "Settings.h"
#include "SettingsViews.h"
#include "ShowRequests.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {
const char *const kLauncherName = "澄川超声工作站";
}

// Fills the environment from the real process. The dialogs and the clock are not set here and keep
// what StartupEnvironment gives them.
StartupEnvironment StartupEnvironment::forThisProcess()
{
    StartupEnvironment env;
    env.programDir = QCoreApplication::applicationDirPath();
    env.executablePath = QCoreApplication::applicationFilePath();
    // The user's own runtime folder (XDG_RUNTIME_DIR, else a private one of
    // mode 0700): nobody else can plant a file or link under the lock's name.
    env.tempDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The lock and the show-request socket are both placed in this folder, so two starts find each
    // other only if they arrive at the same one.
    if (env.tempDir.isEmpty())
        env.tempDir = QDir::tempPath();
    env.desktopDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    env.logPath = uslog::defaultPath();
    env.inform = [](QWidget *parent, const QString &text) {
        QMessageBox::information(parent, u"提示"_s, text, QMessageBox::Ok);
    };
    return env;
}

// Nothing is opened or shown here; start() does that work and can report failure.
Workstation::Workstation(StartupEnvironment env)
    : m_env(std::move(env))
    , m_records(std::make_unique<RecordFile>())
{
}

Workstation::~Workstation()
{
    shutdown();
}

bool Workstation::start()
{
    // Installed before the lock is tried, so that a refused start can be logged too.
    if (!m_env.logPath.isEmpty())
        uslog::install(m_env.logPath);
    if (!takeLock())
        return false;
    // From here on shutdown() has something to undo. A start that ended at the lock must leave
    // this false, or its destructor would go on to the clean-up meant for a workstation that
    // really ran.
    m_started = true;
    // Created only after the lock is taken, so a second start does not set up a listener of its
    // own. If listening fails, the program still starts.
    m_showRequests = std::make_unique<ShowRequests>(m_env.tempDir);
    if (!m_showRequests->listen())
        qCWarning(lcCore).noquote() << "a second start cannot call this window forward:"
                                    << ShowRequests::socketPath(m_env.tempDir);

    // The template check and the launcher below read the folder from m_state, so it is copied
    // there first.
    m_state.programDir = m_env.programDir;
    ensureTemplateFile(m_state.programDir);
    m_state.tempBmpPath = m_state.programFile(u"临时图片.bmp"_s);
    m_settings = std::make_unique<settings::Settings>(m_state.programFile(settings::fileName()));

    m_window = std::make_unique<MainWindow>(m_state, *m_settings);
    PageTabs *tabs = m_window->tabs();
    tabs->setCurrentIndex(MainWindow::LoginPage);
    // The range relies on the order of MainWindow's page constants; a page outside it is not
    // touched here.
    for (int i = MainWindow::DiagnosisPage; i <= MainWindow::KnowledgePage; ++i)
        tabs->setPageEnabled(i, false);

    const settings::StoredSettings &stored = m_settings->load();
    // Runs before the window is shown, and its dialogs are given no parent.
    reportRefusedSettings();
    m_window->applyLoginSettings(stored);

    // An empty desktop folder skips the launcher here and the picture folder check at the end.
    if (!m_env.desktopDir.isEmpty())
        desktop::ensureLauncher(m_env.desktopDir, QString::fromUtf8(kLauncherName), m_env.executablePath,
                       m_state.programDir);

    // Until login an empty database of the right shape is the current one.
    m_state.records.sortDatabasePath = m_state.programFile(RecordSchema::SortFileName);
    m_state.scratchDatabasePath = m_state.programFile(RecordSchema::ScratchFileName);
    QString error;
    // Opening is tried only when creation worked. Either failure is logged and the start goes on
    // without the scratch database.
    if (!RecordSchema::createScratchDatabase(m_state.scratchDatabasePath, &error))
        qCWarning(lcCore) << "scratch database not created:" << error;
    else if (!m_records->open(m_state.scratchDatabasePath, RecordSchema::ScratchAlias, false))
        qCWarning(lcCore) << "scratch database not opened:" << m_state.scratchDatabasePath;

    // The login page shows first; the rest follows (MainWindow::completeStart).
    m_window->setRestOfStart([this] { startRest(); });
    // The window is given its task before it is shown, so the task is in place when showing sets
    // off the rest of the start.
    m_window->show();
    // The window is the context object, so the connection ends with it and the callback cannot run
    // on a destroyed window.
    QObject::connect(m_showRequests.get(), &ShowRequests::showRequested, m_window.get(), [this] {
        qCInfo(lcCore) << "another start asked for the window";
        m_window->bringToFront();
    });

    checkPictureFolder();
    return true;
}

// One workstation per user session: a second one calls the first to the
// front and ends without a word. Something at the lock's place that is not
// ours (a link, a folder, another user's file) is never used; the doctor is
// told why and, when no running workstation answers, may start with a lock
// beside it.
bool Workstation::takeLock()
{
    // The lock is kept in a member because it must last for the whole run, not just for this call.
    // The function returns true only when this lock or the spare one has been acquired.
    m_lock = std::make_unique<InstanceLock>(m_env.tempDir);
    if (m_lock->acquire())
        return true;
    // The place is usable but the lock was not obtained. Held is the ordinary second start and
    // goes unlogged; other failures leave a warning. Both end this start after asking the running
    // window to show.
    if (!m_lock->notOurs()) {
        if (m_lock->failure() != InstanceLock::Failure::Held)
            qCWarning(lcCore).noquote() << "instance lock" << m_lock->filePath()
                                        << "not taken:" << m_lock->failureReason();
        ShowRequests::askToShow(m_env.tempDir);
        return false;
    }
    const QString path = m_lock->filePath();
    qCWarning(lcCore).noquote() << "instance lock" << path << "cannot be used:" << m_lock->failureReason();
    // Here the answer decides: a reply proves that a workstation is running, so the spare lock
    // must not be tried. The other calls ignore the result because they end the start in any case.
    if (ShowRequests::askToShow(m_env.tempDir, 1000)) {
        qCInfo(lcCore) << "a running workstation answered and comes to the front";
        return false;
    }
    QString why;
    switch (m_lock->failure()) {
    case InstanceLock::Failure::Link: why = u"那里是一个链接"_s; break;
    case InstanceLock::Failure::Folder: why = u"那里是一个文件夹"_s; break;
    case InstanceLock::Failure::OtherUsers: why = u"该文件属于另一个用户"_s; break;
    default: why = u"那里不是普通文件"_s; break;
    }
    // Passing the three texts in one arg() call replaces the places in a single pass, so a percent
    // sign in the path is not taken for a placeholder.
    const QString question = u"本软件用来防止重复运行的锁文件“%1”无法使用（%2），为安全起见本软件不会改动它。\n"
                             "未发现正在运行的本软件。请问是否仍然启动？（将在同一文件夹中另建锁文件“%3”）"_s
                                 .arg(QDir::toNativeSeparators(path), why, QString::fromLatin1(InstanceLock::kSpareFileName));
    // Without a question function the answer counts as no, so the spare lock is used only after an
    // explicit yes.
    if (!m_env.dialogs.askYesNo || !m_env.dialogs.askYesNo(nullptr, u"询问"_s, question)) {
        qCWarning(lcCore) << "not started: the instance lock cannot be used";
        return false;
    }
    // Same folder, different file name; the assignment also destroys the lock object that could
    // not be used.
    m_lock = std::make_unique<InstanceLock>(m_env.tempDir, InstanceLock::kSpareFileName);
    if (m_lock->acquire()) {
        qCInfo(lcCore).noquote() << "started with the instance lock" << m_lock->filePath();
        return true;
    }
    qCWarning(lcCore).noquote() << "instance lock" << m_lock->filePath() << "not taken either:" << m_lock->failureReason();
    // A held spare lock means that another workstation was started this way, so it is called
    // forward without a message. Any other failure is told to the doctor.
    if (m_lock->failure() == InstanceLock::Failure::Held) {
        ShowRequests::askToShow(m_env.tempDir);
        return false;
    }
    if (m_env.dialogs.inform)
        m_env.dialogs.inform(nullptr, u"提示"_s,
                             u"锁文件“%1”也无法使用，本软件未能启动。"_s.arg(QDir::toNativeSeparators(m_lock->filePath())));
    return false;
}

// The other pages' settings and the wiring of every page but the login
// page's boxes, in start-up order.
void Workstation::startRest()
{
    PageTabs *tabs = m_window->tabs();
    const settings::StoredSettings &stored = m_settings->values();
    // These calls belong before followSettingsLists() further down, which works out the designed
    // items from what the boxes hold when it runs.
    m_window->applyFirstSettingsGroup(stored);
    m_window->applySecondSettingsGroup(stored);

    // The callback asks the settings each time instead of keeping the report type of this moment,
    // so a later change is seen.
    m_selection = new report::DiagnosisSelection(tabs->page(MainWindow::DiagnosisPage), [this] {
        return m_settings->values().colourReport ? report::ReportType::Colour : report::ReportType::BMode;
    });
    {
        // Image acquisition: video from the first activation, F4, release of the device on close.
        imaging::ImagingHost host;
        host.window = m_window.get();
        host.captureModeMenu = m_window->captureModeMenu();
        host.captureCardAction = m_window->captureCardAction();
        host.videoBoxAction = m_window->videoBoxAction();
        host.settings = m_settings.get();
        host.desktopDir = m_env.desktopDir;
        host.tempBmpPath = m_state.tempBmpPath;
        // A pointer into m_state, not a copy: imaging and the other users of m_state work on the
        // same list of pictures.
        host.capturedPaths = &m_state.capturedPictures;
        host.setHint = [this](QWidget *control, const QString &hint) { m_window->setHint(control, hint); };
        host.showHint = [this](const QString &text) { m_window->showHint(text); };
        host.diagnosisPageEnabled = [tabs] { return tabs->isPageEnabled(MainWindow::DiagnosisPage); };
        host.diagnosisPageCurrent = [tabs] { return tabs->currentIndex() == MainWindow::DiagnosisPage; };
        host.showDiagnosisPage = [tabs] { tabs->setCurrentIndex(MainWindow::DiagnosisPage); };
        host.now = m_env.now;
        host.inform = m_env.dialogs.inform;
        // host is moved away here and must be complete by this line; later changes to it would not
        // reach the imaging object.
        m_imaging = new imaging::Imaging(std::move(host), m_window.get());
        QObject::connect(m_window.get(), &MainWindow::firstActivated, m_imaging, &imaging::Imaging::startVideo);
        QObject::connect(m_window.get(), &MainWindow::captureHotKey, m_imaging, &imaging::Imaging::captureHotKey);
        QObject::connect(m_window.get(), &MainWindow::closing, m_imaging, &imaging::Imaging::disconnectVideo);
    }
    // The braces fill the form's hooks by position: settings, setting a hint, showing a hint, and
    // handing a task to the window's afterShown().
    m_form = new form::ExaminationForm(
        m_window.get(), {m_settings.get(),
                         [this](QWidget *control, const QString &hint) { m_window->setHint(control, hint); },
                         [this](const QString &text) { m_window->showHint(text); },
                         [this](std::function<void()> task) { m_window->afterShown(std::move(task)); }});

    // Declared outside the next block because the template button's callbacks need it. A size
    // reported by the boxes goes to the settings through this callback.
    auto *reportBoxes = new report::ReportBoxes(m_window.get(), [this](int points) { m_settings->setFontSize(points); });
    {
        report::TemplateButtonHooks t;
        t.storePath = m_state.programFile(QString::fromUtf8(kTemplateFileName));
        t.alwaysShown = [this] { return m_settings->values().templateButtonMode == settings::modeShow(); };
        t.setAlwaysShown = [this](bool shown) { return m_settings->setTemplateButtonShown(shown); };
        t.showHint = [this](const QString &text) { m_window->showHoverHint(text); }; // near the button
        t.window.findingsBox = m_window->control<QPlainTextEdit>("超声所见编辑框");
        t.window.conclusionBox = m_window->control<QPlainTextEdit>("超声提示编辑框");
        t.window.fontSize = [this] { return m_settings->values().fontSize; };
        // The template window changes the size through the report boxes, which hold the callback
        // to the settings, and not by writing the setting itself.
        t.window.setFontSize = [reportBoxes](int points) { reportBoxes->setFontSize(points, true); };
        t.window.inform = m_env.dialogs.inform;
        t.window.askYesNo = m_env.dialogs.askYesNo;
        m_templateButton = new report::TemplateButton(m_window.get(), std::move(t));
        if (auto *button = m_window->control<QWidget>("个人模板按钮"))
            m_window->setHint(button, report::TemplateButton::hint());
    }
    // The two callbacks are matched by position to setHint and showHint in ReportOptions::Hooks.
    m_reportOptions = new ReportOptions(
        m_window.get(), m_state, *m_settings, m_env.dialogs,
        {[this](QWidget *control, const QString &hint) { m_window->setHint(control, hint); },
         [this](const QString &text) { m_window->showHint(text); }});
    // The hints are tied to controls by object name; a name without a control in the window is
    // passed over.
    for (const report::ControlHint &hint : report::diagnosisHints()) {
        if (auto *control = m_window->control<QWidget>(hint.name))
            m_window->setHint(control, QString::fromUtf8(hint.hint));
    }

    // Records: the tree and view, login, saving.
    followSettingsLists(*m_settings, m_window.get());
    // Creation is put off through afterShown(), so code in this function cannot count on the list
    // buttons being there yet.
    m_window->afterShown([this] { new ListButtons(m_window.get(), *m_settings, m_env.dialogs); });
    // The search panel, the login page, saving and export are all given these hooks, so the fields
    // are filled before the first of them is created.
    WindowHooks hooks;
    hooks.setHint = [this](QWidget *control, const QString &hint) { m_window->setHint(control, hint); };
    hooks.showHint = [this](const QString &text) { m_window->showHint(text); };
    hooks.unlock = [this] { m_window->unlock(); };
    hooks.now = m_env.now;
    hooks.afterShown = [this](std::function<void()> task) { m_window->afterShown(std::move(task)); };
    // Made ahead of search, login, saving, printing and DICOM, which take its pointer, and of the
    // statistics entry, which uses its menu.
    m_recordsPage = new RecordsPage(m_window.get(), m_state.records, *m_records, m_env.dialogs);
    m_search = new SearchPanel(m_window.get(), *m_records, m_recordsPage, m_env.dialogs, hooks);
    m_login = new LoginPage(m_window.get(), m_state.records, *m_settings, *m_records, m_env.dialogs, m_recordsPage,
                            hooks);
    m_saving = new ExaminationSaving(m_window.get(), m_state.records, *m_settings, *m_records, m_recordsPage, hooks,
                                     m_env.dialogs, [this] { m_selection->reset(); });
    // Returns whether the close may go on: true at once when nothing is unsaved, otherwise the
    // doctor's answer.
    m_window->setCloseGuard([this] {
        if (!m_saving->hasUnsavedChanges())
            return true;
        return m_env.dialogs.askYesNo(m_window.get(), u"询问"_s, u"当前检查尚未记录备案，是否仍要退出？"_s);
    });
    // Takes the imaging object and the records page as they are now, so both must have been
    // created above.
    m_printing = new PrintButtons(*m_window, m_state, *m_settings, m_env.dialogs, m_imaging, m_recordsPage);
    // After the save and print wiring: its reminder comes last.
    report::wireReportMeasurements(m_window.get(), [this](const QString &text) { m_window->showHint(text); });
    new ExportButtons(m_window.get(), *m_records, m_env.dialogs, hooks);
    // DICOM: worklist, archive outbox and their settings.
    m_dicom = new dicom::DicomWiring(m_window.get(), *m_settings, *m_records, m_recordsPage,
                                     {[this] {
                                          // Every condition must hold: logged in, an empty
                                          // viewOnly text, no upgrade or tree loading under way,
                                          // and the main database open. They change during the
                                          // run, so they are tested at each call.
                                          return m_state.records.loggedIn && m_state.records.viewOnly.isEmpty()
                                                 && !m_state.records.upgrading && !m_state.records.treeLoading
                                                 && m_records->isOpen(RecordSchema::MainAlias);
                                      },
                                      m_env.dialogs.inform,
                                      [this](QWidget *control, const QString &hint) { m_window->setHint(control, hint); }});
    auto *statistics = new StatisticsEntry(m_window.get(), *m_records, m_env.dialogs, m_recordsPage->menu());
    QObject::connect(m_window.get(), &MainWindow::pageShown, statistics, [statistics](int page) {
        if (page == MainWindow::LoginPage)
            statistics->closeWindow();
    });
    // Saving is created without the imaging object and reaches the picture through these four
    // functions, matched by position: the JPEG data, clearing it, starting a new examination, and
    // the revision.
    m_saving->setPictureHooks({
        [this] { return m_imaging->reportPictureJpeg(); },
        [this] { m_imaging->clearReportPicture(); },
        [this] { m_imaging->newExaminationCapture(); },
        [this] { return m_imaging->reportPictureRevision(); },
    });

    // The knowledge and help tabs: the help file is checked on each entry.
    auto *helpTabs = new help::HelpTabs(m_window.get(), m_state.programDir);
    // One HelpTabs object serves both pages; a change to another tab is ignored.
    QObject::connect(tabs, &PageTabs::currentChanged, helpTabs, [helpTabs](int index) {
        if (index == MainWindow::KnowledgePage)
            helpTabs->enter(help::HelpTab::Knowledge);
        else if (index == MainWindow::HelpPage)
            helpTabs->enter(help::HelpTab::Help);
    });

    // Qt delivers drag and drop events only to widgets that accept drops.
    if (auto *canvas = m_window->control<QWidget>("诊断画板"))
        canvas->setAcceptDrops(true);
    // The search box is the records page's first focus; once the window is
    // active the login page's password box has the focus and keeps it.
    if (auto *search = m_window->control<QWidget>("搜姓名编辑框"); search && !m_window->isActiveWindow())
        search->setFocus();
}

void Workstation::finishStart() const
{
    // Passes the call to the window, which holds startRest() as its task. After a refused lock or
    // after shutdown() there is no window and nothing happens.
    if (m_window)
        m_window->completeStart();
}

void Workstation::reportRefusedSettings()
{
    if (m_settings->refusal().isEmpty())
        return;
    const QString name = settings::fileName();
    m_env.dialogs.inform(nullptr, u"提示"_s,
                         u"设置文件“%1”无法使用（%2），本次以默认设置启动，该文件保持不变。"_s.arg(name, m_settings->refusal()));
    // Formed once, so the name shown in the question and the suffix given to setAside() agree even
    // if the clock moves on while the question is open.
    const QString suffix = m_env.now().toString(u"yyyyMMdd-HHmmss"_s);
    if (m_env.dialogs.askYesNo(nullptr, u"询问"_s,
                               u"是否将该文件改名为“%1.bad-%2”，以便重新建立设置文件？"_s.arg(name, suffix)))
        m_settings->setAside(suffix);
}

void Workstation::checkPictureFolder()
{
    const int hour = m_env.now().time().hour();
    // Hours 0 to 9 pass, so 9:59 still counts and 10:00 does not. Testing this first spares the
    // later hours the walk through the folder to add up its size.
    if (hour > 9 || m_env.desktopDir.isEmpty())
        return;
    const QString folder = m_env.desktopDir + QLatin1Char('/') + QString::fromUtf8(kPictureFolderName);
    // The hour is passed on as well, since the decision rests on hour and size together.
    if (pictureFolderAdviceDue(hour, folderSizeBytes(folder)) && m_env.inform)
        m_env.inform(m_window.get(), QString::fromUtf8(kPictureFolderAdvice));
}

void Workstation::shutdown()
{
    // The destructor calls this too, so a second call after an explicit one must do nothing.
    if (m_shutDown || !m_started)
        return;
    m_shutDown = true;
    // The order matters: requests stop first, so none arrives for a window that is going; the
    // window goes next, because its page objects were given references to m_records; only then are
    // the databases closed.
    m_showRequests.reset();
    m_window.reset();
    m_records->closeAll();
    // Each database may have its companion ".edt" beside it.
    for (const QString &path : {m_state.records.sortDatabasePath, m_state.scratchDatabasePath}) {
        // Deleted after closeAll(), when the record file no longer has them open. A file that does
        // not exist just makes remove() return false, which is ignored.
        QFile::remove(path);
        // chopped(4) cuts an ending of four characters, so x.edb leads to x.edt; a database name
        // with an ending of another length would give the wrong companion.
        QFile::remove(path.chopped(4) + QStringLiteral(".edt"));
    }
}
