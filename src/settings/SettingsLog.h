#pragma once
// Log category of the settings library.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)
