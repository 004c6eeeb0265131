#pragma once
// Log category of report text: the personal template file and its window.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcReportText)
