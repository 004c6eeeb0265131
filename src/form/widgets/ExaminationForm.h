#pragma once
// Window wiring of the examination form on the diagnosis page: the sex
// toggle, the age-unit and address-kind menus, Num Lock on the age box, the
// referring doctors offered for the department, the paper message and the
// save button's caption reset. The rules live in the plain files beside it;
// this file feeds user events in and shows the results.
#include "DepartmentDoctors.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace settings {
class Settings;
}

namespace form {

struct FormContext {
    settings::Settings *settings = nullptr;                   // departments, paper, address kind
    std::function<void(QWidget *, const QString &)> setHint;  // hint shown while the mouse is over a control
    std::function<void(const QString &)> showHint;            // text into the hint line now
    // Runs work the login page does not need once the window has shown
    // (MainWindow::afterShown); at once when not given.
    std::function<void(std::function<void()>)> afterShown;
};

class ExaminationForm : public QObject {
    Q_OBJECT
public:
    // `window` holds the form's controls and 记录备案按钮 (found by object
    // name); the menus are its children, named by their titles.
    ExaminationForm(QWidget *window, FormContext context);

    QMenu *ageUnitMenu() const { return m_ageUnitMenu; }
    QMenu *addressKindMenu() const { return m_addressKindMenu; }

    // Kind 0..4: stored at once, title and places follow; the typed address stays.
    void setAddressKind(int kind);

    // The department shown when its list was last opened, spaces removed.
    const QString &rememberedDepartment() const { return m_rememberedDepartment; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus(QWidget *window);
    void prepareNameBoxes();
    void connectChanges();
    void connectNameBoxEdits();
    void departmentTyped(const QString &text);
    void rememberExaminingDoctor();
    void departmentChosen(int index);
    void applyDoctorList(const DoctorListUpdate &update);
    void resetSaveCaption();
    void showPaperMessage();
    void showAddressHint();

    QWidget *m_window;
    FormContext m_context;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_sex = nullptr;
    QLabel *m_sexLabel = nullptr;
    QLineEdit *m_age = nullptr;
    QLabel *m_ageLabel = nullptr;
    QLabel *m_ageUnit = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLineEdit *m_address = nullptr;
    QComboBox *m_department = nullptr;
    QWidget *m_departmentPopup = nullptr;
    QDateTimeEdit *m_date = nullptr;
    QComboBox *m_referringDoctor = nullptr;
    QComboBox *m_examiningDoctor = nullptr;
    QPushButton *m_saveButton = nullptr;
    QMenu *m_ageUnitMenu = nullptr;
    QMenu *m_addressKindMenu = nullptr;
    QString m_rememberedDepartment;
};

} // namespace form
