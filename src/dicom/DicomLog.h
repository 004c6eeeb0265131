#pragma once
// Log category of the DICOM library and its window wiring.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDicom)
