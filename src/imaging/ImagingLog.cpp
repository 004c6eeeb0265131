#include "ImagingLog.h"

Q_LOGGING_CATEGORY(lcImaging, "usw.imaging")
Q_LOGGING_CATEGORY(lcCapture, "usw.capture")
