#pragma once
// What the record pages need of the main window beyond its controls.
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

struct WindowHooks {
    // The hint line: `text` appears while the mouse is over `control`.
    std::function<void(QWidget *control, const QString &text)> setHint;
    // Text into the hint line now.
    std::function<void(const QString &text)> showHint;
    // Login succeeded: tabs 1 to 4 usable, diagnosis page shown.
    std::function<void()> unlock;
    // The clock (the time of day an examination starts).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Runs work the login page does not need once the window has shown, in
    // the order given (MainWindow::afterShown); at once when not given.
    std::function<void(std::function<void()>)> afterShown;
};
