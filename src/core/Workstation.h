#pragma once
// The life of the process: start-up in its fixed order, and the orderly
// shutdown that closes every database and removes the temporary ones.
#include "AppState.h"
#include "Dialogs.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class ExaminationSaving;
class PrintButtons;
class InstanceLock;
class ShowRequests;
class LoginPage;
class MainWindow;
class RecordsPage;
class SearchPanel;
class RecordFile;
class ReportOptions;
namespace settings {
class Settings;
}
namespace report {
class DiagnosisSelection;
class TemplateButton;
}
namespace imaging {
class Imaging;
}
namespace form {
class ExaminationForm;
}
namespace dicom {
class DicomWiring;
}

struct StartupEnvironment {
    QString programDir;     // directory of the executable
    QString executablePath; // the program itself, as a launcher should start it
    QString tempDir;        // folder of the single-instance lock
    QString desktopDir;     // the user's desktop
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Shows an information message (title "提示", OK only).
    std::function<void(QWidget *, const QString &)> inform;
    // Messages, questions and file dialogs of the record pages.
    Dialogs dialogs = Dialogs::real();
    // The log file kept across runs; empty writes no log file.
    QString logPath;

    static StartupEnvironment forThisProcess();
};

class Workstation {
public:
    explicit Workstation(StartupEnvironment env);
    ~Workstation();

    // Runs the start-up sequence and shows the main window. Returns false
    // when another instance holds the lock, after asking that one to bring
    // its window to the front, or when the lock cannot be used and the
    // doctor chose not to start: the caller then ends.
    bool start();

    // Closes every database and deletes the scratch and sort database files.
    void shutdown();

    // These finish the start-up first (MainWindow::completeStart); window()
    // and settings() do not, and show what the first paint shows.
    AppState &state() { return complete(m_state); }
    settings::Settings &settings() { return *m_settings; }
    MainWindow *window() const { return m_window.get(); }
    RecordFile &records() { return complete(*m_records); }
    report::DiagnosisSelection *selection() const { return complete(m_selection); }
    imaging::Imaging *imaging() const { return complete(m_imaging); }
    form::ExaminationForm *examinationForm() const { return complete(m_form); }
    LoginPage *login() const { return complete(m_login); }
    RecordsPage *recordsPage() const { return complete(m_recordsPage); }
    SearchPanel *searchPanel() const { return complete(m_search); }
    ExaminationSaving *saving() const { return complete(m_saving); }
    PrintButtons *printing() const { return complete(m_printing); }
    ReportOptions *reportOptions() const { return complete(m_reportOptions); }
    report::TemplateButton *templateButton() const { return complete(m_templateButton); }
    dicom::DicomWiring *dicom() const { return complete(m_dicom); }

private:
    bool takeLock();
    void startRest();
    template <typename T> T &complete(T &value) const
    {
        finishStart();
        return value;
    }
    void finishStart() const;
    void checkPictureFolder();
    void reportRefusedSettings();

    StartupEnvironment m_env;
    AppState m_state;
    std::unique_ptr<settings::Settings> m_settings;
    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<ShowRequests> m_showRequests;
    std::unique_ptr<RecordFile> m_records;
    std::unique_ptr<MainWindow> m_window;
    report::DiagnosisSelection *m_selection = nullptr; // owned by the diagnosis page
    imaging::Imaging *m_imaging = nullptr;             // owned by the window
    form::ExaminationForm *m_form = nullptr;           // owned by the window
    RecordsPage *m_recordsPage = nullptr;
    SearchPanel *m_search = nullptr;              // these three owned by the window
    LoginPage *m_login = nullptr;
    ExaminationSaving *m_saving = nullptr;
    PrintButtons *m_printing = nullptr; // owned by the window
    ReportOptions *m_reportOptions = nullptr;          // owned by the window
    report::TemplateButton *m_templateButton = nullptr; // owned by the window
    dicom::DicomWiring *m_dicom = nullptr;             // owned by the window
    bool m_started = false;
    bool m_shutDown = false;
};
