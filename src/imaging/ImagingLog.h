#pragma once
// Log category of the image acquisition and its window wiring.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcImaging)
// The video device: connecting, losing it, grabbing frames.
Q_DECLARE_LOGGING_CATEGORY(lcCapture)
