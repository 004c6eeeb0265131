#include "Workstation.h"

#include "DefaultTemplate.h"
#include "DiagnosisHints.h"
#include "DiagnosisSelection.h"
#include "DesktopLauncher.h"
#include "FolderSize.h"
#include "IniFile.h"
#include "InstanceLock.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "PictureFolderAdvice.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "ReportBoxes.h"
#include "SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>

namespace {
const char *const kLauncherName = "澄川超声工作站";
}

StartupEnvironment StartupEnvironment::forThisProcess()
{
    StartupEnvironment env;
    env.programDir = QCoreApplication::applicationDirPath();
    env.executablePath = QCoreApplication::applicationFilePath();
    env.tempDir = QDir::tempPath();
    env.desktopDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    env.inform = [](QWidget *parent, const QString &text) {
        QMessageBox::information(parent, QStringLiteral("提示"), text, QMessageBox::Ok);
    };
    return env;
}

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
    // One workstation per user session: a second one ends without a word.
    m_lock = std::make_unique<InstanceLock>(m_env.tempDir);
    if (!m_lock->acquire())
        return false;
    m_started = true;

    m_state.programDir = m_env.programDir;
    ensureTemplateFile(m_state.programDir);
    m_state.tempBmpPath = m_state.programFile(QStringLiteral("临时图片.bmp"));
    m_state.tempJpegPath = m_state.programFile(QStringLiteral("临时图片.jpg"));

    m_window = std::make_unique<MainWindow>(m_state);
    PageTabs *tabs = m_window->tabs();
    tabs->setCurrentIndex(MainWindow::LoginPage);
    for (int i = MainWindow::DiagnosisPage; i <= MainWindow::KnowledgePage; ++i)
        tabs->setPageEnabled(i, false);

    IniFile settingsFile(m_state.programFile(QString::fromUtf8(settings::kFileName)));
    const StoredSettings stored = loadStoredSettings(settingsFile);
    m_window->applyFirstSettingsGroup(stored);

    if (!m_env.desktopDir.isEmpty())
        desktop::ensureLauncher(m_env.desktopDir, QString::fromUtf8(kLauncherName), m_env.executablePath,
                       m_state.programDir);

    m_window->applySecondSettingsGroup(stored);

    // Until login an empty database of the right shape is the current one.
    m_state.sortDatabasePath = m_state.programFile(RecordSchema::SortFileName);
    m_state.scratchDatabasePath = m_state.programFile(RecordSchema::ScratchFileName);
    if (RecordSchema::createDatabase(m_state.scratchDatabasePath))
        m_records->open(m_state.scratchDatabasePath, RecordSchema::ScratchAlias, false);

    m_selection = new report::DiagnosisSelection(tabs->page(MainWindow::DiagnosisPage), [this] {
        return m_state.colourReport ? report::ReportType::Colour : report::ReportType::BMode;
    });

    new report::ReportBoxes(m_window.get(), [this](int points) {
        m_state.fontSize = points;
        IniFile(m_state.programFile(QString::fromUtf8(settings::kFileName)))
            .writeValue(QString::fromUtf8(settings::kSectionSet), QString::fromUtf8(settings::kFontSize),
                        QString::number(points));
    });
    for (const report::ControlHint &hint : report::diagnosisHints()) {
        if (auto *control = m_window->control<QWidget>(hint.name))
            m_window->setHint(control, QString::fromUtf8(hint.hint));
    }

    if (auto *canvas = m_window->control<QWidget>("诊断画板"))
        canvas->setAcceptDrops(true);
    if (auto *search = m_window->control<QWidget>("搜姓名编辑框"))
        search->setFocus();
    m_window->show();

    checkPictureFolder();
    return true;
}

void Workstation::checkPictureFolder()
{
    const int hour = m_env.now().time().hour();
    if (hour > 9 || m_env.desktopDir.isEmpty())
        return;
    const QString folder = m_env.desktopDir + QLatin1Char('/') + QString::fromUtf8(kPictureFolderName);
    if (pictureFolderAdviceDue(hour, folderSizeBytes(folder)) && m_env.inform)
        m_env.inform(m_window.get(), QString::fromUtf8(kPictureFolderAdvice));
}

void Workstation::shutdown()
{
    if (m_shutDown || !m_started)
        return;
    m_shutDown = true;
    m_window.reset();
    m_records->closeAll();
    // Each database may have its companion ".edt" beside it.
    for (const QString &path : {m_state.sortDatabasePath, m_state.scratchDatabasePath}) {
        QFile::remove(path);
        QFile::remove(path.chopped(4) + QStringLiteral(".edt"));
    }
}
