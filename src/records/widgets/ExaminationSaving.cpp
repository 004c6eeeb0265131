/*
 * Carries an examination from the form into the database and starts the next one. formEntry reads
 * the controls into a snapshot; saveNow checks it, stores a copy completed with time and picture,
 * then updates the record tree and the settings lists. Two snapshots decide what counts as
 * unsaved: m_begun, the form as the examination started, and m_saved, the entry last stored.
 * clearForm drops m_saved and takes a new m_begun, so it must run between examinations. The date
 * box follows the clock until the doctor changes it.
 */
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
const char *const kAlreadySaved = "此检查已记录备案。";
const char *const kNewQuestion = "当前检查尚未记录备案，是否先记录备案？";
const char *const kCutHint = "输入的内容超出此栏的宽度，超出的部分已截去。";
const char *const kNewHint = "左键单击<新建>按钮只初始化不截图，右键单击<新建>按钮则初始化并截图。";

} // namespace

ExaminationSaving::ExaminationSaving(QWidget *window, const RecordSession &session, settings::Settings &settings,
                                     RecordFile &db, RecordsPage *records, WindowHooks hooks, Dialogs dialogs,
                                     std::function<void()> resetSelection)
    : QObject(window)
    , m_window(window)
    , m_session(session)
    , m_settings(settings)
    , m_db(db)
    , m_records(records)
    , m_hooks(std::move(hooks))
    , m_dialogs(std::move(dialogs))
    , m_resetSelection(std::move(resetSelection))
    , m_date(ui::find<QDateTimeEdit>(window, "检查日期框"))
    , m_saveButton(ui::find<QPushButton>(window, "记录备案按钮"))
    , m_nameBox(ui::find<QLineEdit>(window, "姓名编辑框"))
    , m_sexBox(ui::find<QLineEdit>(window, "性别编辑框"))
{
    watchDate();
    limitInputToFieldWidths();
    if (QPushButton *b = m_saveButton) {
        connect(b, &QPushButton::clicked, this, &ExaminationSaving::save);
        // The clicked signal covers the left button only; right presses are caught in eventFilter.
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
    // Taken at the end of the set-up, so that texts the form starts with do not count as entered.
    m_begun = formEntry();
}

void ExaminationSaving::setPictureHooks(ReportPictureHooks hooks)
{
    m_picture = std::move(hooks);
    // Until now the picture revision counted as 0. The starting point is taken again, or a picture
    // source already at revision 5 would look like a change. Whatever is in the form at this
    // moment becomes part of it, so set the hooks before anything is entered.
    m_begun = formEntry();
}

bool ExaminationSaving::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == m_saveButton) {
            static_cast<QPushButton *>(watched)->setText(QString::fromUtf8(form::kSaveCaption));
            // True ends the handling here: the press does not go on to the button.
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

// Reads the form as it stands, without the picture itself or the time of saving. A control the
// window lacks gives an empty text, so the entry can still be built and compared.
FormEntry ExaminationSaving::formEntry() const
{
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

    FormEntry entry;
    Examination &exam = entry.exam;
    // Only a date the doctor set enters the snapshot, and at midnight. With the running time in
    // it, two snapshots of an untouched form would differ.
    if (m_date && m_dateTyped)
        exam.time = QDateTime(m_date->date(), QTime(0, 0));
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
    // The revision stands for the picture, so a comparison needs no JPEG export.
    entry.pictureRevision = m_picture.revision ? m_picture.revision() : 0;
    return entry;
}

bool ExaminationSaving::hasUnsavedChanges() const
{
    const FormEntry now = formEntry();
    // After a save any difference from the stored entry counts; before the first one, what was
    // entered since the start.
    return m_saved ? !sameEntry(now, *m_saved) : examinationEntered(now, m_begun);
}

bool ExaminationSaving::saveNow()
{
    const FormEntry entry = formEntry();
    // A second press (or a double click) after a save stores no copy.
    if (m_saved && sameEntry(entry, *m_saved)) {
        qCInfo(lcRecords) << "save pressed again with nothing changed: nothing stored";
        if (m_hooks.showHint)
            m_hooks.showHint(QString::fromUtf8(kAlreadySaved));
        return false;
    }
    if (const QString refusal = saveRefusal(entry.exam); !refusal.isEmpty()) {
        qCInfo(lcRecords).noquote() << "examination not saved:" << refusal;
        if (m_dialogs.inform)
            m_dialogs.inform(m_window, u"提示"_s, refusal);
        // Spaces alone count as no name, so "  " leads to the name box. With a name present the
        // focus goes to the sex box.
        QLineEdit *box = gbk::removeSpaces(entry.exam.name).isEmpty() ? m_nameBox : m_sexBox;
        if (box)
            box->setFocus();
        return false;
    }

    QPushButton *button = m_saveButton;
    if (button) {
        // Set to failed in advance: every early return from here on leaves this caption, and only
        // the end of a complete save replaces it. The refusals above leave the caption as it was.
        button->setText(QString::fromUtf8(kFailed));
        button->repaint(); // shown now, without letting other events in
    }
    if (!m_session.viewOnly.isEmpty()) {
        qCWarning(lcRecords).noquote() << "examination not saved: the database is open for viewing only";
        // viewOnly holds the reason as text, which is why it can follow the caption in the hint.
        if (m_hooks.showHint)
            m_hooks.showHint(QString::fromUtf8(kFailed) + m_session.viewOnly);
        return false;
    }

    // Time and picture go into a copy. `entry` must stay as formEntry gave it, since it is
    // compared with later snapshots.
    Examination exam = entry.exam;
    // A date the doctor set is kept; otherwise the date follows the clock.
    // The time of day is the moment of the save.
    const QDateTime now = m_hooks.now();
    if (m_dateTyped && m_date) {
        // A date set to 3 May and saved at 14:20 is stored as 3 May, 14:20.
        exam.time = QDateTime(m_date->date(), now.time());
    } else {
        exam.time = now;
        // Brings the box up to the current day, for instance when the program ran past midnight.
        followClock();
    }
    if (m_picture.exportJpeg)
        exam.picture = m_picture.exportJpeg();

    const SaveResult result = saveExamination(m_db, exam);
    // Nothing below runs after a failure, so the tree and the settings lists do not show an
    // examination that was not stored, and the form still counts as unsaved.
    if (!result.ok) {
        qCWarning(lcRecords).noquote() << "examination not saved:" << result.error;
        if (m_hooks.showHint)
            m_hooks.showHint(QString::fromUtf8(kFailed) + result.error);
        return false;
    }

    if (m_records) {
        // The items must be in the tree before one of them can be selected.
        m_records->addItems(result.created);
        if (!result.created.isEmpty())
            m_records->select(result.created.last().index);
        m_records->showLastExamination();
    }

    keepDepartmentAndDoctor(gbk::removeSpaces(exam.department), gbk::removeSpaces(exam.referringDoctor));
    m_settings.addDoctor(gbk::removeSpaces(exam.examiningDoctor));
    if (button)
        button->setText(QString::fromUtf8(kSaved));
    // From here on an unchanged form is recognised as stored, and pressing the button again is
    // turned away.
    m_saved = entry;
    m_begun = entry;
    return true;
}

void ExaminationSaving::keepDepartmentAndDoctor(const QString &department, const QString &doctor)
{
    // Referring doctors are kept per department, so without a department the doctor's name has no
    // list to go to.
    if (department.isEmpty())
        return;
    // A new department is created together with its first doctor, or with an empty list when none
    // was given.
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
        // A field missing from the schema gives width 0, and its box would then have no room for a
        // single character.
        return 0;
    };
    // A paste longer than the field keeps what fits; the hint line says so.
    auto cutHint = [this] {
        if (m_hooks.showHint)
            m_hooks.showHint(QString::fromUtf8(kCutHint));
    };
    using namespace RecordSchema;
    for (const auto &[name, field] : {std::pair{"姓名编辑框", PatientName}, std::pair{"年龄编辑框", Age},
                                      std::pair{"地址编辑框", Address}}) {
        if (auto *box = ui::find<QLineEdit>(m_window, name))
            box->setValidator(new ByteWidthValidator(width(field), box, cutHint));
    }
    // The name boxes become editable once the window has shown (the form
    // asked for that first).
    auto nameBoxes = [this, width, cutHint] {
        for (const auto &[name, field] : {std::pair{"送检科室组合框", Department},
                                          std::pair{"送检医师组合框", ReferringDoctor},
                                          std::pair{"检查医师组合框", ExaminingDoctor}}) {
            // An uneditable combo box has no line edit to take a validator, so setting one too
            // early would have no effect.
            if (auto *box = ui::find<QComboBox>(m_window, name); box && box->isEditable())
                box->setValidator(new ByteWidthValidator(width(field), box, cutHint));
        }
    };
    // nameBoxes holds its own copies of width and cutHint, because the hook may call it after this
    // function has returned.
    if (m_hooks.afterShown)
        m_hooks.afterShown(nameBoxes);
    else
        nameBoxes();
}

void ExaminationSaving::watchDate()
{
    // Any change of the date box but the clock's own is the doctor's.
    if (QDateTimeEdit *date = m_date) {
        connect(date, &QDateTimeEdit::dateChanged, this, [this] {
            if (!m_settingDate)
                m_dateTyped = true;
        });
    }
}

void ExaminationSaving::followClock()
{
    if (!m_date || m_dateTyped)
        return;
    // setDate emits dateChanged before it returns. The flag tells the handler in watchDate that
    // this change is the clock's; without it the first update would count as typed and the box
    // would stop following.
    m_settingDate = true;
    m_date->setDate(m_hooks.now().date());
    m_settingDate = false;
}

bool ExaminationSaving::newExamination(bool capture)
{
    if (hasUnsavedChanges() && m_dialogs.askYesNoCancel) {
        switch (m_dialogs.askYesNoCancel(m_window, u"询问"_s, QString::fromUtf8(kNewQuestion))) {
        case Dialogs::Answer::Yes:
            // A refused or failed save stops here, so the form keeps what was entered. After No
            // the entries are dropped.
            if (!save())
                return false;
            break;
        case Dialogs::Answer::No: break;
        case Dialogs::Answer::Cancel: return false;
        }
    }
    clearForm(capture);
    return true;
}

void ExaminationSaving::clearForm(bool capture)
{
    if (QPushButton *button = m_saveButton)
        button->setText(QString::fromUtf8(form::kSaveCaption));
    // With a capture the old picture is left to captureAsNew below.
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
    // Has an effect only while the date is untyped. The typed mark is not cleared here, so a date
    // the doctor set stays for the next examination.
    followClock();
    m_saved.reset();
    // Must follow the clearing and come before the capture: the empty form is the starting point,
    // and a picture captured afterwards differs from it.
    m_begun = formEntry();
    if (capture && m_picture.captureAsNew)
        m_picture.captureAsNew(); // the captured picture is part of the new examination
    if (auto *name = ui::find<QLineEdit>(m_window, "姓名编辑框"))
        name->setFocus();
}
