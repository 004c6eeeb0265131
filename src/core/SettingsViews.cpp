/*
 * Refills the list boxes of the window when the settings signal a changed list.
 * followSettingsLists finds the department and doctor boxes once, works out which of their items
 * come before the stored list, and connects the signals; showListItems then makes the smallest
 * change that brings one box up to date. The boxes must already hold the stored lists when the
 * connections are made, because the designed items are found by subtraction.
 */
#include "SettingsViews.h"

#include "ControlLookup.h"
#include "GbkText.h"
#include "ListChanges.h"
#include "Settings.h"

#include <QComboBox>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kDepartmentBoxes{u"送检科室组合框"_s, u"送检科室设置组合框"_s, u"送检医师所在科组合框"_s,
                                   u"导出科组合框"_s};
const QStringList kDoctorBoxes{u"检查医师组合框"_s, u"检查医师设置组合框"_s};

// The boxes' designed items (e.g. "所有科") stay in front of the list.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

void showListItems(QComboBox *box, const QStringList &items)
{
    if (!box)
        return;
    const QStringList shown = itemsOf(box);
    if (shown == items)
        return;
    // True when the new list only adds names at the end: with A, B shown and A, B, C wanted, only
    // C is added and the box is not cleared.
    if (items.mid(0, shown.size()) == shown) {
        box->addItems(items.mid(shown.size()));
        return;
    }
    // clear() drops both the text and the selection, so they are saved before it.
    const QString text = box->currentText();
    const int index = box->currentIndex();
    box->clear();
    box->addItems(items);
    // The chosen text is looked up again because its position may have moved; a removed name gives
    // -1, no selection. A box with nothing chosen is set back to -1, since adding items to an
    // emptied box can select the first one.
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(index >= 0 ? int(items.indexOf(text)) : -1);
}

void followSettingsLists(settings::Settings &settings, QWidget *window)
{
    using settings::Key;
    // A box keeps the items it was designed with (e.g. "所有科") in front of
    // the list; start-up has already added the list after them.
    struct Follower {
        QComboBox *box;
        QStringList designed;
    };
    auto followers = [window](const QStringList &names, const QStringList &list) {
        QList<Follower> boxes;
        for (const QString &name : names) {
            // With 5 items in the box and 4 in the stored list, the first item is the designed
            // one. qMax stops a box shorter than the list from giving a negative length, which
            // mid() would not treat as zero.
            if (auto *box = ui::find<QComboBox>(window, name))
                boxes.append({box, itemsOf(box).mid(0, qMax(0, box->count() - int(list.size())))});
        }
        return boxes;
    };
    const QList<Follower> departmentBoxes = followers(kDepartmentBoxes, settings.values().departments);
    const QList<Follower> doctorBoxes = followers(kDoctorBoxes, settings.values().doctors);

    QObject::connect(&settings, &settings::Settings::departmentsChanged, window, [&settings, departmentBoxes] {
        for (const Follower &f : departmentBoxes)
            showListItems(f.box, f.designed + settings.values().departments);
    });
    QObject::connect(&settings, &settings::Settings::changed, window, [&settings, doctorBoxes](Key key) {
        if (key != Key::DoctorList)
            return;
        for (const Follower &f : doctorBoxes)
            showListItems(f.box, f.designed + settings.values().doctors);
    });
    QObject::connect(&settings, &settings::Settings::referringDoctorsChanged, window,
                     [&settings, window](const QString &department) {
                         auto *form = ui::find<QComboBox>(window, u"送检科室组合框"_s);
                         // The form's text is compared without spaces, and its doctor list is
                         // replaced only when the changed department is the one shown there.
                         if (form && gbk::removeSpaces(form->currentText()) == department)
                             showListItems(ui::find<QComboBox>(window, u"送检医师组合框"_s),
                                           settings.referringDoctors(department));
                         auto *owner = ui::find<QComboBox>(window, u"送检医师所在科组合框"_s);
                         if (owner && owner->currentText() == department)
                             showListItems(ui::find<QComboBox>(window, u"送检医师设置组合框"_s),
                                           lists::listedReferringDoctors(settings, department));
                     });
}
