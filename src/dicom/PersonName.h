#pragma once
// Person names of worklist answers; compiled into the program and into the
// DICOM plugin, which decodes the answers.
#include <QString>

namespace dicom {

// A person name value (already UTF-8) as the form shows it: the
// ideographic group when there is one, else the alphabetic one; the
// component separators "^" dropped.
QString personName(const QString &value);

} // namespace dicom
