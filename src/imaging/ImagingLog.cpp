/*
 * Defines the log category for image acquisition messages, filterable as "usw.imaging".
 */
#include "ImagingLog.h"

Q_LOGGING_CATEGORY(lcImaging, "usw.imaging")
