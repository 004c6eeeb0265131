/*
 * Defines the Qt logging category for messages of the record code.
 */
#include "RecordsLog.h"

Q_LOGGING_CATEGORY(lcRecords, "usw.records")
