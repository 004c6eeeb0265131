#pragma once
// Log category of the image acquisition and its window wiring.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcImaging)
