/*
 * Compares two states of the form in two degrees: examinationEntered() looks at the examination's
 * own content and the picture counter, and sameEntry() adds the date, captions, doctors and
 * department.
 */
#include "FormEntry.h"

bool examinationEntered(const FormEntry &now, const FormEntry &begun)
{
    const Examination &a = now.exam;
    const Examination &b = begun.exam;
    return a.name != b.name || a.sex != b.sex || a.age != b.age || a.address != b.address
        || a.findings != b.findings || a.conclusion != b.conclusion || a.remarks != b.remarks
        || now.pictureRevision != begun.pictureRevision;
}

bool sameEntry(const FormEntry &a, const FormEntry &b)
{
    const Examination &x = a.exam;
    const Examination &y = b.exam;
    // The negated first test already covers name to remarks and the picture.
    return !examinationEntered(a, b) && x.time == y.time && x.ageUnitCaption == y.ageUnitCaption
        && x.addressCaption == y.addressCaption && x.referringDoctor == y.referringDoctor
        && x.examiningDoctor == y.examiningDoctor && x.department == y.department;
}
