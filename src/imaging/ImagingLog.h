#pragma once
// Log category of the image acquisition and its window wiring.
#include <QLoggingCategory>

#include "CaptureLog.h" // lcCapture, the video device's

Q_DECLARE_LOGGING_CATEGORY(lcImaging)
