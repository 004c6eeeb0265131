#pragma once
// New DICOM UIDs: under the configured root when there is one, else the
// UUID-derived form "2.25.<UUID as a decimal number>" that needs no
// registered root. Both fit in 64 characters.
#include <QString>

namespace dicom {

QString newUid(const QString &root);

} // namespace dicom
