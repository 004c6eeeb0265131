#pragma once
// Log category of the help file and its pages.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcHelp)
