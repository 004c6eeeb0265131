/*
 * Applies one addition or removal to the examining doctors, the departments or the referring
 * doctors of a department, and returns the answer as an Outcome without showing it. Names are
 * compared after their spaces are removed, and the settings are asked to change only when the list
 * would really differ. Examining doctors and departments share changeList, while referring doctors
 * have their own path because they also need a listed department. Nothing is kept here between
 * calls.
 */
#include "ListChanges.h"

#include "GbkText.h"
#include "Settings.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace lists {

namespace {

// The flag picks the title and the kind of box. A failed write goes through told, even if the
// addition holds for this run.
Outcome done(const QString &text) { return {true, text}; }
Outcome told(const QString &text) { return {false, text}; }

// The settings have logged which key could not be written and where.
Outcome heldForThisRun(const QString &list)
{
    return told(u"设置文件无法写入，%1只在本次运行中有效。"_s.arg(list));
}
Outcome leftAsItWas(const QString &list)
{
    return told(u"设置文件无法写入，%1未作更改。"_s.arg(list));
}

// Callers fill these texts by position, so reordering the fields compiles but swaps the messages.
struct ListTexts {
    QString alreadyListed, added, notListed, removed;
    QString list; // named in a failure
};

// The examining doctors and the departments answer alike.
Outcome changeList(Operation operation, bool listed, const ListTexts &texts, const std::function<bool()> &add,
                   const std::function<bool()> &remove)
{
    // Membership is checked before either callback runs: Add with listed true returns
    // alreadyListed and never calls add.
    switch (operation) {
    case Operation::Add:
        if (listed)
            return told(texts.alreadyListed);
        return add() ? done(texts.added) : heldForThisRun(texts.list);
    case Operation::Remove:
        if (!listed)
            return told(texts.notListed);
        return remove() ? done(texts.removed) : leftAsItWas(texts.list);
    case Operation::None: break;
    }
    // With no operation chosen, the default Outcome has no text, so nothing is said.
    return {};
}

} // namespace

Operation operationAt(int item)
{
    // The items of the box must stay in this order, add then remove. No selection, index -1, falls
    // to None.
    switch (item) {
    case 0: return Operation::Add;
    case 1: return Operation::Remove;
    default: return Operation::None;
    }
}

Operation operationNamed(const QString &text)
{
    // The whole text must match exactly; anything else means None.
    if (text == u"增加"_s)
        return Operation::Add;
    if (text == u"删除"_s)
        return Operation::Remove;
    return Operation::None;
}

QString titleOf(const Outcome &outcome)
{
    return outcome.changed ? u"操作成功"_s : u"提示"_s;
}

Outcome changeExaminingDoctors(settings::Settings &settings, const QString &typed, Operation operation)
{
    const QString name = gbk::removeAllSpaces(typed);
    if (name.isEmpty())
        return told(u"请指定具体名单再操作。"_s);
    return changeList(operation, settings.values().doctors.contains(name),
                      {u"此名单于已存在于列表中，无需添加。"_s, u"此名单已加入检查医师列表中。"_s,
                       u"此名单并不在列表中，无需删除。"_s, u"此名单已从列表中删除。"_s, u"检查医师名单"_s},
                      [&] { return settings.addDoctor(name); }, [&] { return settings.removeDoctor(name); });
}

Outcome changeDepartments(settings::Settings &settings, const QString &typed, Operation operation)
{
    const QString name = gbk::removeAllSpaces(typed);
    // An empty department name is passed over silently, whereas an empty examining doctor's name
    // is answered with a request.
    if (name.isEmpty())
        return {};
    return changeList(operation, settings.values().departments.contains(name),
                      {u"此科室已存在于送检科室列表中，无需添加。"_s, u"此科室已加入送检科室列表中。"_s,
                       u"此科室不在送检科室列表中，无需删除。"_s, u"此科室已从送检科室列表中删除。"_s,
                       u"送检科室名单"_s},
                      [&] { return settings.addDepartment(name, {}); },
                      [&] { return settings.removeDepartment(name); });
}

Outcome changeReferringDoctors(settings::Settings &settings, const QString &department, const QString &typed,
                               Operation operation)
{
    // The order of the checks decides the answer: department, then name, then operation. With both
    // filled in but no operation chosen, nothing is said, even if the department is not listed.
    if (department.isEmpty())
        return told(u"请选择一个科室。"_s);
    const QString name = gbk::removeAllSpaces(typed);
    if (name.isEmpty())
        return told(u"请选择或填写医师姓名。"_s);
    if (operation == Operation::None)
        return {};
    // The department box is editable, so hand-typed text can arrive here. It is compared as it
    // stands, without the space removal the name gets.
    if (!settings.values().departments.contains(department))
        return told(u"请选择一个科室。"_s);
    const bool listed = settings.referringDoctors(department).contains(name);
    if (operation == Operation::Add && !listed) {
        if (!settings.addReferringDoctor(department, name))
            return leftAsItWas(u"当前科室的医师名单"_s);
        return done(u"此名单已添加到当前科室中。"_s);
    }
    if (operation == Operation::Remove && listed) {
        if (!settings.removeReferringDoctor(department, name))
            return leftAsItWas(u"当前科室的医师名单"_s);
        return done(u"此名单已从当前科室中删除。"_s);
    }
    // Adding a name already listed or removing one that is not ends here, without a message.
    return {};
}

QStringList listedReferringDoctors(const settings::Settings &settings, const QString &department)
{
    QStringList doctors = settings.referringDoctors(department);
    doctors.removeAll(QString());
    return doctors;
}

} // namespace lists
