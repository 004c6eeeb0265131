#include "ExaminationSaving.h"

#include "ByteWidthValidator.h"
#include "ControlLookup.h"
#include "RecordSchema.h"
#include "DepartmentDoctors.h"
#include "Examination.h"
#include "FormTexts.h"
#include "GbkText.h"
#include "RecordsPage.h"
#include "ReportBoxText.h"
#include "SaveExamination.h"
#include "RecordsLog.h"
#include "Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {


const char *const kSaved = "记录成功！";
const char *const kFailed = "记录失败！";
const char *const kSaveHint = "当<记录备案>按钮标题为“记录成功！”或“记录失败！”时，右击可把标题恢复为“记录备案”。";
const char *const kNewHint = "左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。";

} // namespace

ExaminationSaving::ExaminationSaving(QWidget *window, const RecordSession &session, settings::Settings &settings,
                                     RecordFile &db, RecordsPage *records, WindowHooks hooks,
                                     std::function<void()> resetSelection)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_settings(settings)
    , m_db(db)
    , m_records(records)
    , m_hooks(std::move(hooks))
    , m_resetSelection(std::move(resetSelection))
{
    watchChanges();
    limitInputToFieldWidths();
    if (auto *b = ui::find<QPushButton>(window, "记录备案按钮")) {
        connect(b, &QPushButton::clicked, this, &ExaminationSaving::save);
        b->installEventFilter(this);
    }
    if (auto *b = ui::find<QPushButton>(window, "新建按钮")) {
        connect(b, &QPushButton::clicked, this, [this] { newExamination(false); });
        b->installEventFilter(this);
    }
    for (const auto &[name, hint] : {std::pair{"记录备案按钮", kSaveHint}, std::pair{"新建按钮", kNewHint}}) {
        if (auto *b = ui::find<QPushButton>(window, name); b && m_hooks.setHint)
            m_hooks.setHint(b, QString::fromUtf8(hint));
    }
}

bool ExaminationSaving::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == ui::find<QPushButton>(m_window, "记录备案按钮")) {
            static_cast<QPushButton *>(watched)->setText(QString::fromUtf8(form::kSaveCaption));
            return true;
        }
        if (watched == ui::find<QPushButton>(m_window, "新建按钮")) {
            newExamination(true);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ExaminationSaving::save()
{
    // No event loop runs during a save, so no second save can start inside
    // one; the guard keeps it that way should one ever be added.
    if (m_busy) {
        qCInfo(lcRecords) << "save requested while a save runs: ignored";
        return false;
    }
    m_busy = true;
    const bool saved = saveNow();
    m_busy = false;
    return saved;
}

bool ExaminationSaving::saveNow()
{
    auto *button = ui::find<QPushButton>(m_window, "记录备案按钮");
    if (button) {
        button->setText(QString::fromUtf8(kFailed));
        button->repaint(); // shown now, without letting other events in
    }
    if (!m_session.viewOnly.isEmpty()) {
        qCWarning(lcRecords).noquote() << "examination not saved: the database is open for viewing only";
        if (m_hooks.showHint)
            m_hooks.showHint(QString::fromUtf8(kFailed) + m_session.viewOnly);
        return false;
    }

    auto text = [this](const char *name) {
        auto *box = ui::find<QLineEdit>(m_window, name);
        return box ? box->text() : QString();
    };
    auto caption = [this](const char *name) {
        auto *label = ui::find<QLabel>(m_window, name);
        return label ? label->text() : QString();
    };
    auto boxText = [this](const char *name) {
        auto *box = ui::find<QPlainTextEdit>(m_window, name);
        return box ? report::boxText(box) : QString();
    };
    auto comboText = [this](const char *name) {
        auto *box = ui::find<QComboBox>(m_window, name);
        return box ? box->currentText() : QString();
    };

    Examination exam;
    if (auto *date = ui::find<QDateTimeEdit>(m_window, "检查日期框"))
        // The box shows the day; the time is when this examination began.
        exam.time = QDateTime(date->date(), m_startedAt ? *m_startedAt : m_hooks.now().time());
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
    if (m_picture.exportJpeg)
        exam.picture = m_picture.exportJpeg();

    const SaveResult result = saveExamination(m_db, exam);
    if (!result.ok) {
        qCWarning(lcRecords).noquote() << "examination not saved:" << result.error;
        if (m_hooks.showHint)
            m_hooks.showHint(QString::fromUtf8(kFailed) + result.error);
        return false;
    }

    if (m_records) {
        m_records->addItems(result.created);
        if (!result.created.isEmpty())
            m_records->select(result.created.last().index);
        m_records->showLastExamination();
    }

    keepDepartmentAndDoctor(gbk::removeSpaces(exam.department), gbk::removeSpaces(exam.referringDoctor));
    m_settings.addDoctor(gbk::removeSpaces(exam.examiningDoctor));
    if (button)
        button->setText(QString::fromUtf8(kSaved));
    m_unsaved = false;
    return true;
}

void ExaminationSaving::keepDepartmentAndDoctor(const QString &department, const QString &doctor)
{
    if (department.isEmpty())
        return;
    if (!m_settings.values().departments.contains(department))
        m_settings.addDepartment(department, doctor.isEmpty() ? QStringList() : QStringList{doctor});
    else
        m_settings.addReferringDoctor(department, doctor);
}

void ExaminationSaving::limitInputToFieldWidths()
{
    auto width = [](const QString &field) {
        for (const FieldSpec &spec : RecordSchema::fields()) {
            if (spec.name == field)
                return spec.width;
        }
        return 0;
    };
    using namespace RecordSchema;
    for (const auto &[name, field] : {std::pair{"姓名编辑框", PatientName}, std::pair{"年龄编辑框", Age},
                                      std::pair{"地址编辑框", Address}}) {
        if (auto *box = ui::find<QLineEdit>(m_window, name))
            box->setValidator(new ByteWidthValidator(width(field), box));
    }
    // The name boxes become editable once the window has shown (the form
    // asked for that first).
    auto nameBoxes = [this, width] {
        for (const auto &[name, field] : {std::pair{"送检科室组合框", Department},
                                          std::pair{"送检医师组合框", ReferringDoctor},
                                          std::pair{"检查医师组合框", ExaminingDoctor}}) {
            if (auto *box = ui::find<QComboBox>(m_window, name); box && box->isEditable())
                box->setValidator(new ByteWidthValidator(width(field), box));
        }
    };
    if (m_hooks.afterShown)
        m_hooks.afterShown(nameBoxes);
    else
        nameBoxes();
}

void ExaminationSaving::watchChanges()
{
    // The examination begins with the first entry after a new one.
    auto changed = [this] {
        m_unsaved = true;
        if (!m_startedAt)
            m_startedAt = m_hooks.now().time();
    };
    for (const char *name : {"姓名编辑框", "性别编辑框", "年龄编辑框", "地址编辑框"}) {
        if (auto *box = ui::find<QLineEdit>(m_window, name))
            connect(box, &QLineEdit::textChanged, this, changed);
    }
    for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"}) {
        if (auto *box = ui::find<QPlainTextEdit>(m_window, name))
            connect(box, &QPlainTextEdit::textChanged, this, changed);
    }
    for (const char *name : {"送检科室组合框", "送检医师组合框", "检查医师组合框"}) {
        if (auto *box = ui::find<QComboBox>(m_window, name))
            connect(box, &QComboBox::currentTextChanged, this, changed);
    }
    if (auto *date = ui::find<QDateTimeEdit>(m_window, "检查日期框"))
        connect(date, &QDateTimeEdit::dateChanged, this, changed);
}

void ExaminationSaving::newExamination(bool capture)
{
    if (auto *button = ui::find<QPushButton>(m_window, "记录备案按钮"))
        button->setText(QString::fromUtf8(form::kSaveCaption));
    if (!capture && m_picture.clear)
        m_picture.clear();
    if (m_resetSelection)
        m_resetSelection();
    for (const char *name : {"姓名编辑框", "性别编辑框", "年龄编辑框", "地址编辑框"}) {
        if (auto *box = ui::find<QLineEdit>(m_window, name))
            box->clear();
    }
    for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"}) {
        if (auto *box = ui::find<QPlainTextEdit>(m_window, name))
            box->clear();
    }
    if (capture && m_picture.captureAsNew)
        m_picture.captureAsNew();
    if (auto *name = ui::find<QLineEdit>(m_window, "姓名编辑框"))
        name->setFocus();
    m_unsaved = false;
    m_startedAt.reset();
}
