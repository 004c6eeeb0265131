/*
 * Defines the log category for help file and page messages, filterable as "usw.help".
 */
#include "HelpLog.h"

Q_LOGGING_CATEGORY(lcHelp, "usw.help")
