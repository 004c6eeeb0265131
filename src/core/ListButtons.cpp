/*
 * Reads the list controls of a window, passes the typed names to the functions in lists, and shows
 * the Outcome they return. The constructor prepares four combo boxes and connects three buttons
 * and the department box. A click on a button is one pass: textOf reads the boxes, lists decides
 * and stores, tell reports. Controls are looked up by object name each time they are needed, and a
 * missing one is treated like an empty box.
 */
#include "ListButtons.h"

#include "ControlLookup.h"
#include "ListChanges.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

ListButtons::ListButtons(QWidget *window, settings::Settings &settings, Dialogs dialogs)
    : QObject(window)
    , m_window(window)
    , m_settings(settings)
    , m_dialogs(std::move(dialogs))
{
    // New names are typed into the name boxes; they join the lists only
    // through a button, never by Enter.
    for (const char *name : {"检查医师设置组合框", "送检科室设置组合框", "送检医师所在科组合框", "送检医师设置组合框"}) {
        if (auto *box = ui::find<QComboBox>(window, name)) {
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            // An editable combo box completes typed text from its items by default, which could
            // turn a new name into a listed one that begins alike.
            box->setCompleter(nullptr);
            box->setCurrentIndex(-1);
        }
    }
    if (auto *button = ui::find<QPushButton>(window, "检查医师增删按钮"))
        connect(button, &QPushButton::clicked, this, &ListButtons::changeExaminingDoctors);
    if (auto *button = ui::find<QPushButton>(window, "送检科室操作按钮"))
        connect(button, &QPushButton::clicked, this, &ListButtons::changeDepartments);
    if (auto *button = ui::find<QPushButton>(window, "送检医师操作按钮"))
        connect(button, &QPushButton::clicked, this, &ListButtons::changeReferringDoctors);
    // textActivated comes from a choice by the user, not from setCurrentIndex in code.
    if (auto *owner = ui::find<QComboBox>(window, "送检医师所在科组合框"))
        connect(owner, &QComboBox::textActivated, this, &ListButtons::showDepartmentDoctors);
}

void ListButtons::changeExaminingDoctors()
{
    // A missing box counts as index -1, which operationAt turns into Operation::None, the same as
    // no selection.
    auto *operation = ui::find<QComboBox>(m_window, "名单增删组合框");
    tell(lists::changeExaminingDoctors(m_settings, textOf("检查医师设置组合框"),
                                       lists::operationAt(operation ? operation->currentIndex() : -1)));
}

void ListButtons::changeDepartments()
{
    tell(lists::changeDepartments(m_settings, textOf("送检科室设置组合框"),
                                  lists::operationNamed(textOf("送检科室操作组合框"))));
}

void ListButtons::changeReferringDoctors()
{
    tell(lists::changeReferringDoctors(m_settings, textOf("送检医师所在科组合框"), textOf("送检医师设置组合框"),
                                       lists::operationNamed(textOf("送检医师操作组合框"))));
}

void ListButtons::showDepartmentDoctors(const QString &department)
{
    auto *doctors = ui::find<QComboBox>(m_window, "送检医师设置组合框");
    if (!doctors)
        return;
    doctors->clear();
    doctors->addItems(lists::listedReferringDoctors(m_settings, department));
    // Filling an empty box makes its first item current. Without this reset, a click on the button
    // could act on a doctor nobody chose.
    doctors->setCurrentIndex(-1);
}

QString ListButtons::textOf(const char *box) const
{
    const auto *control = ui::find<QComboBox>(m_window, box);
    return control ? control->currentText() : QString();
}

void ListButtons::tell(const lists::Outcome &outcome)
{
    // The settings have written and announced the change before a box opens.
    if (outcome.text.isEmpty())
        return;
    if (outcome.changed)
        m_dialogs.inform(m_window, lists::titleOf(outcome), outcome.text);
    else
        m_dialogs.tell(m_window, lists::titleOf(outcome), outcome.text);
}
