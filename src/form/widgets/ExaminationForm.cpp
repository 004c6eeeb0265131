/*
 * Connects the form's controls to the rules for sex, address kind, department and doctors. Mouse
 * presses arrive through eventFilter(), while edits and list choices arrive through signals. The
 * constructor finds the controls, builds the menus and connects what exists already; the name
 * boxes follow later, because their edit lines appear only once they are made editable. Department
 * changes pass through a DoctorListUpdate, which applyDoctorList() carries out on the doctor box.
 * The control pointers may be null, so they are tested before use or used only in handlers
 * connected when the control exists.
 */
#include "ExaminationForm.h"

#include "AddressKinds.h"
#include "AddressLine.h"
#include "FormTexts.h"
#include "GbkText.h"
#include "ControlLookup.h"
#include "NumLock.h"
#include "SexToggle.h"
#include "Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace form {

namespace {


template <typename T> T *find(QWidget *window, const char *name)
{
    return ui::find<T>(window, name);
}

bool isPress(QEvent *event, Qt::MouseButton button)
{
    // The type is tested first, because the cast is valid only for a mouse event.
    return event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == button;
}

QMenu *makeMenu(QWidget *window, const char *title)
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QString::fromUtf8(title));
    menu->setTitle(QString::fromUtf8(title));
    return menu;
}

} // namespace

// The window owns this object as its parent. Menus are built before the event filters are
// installed, since a right press opens them.
ExaminationForm::ExaminationForm(QWidget *window, FormContext context)
    : QObject(window)
    , m_window(window)
    , m_context(std::move(context))
{
    m_name = find<QLineEdit>(window, "姓名编辑框");
    m_sex = find<QLineEdit>(window, "性别编辑框");
    m_sexLabel = find<QLabel>(window, "性别标签");
    m_age = find<QLineEdit>(window, "年龄编辑框");
    m_ageLabel = find<QLabel>(window, "年龄标签");
    m_ageUnit = find<QLabel>(window, "岁标签");
    m_addressLabel = find<QLabel>(window, "地址标签");
    m_address = find<QLineEdit>(window, "地址编辑框");
    m_department = find<QComboBox>(window, "送检科室组合框");
    m_date = find<QDateTimeEdit>(window, "检查日期框");
    m_referringDoctor = find<QComboBox>(window, "送检医师组合框");
    m_examiningDoctor = find<QComboBox>(window, "检查医师组合框");
    m_saveButton = find<QPushButton>(window, "记录备案按钮");

    buildMenus(window);
    connectChanges();

    // The department's popup is watched as well, but prepareNameBoxes() adds it later.
    for (QObject *watched : std::initializer_list<QObject *>{m_name, m_sex, m_sexLabel, m_age, m_ageLabel, m_ageUnit,
                                                            m_addressLabel}) {
        if (watched)
            watched->installEventFilter(this);
    }

    if (m_context.setHint) {
        for (const FieldHint &hint : fixedHints()) {
            if (auto *control = find<QWidget>(window, hint.control))
                m_context.setHint(control, QString::fromUtf8(hint.hint));
        }
    }
    showAddressHint();

    // Making the name boxes editable builds their edit lines and lists:
    // the form is on a page that shows only after login.
    auto nameBoxes = [this] {
        // The order matters: connectNameBoxEdits() finds no edit lines until prepareNameBoxes()
        // has made the boxes editable.
        prepareNameBoxes();
        connectNameBoxEdits();
    };
    if (m_context.afterShown)
        m_context.afterShown(nameBoxes);
    else
        nameBoxes();
}

void ExaminationForm::buildMenus(QWidget *window)
{
    m_ageUnitMenu = makeMenu(window, kAgeUnitMenu);
    // The handler may keep the bare pointer, since the unit texts are literals that live as long
    // as the program.
    for (const char *unit : kAgeUnits) {
        connect(m_ageUnitMenu->addAction(QString::fromUtf8(unit)), &QAction::triggered, this, [this, unit] {
            if (m_ageUnit)
                m_ageUnit->setText(QString::fromUtf8(unit));
        });
    }
    m_addressKindMenu = makeMenu(window, kAddressKindMenu);
    // The loop index is both the title's position in kAddressCaptions and the kind that gets
    // stored, so reordering the titles would change the meaning of stored kinds.
    for (int kind = 0; kind < int(kAddressCaptions.size()); ++kind) {
        connect(m_addressKindMenu->addAction(addressCaption(kind)), &QAction::triggered, this,
                [this, kind] { setAddressKind(kind); });
    }
}

// The three name boxes take free text as well as list items; a typed name
// joins the lists only when an examination is saved.
void ExaminationForm::prepareNameBoxes()
{
    for (QComboBox *box : {m_department, m_referringDoctor, m_examiningDoctor}) {
        if (!box)
            continue;
        // Must come before the calls below: it creates the edit line and, with it, a default
        // completer, which is then removed.
        box->setEditable(true);
        // Otherwise pressing Enter would add the typed text to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // Completing inline would show a department other than the one typed.
        box->setCompleter(nullptr);
        // A new form shows no department or doctor until one is given.
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    // Most days one doctor works the room: the last one chosen is shown again.
    if (m_examiningDoctor && m_context.settings)
        m_examiningDoctor->setEditText(m_context.settings->values().examiningDoctor);
    // The popup is the window around the list view. Its Show event comes before a choice is made,
    // so eventFilter() can still read the old department there.
    if (m_department) {
        m_departmentPopup = m_department->view()->window();
        m_departmentPopup->installEventFilter(this);
    }
    // The mouse over an editable box is over its edit line.
    if (m_context.setHint) {
        // The constructor gave these hints to the boxes themselves; here their edit lines get the
        // same ones.
        for (const FieldHint &hint : fixedHints()) {
            for (QComboBox *box : {m_department, m_referringDoctor, m_examiningDoctor}) {
                if (box && box->lineEdit() && box->objectName() == QString::fromUtf8(hint.control))
                    m_context.setHint(box->lineEdit(), QString::fromUtf8(hint.hint));
            }
        }
    }
}

void ExaminationForm::connectChanges()
{
    // textChanged also reports changes made by code, so the sex toggle resets the save caption
    // through this connection.
    for (QLineEdit *edit : {m_sex, m_age, m_address}) {
        if (edit)
            connect(edit, &QLineEdit::textChanged, this, &ExaminationForm::resetSaveCaption);
    }
    if (m_date)
        connect(m_date, &QDateTimeEdit::dateTimeChanged, this, &ExaminationForm::resetSaveCaption);
    // activated reports choices by the user only, so refilling the doctor list does not reset the
    // caption by itself.
    for (QComboBox *box : {m_referringDoctor, m_examiningDoctor}) {
        if (box)
            connect(box, &QComboBox::activated, this, &ExaminationForm::resetSaveCaption);
    }
    if (m_department)
        connect(m_department, &QComboBox::activated, this, &ExaminationForm::departmentChosen);
}

// textEdited is emitted for typing but not for setEditText(), so restoring a doctor's name from
// code does not count as an edit.
void ExaminationForm::connectNameBoxEdits()
{
    for (QComboBox *box : {m_referringDoctor, m_examiningDoctor}) {
        if (box && box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::textEdited, this, &ExaminationForm::resetSaveCaption);
    }
    if (m_examiningDoctor && m_examiningDoctor->lineEdit()) {
        // Remembered when the doctor picks a name from the list or has typed one.
        connect(m_examiningDoctor, &QComboBox::activated, this, &ExaminationForm::rememberExaminingDoctor);
        connect(m_examiningDoctor->lineEdit(), &QLineEdit::editingFinished, this,
                &ExaminationForm::rememberExaminingDoctor);
    }
    if (m_department && m_department->lineEdit()) {
        // Qt would choose the matching item when typing ends (Enter, focus
        // lost); only a choice from the list counts as choosing, so a typed
        // name never clears the referring doctor.
        disconnect(m_department->lineEdit(), &QLineEdit::editingFinished, m_department, nullptr);
        connect(m_department->lineEdit(), &QLineEdit::textEdited, this, &ExaminationForm::departmentTyped);
    }
}

void ExaminationForm::rememberExaminingDoctor()
{
    const QString doctor = gbk::removeSpaces(m_examiningDoctor->currentText());
    // Finishing without a change writes nothing. A name that was emptied is stored as empty.
    if (m_context.settings && doctor != m_context.settings->values().examiningDoctor)
        m_context.settings->setExaminingDoctor(doctor); // a failed write is logged by the settings
}

// An unknown kind changes nothing, neither the setting nor the title. The title is set before the
// hint, because showAddressHint() reads its text from the label. The context must have settings
// here and in the department handlers.
void ExaminationForm::setAddressKind(int kind)
{
    const QString caption = addressCaption(kind);
    if (caption.isEmpty())
        return;
    m_context.settings->setAddressKind(kind);
    showAddressCaption(m_window, caption);
    showAddressHint();
}

// Runs on each keystroke. While 内科 is being typed, 内 alone is usually no stored department and
// empties the doctor list; the full name then fills it, and the doctor text stays throughout.
void ExaminationForm::departmentTyped(const QString &text)
{
    const QStringList departments = m_context.settings->values().departments;
    applyDoctorList(afterDepartmentTyped(text, departments, *m_context.settings));
    showPaperMessage();
    resetSaveCaption();
}

// If the popup opened on 内科 and 外科 is picked, the doctors are replaced and the doctor text is
// cleared.
void ExaminationForm::departmentChosen(int index)
{
    const QStringList departments = m_context.settings->values().departments;
    applyDoctorList(afterDepartmentChosen(m_department->itemText(index), m_rememberedDepartment, departments,
                                          *m_context.settings));
    showPaperMessage();
    resetSaveCaption();
}

void ExaminationForm::applyDoctorList(const DoctorListUpdate &update)
{
    if (!m_referringDoctor || (!update.replaceList && !update.clearDoctorText))
        return;
    // Saved first, because clear() also empties the edit line.
    const QString typed = m_referringDoctor->currentText();
    if (update.replaceList) {
        m_referringDoctor->clear();
        m_referringDoctor->addItems(update.doctors);
    }
    // Changing the items moves the selection and with it the text; the list
    // never chooses a doctor by itself.
    m_referringDoctor->setCurrentIndex(-1);
    // Must come last, since moving the index to -1 overwrites the text.
    m_referringDoctor->setEditText(update.clearDoctorText ? QString() : typed);
}

void ExaminationForm::resetSaveCaption()
{
    if (m_saveButton && m_saveButton->text() != QString::fromUtf8(kSaveCaption))
        m_saveButton->setText(QString::fromUtf8(kSaveCaption));
}

void ExaminationForm::showPaperMessage()
{
    // The paper setting is read on each call, so a change made meanwhile shows at once.
    if (m_context.showHint)
        m_context.showHint(paperMessage(m_context.settings->values().a4Paper));
}

// Runs at start-up and after each change of kind, as the hint names the current title.
void ExaminationForm::showAddressHint()
{
    if (!m_context.setHint || !m_addressLabel)
        return;
    const QString hint = addressHint(m_addressLabel->text());
    for (const char *name : kAddressHintControls) {
        if (auto *control = find<QWidget>(m_window, name))
            m_context.setHint(control, hint);
    }
}

// The watched object is never null, so a control that was not found matches no branch. Events not
// consumed here go on to the widget as usual.
bool ExaminationForm::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a double click arrives as MouseButtonDblClick, not as a press. From 女
    // the first press gives 男 and the double click 女; from 男 both give 女. The label can exist
    // without the box, hence the extra test of m_sex.
    if ((watched == m_sex || watched == m_sexLabel) && m_sex) {
        if (isPress(event, Qt::LeftButton))
            m_sex->setText(toggledSex(m_sex->text()));
        else if (event->type() == QEvent::MouseButtonDblClick
                 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_sex->setText(QString::fromUtf8(kSexAfterDoubleClick));
    } else if (watched == m_ageLabel || watched == m_ageUnit) {
        if (isPress(event, Qt::RightButton)) {
            m_ageUnitMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            // Consumes the right press, so the label does not handle it as well.
            return true;
        }
    } else if (watched == m_addressLabel) {
        if (isPress(event, Qt::RightButton)) {
            m_addressKindMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
    } else if (watched == m_age) {
        // switchOn() presses the key only when Num Lock is known to be off, so repeated clicks do
        // not toggle it.
        if (isPress(event, Qt::LeftButton))
            numlock::switchOn();
    } else if (watched == m_name) {
        if (isPress(event, Qt::LeftButton)) {
            showPaperMessage();
            resetSaveCaption();
        }
    } else if (watched == m_departmentPopup) {
        // Taken as the list opens, before a choice replaces the text; departmentChosen() compares
        // the choice with it.
        if (event->type() == QEvent::Show)
            m_rememberedDepartment = gbk::removeSpaces(m_department->currentText());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace form
