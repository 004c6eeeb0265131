/*
 * Works out what a department change does to the referring-doctor box, without touching any
 * widget. Choosing from the list follows the same path as typing and adds only the decision to
 * clear the doctor text.
 */
#include "DepartmentDoctors.h"

#include "GbkText.h"
#include "Settings.h"

namespace form {

QStringList departmentDoctors(const settings::Settings &settings, const QString &department)
{
    return settings.referringDoctors(department);
}

DoctorListUpdate afterDepartmentTyped(const QString &text, const QStringList &departments,
                                      const settings::Settings &settings)
{
    DoctorListUpdate update;
    // With no departments stored, replaceList stays false and the box keeps the list it has.
    if (departments.isEmpty())
        return update;
    const QString department = gbk::removeSpaces(text);
    update.replaceList = true;
    // An unknown department offers nobody; an empty one offers nobody either.
    if (departments.contains(department))
        update.doctors = departmentDoctors(settings, department);
    return update;
}

DoctorListUpdate afterDepartmentChosen(const QString &chosen, const QString &remembered,
                                       const QStringList &departments, const settings::Settings &settings)
{
    DoctorListUpdate update = afterDepartmentTyped(chosen, departments, settings);
    // With 内科 remembered, choosing 外科 clears the doctor, while choosing 内科 again or starting from
    // an empty department keeps the text. The flag can be set even when replaceList is false.
    update.clearDoctorText = !remembered.isEmpty() && remembered != chosen;
    return update;
}

} // namespace form
