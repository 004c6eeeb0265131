#include "DepartmentDoctors.h"

#include "FormSettings.h"
#include "GbkText.h"
#include "IniFile.h"

namespace form {

QStringList splitNames(const QString &stored)
{
    QStringList names = stored.split(QString::fromUtf8(kListSeparator));
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

QStringList departmentDoctors(const IniFile &settings, const QString &department)
{
    if (department.isEmpty())
        return {};
    return splitNames(settings.readValue(QString::fromUtf8(kSectionDepartments), department));
}

DoctorListUpdate afterDepartmentTyped(const QString &text, const QStringList &departments,
                                      const IniFile &settings)
{
    DoctorListUpdate update;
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
                                       const QStringList &departments, const IniFile &settings)
{
    DoctorListUpdate update = afterDepartmentTyped(chosen, departments, settings);
    update.clearDoctorText = !remembered.isEmpty() && remembered != chosen;
    return update;
}

} // namespace form
