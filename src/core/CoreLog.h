#pragma once
// Log category of start-up, shutdown and the main window.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)
