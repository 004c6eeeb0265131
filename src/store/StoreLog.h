#pragma once
// Log category of the record file engine: opening, checking, copying,
// backing up and repairing database files.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)
