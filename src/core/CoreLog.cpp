/*
 * Defines the category under which core messages can be filtered.
 */
#include "CoreLog.h"

Q_LOGGING_CATEGORY(lcCore, "usw.core")
