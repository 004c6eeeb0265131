/*
 * Defines the log category that the header declares, so that it exists once in the program.
 */
#include "ReportTextLog.h"

Q_LOGGING_CATEGORY(lcReportText, "usw.reporttext")
