#pragma once
// Log category of the record library and its window wiring.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRecords)
