#pragma once
// Log category of the video device: loading its back-end, connecting,
// losing it, grabbing frames. Owned here, beside the device interface; the
// image acquisition above logs through it too.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCapture)
