#pragma once
// Ties the list controls of the settings tab to ListChanges: the three
// "确定" buttons, and the department box whose choice lists its referring
// doctors. The buttons only change the settings; every box showing a list
// follows through SettingsViews.
#include "Dialogs.h"

#include <QObject>

class QComboBox;
class QWidget;
namespace lists {
struct Outcome;
}
namespace settings {
class Settings;
}

class ListButtons : public QObject {
    Q_OBJECT
public:
    // `window` holds the settings tab's controls (found by object name).
    ListButtons(QWidget *window, settings::Settings &settings, Dialogs dialogs);

private:
    void changeExaminingDoctors();
    void changeDepartments();
    void changeReferringDoctors();
    void showDepartmentDoctors(const QString &department);
    QString textOf(const char *box) const;
    void tell(const lists::Outcome &outcome);

    QWidget *m_window;
    settings::Settings &m_settings;
    Dialogs m_dialogs;
};
