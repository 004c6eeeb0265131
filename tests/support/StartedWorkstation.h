#pragma once
// The one fixture of the widget tests: a workstation started headless in
// folders of its own (program, temporary, desktop), whose dialogs are
// answered by the test and whose messages are recorded.
#include "MainWindow.h"
#include "Workstation.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QComboBox;

// Opens the combo box's list and clicks the item with `text` in it.
bool chooseFromList(QComboBox *box, const QString &text);
// The texts of the box's items, in order.
QStringList items(const QComboBox *box);

class StartedWorkstation {
public:
    struct Options {
        QString settingsText;      // written as "set.dll" (GB18030) before start, when not empty
        QList<QPair<QString, QString>> setKeys; // keys of section "set" written before start
        std::function<void(const QString &programDir)> before; // anything else to prepare
        bool loggedIn = false;     // unlocked as after a login, without a database
        std::function<QDateTime()> now; // the clock; the real one when empty
        bool start = true;         // false: the test calls startWorkstation() itself
    };

    StartedWorkstation();
    explicit StartedWorkstation(Options options);
    virtual ~StartedWorkstation();

    // Creates and starts the workstation; with `loggedIn`, unlocks it and
    // activates the window. False when start-up ended early.
    bool startWorkstation();

    MainWindow *win() const { return w->window(); }
    template <typename T> T *c(const char *name) const { return win()->control<T>(name); }
    QString settingsPath() const;
    QString setting(const char *section, const char *key) const;
    void click(const char *button);

    // A new database at `name` in the temporary folder, no password, logged in.
    void newDatabaseAndLogIn(const QString &name = QStringLiteral("exams.edb"));

    QTemporaryDir root;
    StartupEnvironment env;
    std::unique_ptr<Workstation> w;
    QStringList messages;      // "title|text" of every information message, in order
    QStringList plainMessages; // "title|text" of every message without an icon, in order
    QStringList warnings;      // "title|text" of every message with the exclamation icon, in order
    QList<bool> answers;       // answers to Yes/No questions, taken in order (No when none is left)
    QList<Dialogs::Answer> choices; // answers to Yes/No/Cancel questions, in order (Cancel when none is left)
    QStringList questions;     // the texts of both kinds of question, in order
    QString chosenDatabase;    // what the database file dialogs return
    QString chosenPicture;     // what the picture file dialog returns
    QString chosenPdf;         // what the PDF save dialog returns
    QString suggestedPdf;      // what it last proposed
    QStringList pictureDialogs; // titles of the picture file dialogs shown
    QString chosenSpreadsheet;  // what the spreadsheet save dialog returns
    QStringList spreadsheetDialogs; // titles of the spreadsheet save dialogs shown
    QString suggestedSpreadsheet;   // what the spreadsheet save dialog last proposed

private:
    Options m_options;
};
