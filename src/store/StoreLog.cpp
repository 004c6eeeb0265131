/*
 * Defines the log category declared in the header, under the name Qt's filter rules use.
 */
#include "StoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "usw.store")
