#pragma once
// Which referring doctors 送检医师组合框 offers once the department of the
// examination is typed or chosen. The doctors of a department are read from
// the settings file at that moment, so changes made on the settings tab or
// by a save count at once.
#include <QString>
#include <QStringList>

namespace settings {
class Settings;
}

namespace form {

// The referring doctors stored for `department`, in stored order.
QStringList departmentDoctors(const settings::Settings &settings, const QString &department);

// What happens to the referring-doctor box.
struct DoctorListUpdate {
    bool replaceList = false;     // empty the list and its selection, then list `doctors`
    QStringList doctors;
    bool clearDoctorText = false; // also empty the doctor text
    bool operator==(const DoctorListUpdate &) const = default;
};

// The department text was edited (spaces are removed here). The typed
// doctor text always stays.
DoctorListUpdate afterDepartmentTyped(const QString &text, const QStringList &departments,
                                      const settings::Settings &settings);

// A department was chosen from the list. `remembered` is the department
// shown when the list was opened; a different, non-empty one means the doctor
// typed so far belonged elsewhere.
DoctorListUpdate afterDepartmentChosen(const QString &chosen, const QString &remembered,
                                       const QStringList &departments, const settings::Settings &settings);

} // namespace form
