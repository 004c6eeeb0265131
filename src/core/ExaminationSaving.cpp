/*
 * Stores the examination typed into the main window and empties the form for the next one. A save
 * gathers the controls' contents, writes the record, shows it on the records page and then adds
 * new departments and doctors to the combo boxes and the settings file. Left clicks arrive through
 * signals and right clicks through the event filter. The name lists in the shared state decide
 * whether a department or examining doctor is new, so they have to change together with the file.
 */
#include "ExaminationSaving.h"

#include "AppState.h"
#include "DepartmentDoctors.h"
#include "Examination.h"
#include "FormSettings.h"
#include "FormTexts.h"
#include "GbkText.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "RecordsPage.h"
#include "ReportBoxText.h"
#include "SaveExamination.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

const char *const kSaved = "记录成功！";
const char *const kFailed = "记录失败！";
const QString kNameEnd = QString::fromUtf8(form::kListSeparator); // ends every name in a list value
const char *const kSaveHint = "当<记录备案>按钮标题为“记录成功！”或“记录失败！”时，右击可把标题恢复为“记录备案”。";
const char *const kNewHint = "左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。";

// A control the window does not have is passed over without a message.
void addItem(MainWindow *window, const char *comboName, const QString &text)
{
    if (auto *box = window->control<QComboBox>(comboName))
        box->addItem(text);
}

} // namespace

ExaminationSaving::ExaminationSaving(MainWindow *window, AppState &state, RecordFile &db, RecordsPage *records,
                                     std::function<void()> resetSelection)
    : QObject(window)
    , m_window(window)
    , m_state(state)
    , m_db(db)
    , m_records(records)
    , m_resetSelection(std::move(resetSelection))
{
    if (auto *b = window->control<QPushButton>("记录备案按钮")) {
        connect(b, &QPushButton::clicked, this, &ExaminationSaving::save);
        // The clicked signal comes only for the left button, so the filter has to catch the right
        // one.
        b->installEventFilter(this);
    }
    if (auto *b = window->control<QPushButton>("新建按钮")) {
        connect(b, &QPushButton::clicked, this, [this] { newExamination(false); });
        b->installEventFilter(this);
    }
    for (const auto &[name, hint] : {std::pair{"记录备案按钮", kSaveHint}, std::pair{"新建按钮", kNewHint}}) {
        if (auto *b = window->control<QPushButton>(name))
            window->setHint(b, u(hint));
    }
}

QString ExaminationSaving::settingsPath() const
{
    return m_state.programFile(QString::fromUtf8(settings::kFileName));
}

// Returning true ends the handling of the press here; everything else goes on to the base class
// and the button.
bool ExaminationSaving::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == m_window->control<QPushButton>("记录备案按钮")) {
            static_cast<QPushButton *>(watched)->setText(u(form::kSaveCaption));
            return true;
        }
        if (watched == m_window->control<QPushButton>("新建按钮")) {
            newExamination(true);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ExaminationSaving::save()
{
    // The failure caption is set before any work, so an early return leaves it standing; only the
    // end of a completed save replaces it.
    auto *button = m_window->control<QPushButton>("记录备案按钮");
    QApplication::processEvents();
    if (button)
        button->setText(u(kFailed));

    // These four readers give an empty string for a missing control, so its field is saved empty
    // instead of stopping the save.
    auto text = [this](const char *name) {
        auto *box = m_window->control<QLineEdit>(name);
        return box ? box->text() : QString();
    };
    auto caption = [this](const char *name) {
        auto *label = m_window->control<QLabel>(name);
        return label ? label->text() : QString();
    };
    auto boxText = [this](const char *name) {
        auto *box = m_window->control<QPlainTextEdit>(name);
        return box ? report::boxText(box) : QString();
    };
    auto comboText = [this](const char *name) {
        auto *box = m_window->control<QComboBox>(name);
        return box ? box->currentText() : QString();
    };

    Examination exam;
    if (auto *date = m_window->control<QDateTimeEdit>("检查日期框"))
        exam.time = date->dateTime();
    exam.name = text("姓名编辑框");
    exam.sex = text("性别编辑框");
    exam.age = text("年龄编辑框");
    exam.ageUnitCaption = caption("岁标签");
    exam.addressCaption = caption("地址标签");
    exam.address = text("地址编辑框");
    exam.findings = boxText("超声所见编辑框");
    exam.conclusion = boxText("超声提示编辑框");
    exam.remarks = boxText("备注编辑框");
    exam.referringDoctor = comboText("送检医师组合框");
    exam.examiningDoctor = comboText("检查医师组合框");
    exam.department = comboText("送检科室组合框");
    QApplication::processEvents();
    // The picture comes through a callback; while none is set, the examination keeps its default
    // picture.
    if (m_picture.exportJpeg)
        exam.picture = m_picture.exportJpeg();

    // A failed save ends here, before the records page, the name lists or the settings file are
    // touched.
    const SaveResult result = saveExamination(m_db, exam);
    if (!result.ok)
        return false;

    QApplication::processEvents();
    if (m_records) {
        m_records->addItems(result.created);
        // One save can create several items or none; the last one created is selected.
        if (!result.created.isEmpty())
            m_records->select(result.created.last().index);
        m_records->showLastExamination();
    }
    QApplication::processEvents();

    // The record was given the names as typed, while the lists get them without spaces, so that
    // spacing alone does not make a second entry.
    keepDepartmentAndDoctor(gbk::removeSpaces(exam.department), gbk::removeSpaces(exam.referringDoctor));
    keepExaminingDoctor(gbk::removeSpaces(exam.examiningDoctor));
    if (button)
        button->setText(u(kSaved));
    return true;
}

// Referring doctors are kept per department, each department being a key with its doctors as the
// value. A doctor entered without a department is therefore not kept.
void ExaminationSaving::keepDepartmentAndDoctor(const QString &department, const QString &doctor)
{
    if (department.isEmpty())
        return;
    const QString section = QString::fromUtf8(settings::kSectionDepartments);
    IniFile file(settingsPath());
    if (!m_state.departments.contains(department)) {
        m_state.departments.append(department);
        for (const char *name : {"送检科室组合框", "送检科室设置组合框", "送检医师所在科组合框", "导出科组合框"})
            addItem(m_window, name, department);
        if (!doctor.isEmpty()) {
            addItem(m_window, "送检医师组合框", doctor);
            file.writeValue(section, department, doctor + kNameEnd);
        } else {
            // An empty value still gives the department its key in the file.
            file.writeValue(section, department, QString());
        }
        return;
    }
    const QString value = file.readValue(section, department, QString());
    // Compares whole names, so a doctor whose name is part of a longer one still counts as new.
    if (doctor.isEmpty() || form::splitNames(value).contains(doctor))
        return;
    addItem(m_window, "送检医师组合框", doctor);
    // This box shows the doctors of the department chosen beside it, so the name is added only if
    // that is the department being saved.
    if (auto *owner = m_window->control<QComboBox>("送检医师所在科组合框"); owner && owner->currentText() == department)
        addItem(m_window, "送检医师设置组合框", doctor);
    // The stored value already ends in a separator, so the new name can be put straight after it:
    // A; becomes A;B; if the separator is a semicolon.
    file.writeValue(section, department, value + doctor + kNameEnd);
}

void ExaminationSaving::keepExaminingDoctor(const QString &doctor)
{
    if (doctor.isEmpty() || m_state.doctors.contains(doctor))
        return;
    // The complete list text is kept in the state and written as one value, so it has to grow
    // along with the list that is checked for duplicates.
    m_state.doctorListText += doctor + kNameEnd;
    IniFile(settingsPath())
        .writeValue(QString::fromUtf8(settings::kSectionDoctors), QString::fromUtf8(settings::kDoctorList),
                    m_state.doctorListText);
    m_state.doctors.append(doctor);
    addItem(m_window, "检查医师组合框", doctor);
    addItem(m_window, "检查医师设置组合框", doctor);
}

void ExaminationSaving::newExamination(bool capture)
{
    if (auto *button = m_window->control<QPushButton>("记录备案按钮"))
        button->setText(u(form::kSaveCaption));
    // A right click leaves the old picture alone here, since the capture at the end deals with the
    // picture.
    if (!capture && m_picture.clear)
        m_picture.clear();
    if (m_resetSelection)
        m_resetSelection();
    for (const char *name : {"姓名编辑框", "性别编辑框", "年龄编辑框", "地址编辑框"}) {
        if (auto *box = m_window->control<QLineEdit>(name))
            box->clear();
    }
    for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"}) {
        if (auto *box = m_window->control<QPlainTextEdit>(name))
            box->clear();
    }
    // Captures only after the selection and the fields have been reset, so the new picture meets
    // an empty form.
    if (capture && m_picture.captureAsNew)
        m_picture.captureAsNew();
    if (auto *name = m_window->control<QLineEdit>("姓名编辑框"))
        name->setFocus();
}
