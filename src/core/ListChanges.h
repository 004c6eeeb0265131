#pragma once
// What the three list buttons of the settings tab do: add or remove an
// examining doctor, a referring department, or a referring doctor of a
// department. Each change goes through the settings, which write it at once
// and announce it; the boxes showing the lists follow from there
// (SettingsViews). What the doctor is told comes back as an Outcome.
//
// A change the settings file refuses is told as such: an added examining
// doctor or department still holds for this run (the settings keep it, as
// they do for a saved examination), a removal or an added referring doctor
// leaves the lists as they were.
#include <QString>
#include <QStringList>

namespace settings {
class Settings;
}

namespace lists {

enum class Operation { None, Add, Remove };

// The operation boxes: 名单增删组合框 by its item, the other two by their text.
Operation operationAt(int item);
Operation operationNamed(const QString &text);

struct Outcome {
    bool changed = false; // told under "操作成功" with the information icon, else "提示" without
    QString text;         // empty: nothing is said
    bool operator==(const Outcome &) const = default;
};
QString titleOf(const Outcome &outcome);

// `typed` is the name as typed or chosen; spaces are removed here.
Outcome changeExaminingDoctors(settings::Settings &settings, const QString &typed, Operation operation);
Outcome changeDepartments(settings::Settings &settings, const QString &typed, Operation operation);
// `department` as chosen in 送检医师所在科组合框; one that is not listed is
// refused, since a doctor stored under it would make it a department only
// at the next start.
Outcome changeReferringDoctors(settings::Settings &settings, const QString &department, const QString &typed,
                               Operation operation);

// The referring doctors the settings tab lists for `department`, empty
// pieces of a hand-edited list left out.
QStringList listedReferringDoctors(const settings::Settings &settings, const QString &department);

} // namespace lists
