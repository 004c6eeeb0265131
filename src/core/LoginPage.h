#pragma once
// Window wiring of the login tab: choosing or creating the main database,
// logging in (with the upgrade of older databases), unlocking after a lock,
// the first-password window and the password change on the settings tab.
#include "Dialogs.h"

#include <QObject>

#include <functional>

struct AppState;
class MainWindow;
class RecordFile;
class RecordsPage;

class LoginPage : public QObject {
    Q_OBJECT
public:
    LoginPage(MainWindow *window, AppState &state, RecordFile &db, Dialogs &dialogs, RecordsPage *records);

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
    QString settingsPath() const;

    MainWindow *m_window;
    AppState &m_state;
    RecordFile &m_db;
    Dialogs &m_dialogs;
    RecordsPage *m_records;
};
