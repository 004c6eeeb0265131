#pragma once
// The report options of the settings tab: the report title, the paper, the
// report type and the medical-logo check box. What a change means is plain
// code (titleChange here, LogoSettings for the logo); the class only ties it
// to the controls.
#include "Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

struct AppState;
class LogoSettings;
class LogoWindow;
class QCheckBox;
class QWidget;
namespace settings {
class Settings;
}

namespace options {

// The title as typed, without half-width or full-width spaces.
QString titleWithoutSpaces(const QString &typed);

struct TitleChange {
    QString stored;  // written to the settings file
    QString inForce; // printed for the rest of the run
    QString message; // told to the doctor
};
TitleChange titleChange(const QString &typed);

} // namespace options

class ReportOptions : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(QWidget *control, const QString &hint)> setHint;
        std::function<void(const QString &text)> showHint;
    };

    // `window` holds the settings tab's controls (found by object name).
    ReportOptions(QWidget *window, AppState &state, settings::Settings &settings, Dialogs dialogs, Hooks hooks);
    ~ReportOptions() override;

    LogoSettings &logo() { return *m_logo; }
    // Created when first opened.
    LogoWindow *logoWindow() const;
    void openLogoWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirmTitle();
    void choosePaper(int index);
    void chooseReportType(int index);
    void logoBoxClicked(bool ticked);
    void tellNotSaved(const QString &what);

    QWidget *m_window;
    AppState &m_state;
    settings::Settings &m_settings;
    Dialogs m_dialogs;
    Hooks m_hooks;
    std::unique_ptr<LogoSettings> m_logo;
    QPointer<LogoWindow> m_logoWindow;
    QPointer<QCheckBox> m_logoBox;
    const QObject *m_logoBoxAddress = nullptr; // compared only, never followed
};
