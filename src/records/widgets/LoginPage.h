#pragma once
// Window wiring of the login tab: choosing or creating the main database,
// logging in (with the upgrade of older databases), unlocking after a lock,
// the first-password window and the password change on the settings tab.
#include "Dialogs.h"
#include "RecordSession.h"
#include "WindowHooks.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace settings {
class Settings;
}
class QWidget;
class RecordFile;
class RecordsPage;

class LoginPage : public QObject {
    Q_OBJECT
public:
    // `window` holds the login and password controls (found by object name).
    LoginPage(QWidget *window, RecordSession &session, settings::Settings &settings, RecordFile &db,
              Dialogs &dialogs, RecordsPage *records, WindowHooks hooks);

    void newDatabase();
    void browseDatabase();
    void logIn();
    void changePassword();
    // Opens `path` as "超声库", upgrading it when needed, and logs in.
    bool openDatabase(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void unlockWith(const QString &entered);
    void storePassword(const QString &password);
    // After login: the file's check ended (problems empty when sound).
    void checked(const QStringList &problems);
    void addSearchTable();

    QWidget *m_window;
    RecordSession &m_state;
    settings::Settings &m_settings;
    RecordFile &m_db;
    Dialogs &m_dialogs;
    RecordsPage *m_records;
    WindowHooks m_hooks;
    class BackgroundBackup *m_backup = nullptr;
    class BackgroundCheck *m_check = nullptr;
    class BackupStatusView *m_backupStatus = nullptr;
};
