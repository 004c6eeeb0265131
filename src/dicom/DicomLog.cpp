/*
 * Defines the logging category "usw.dicom" that the DICOM code logs under.
 */
#include "DicomLog.h"

Q_LOGGING_CATEGORY(lcDicom, "usw.dicom")
