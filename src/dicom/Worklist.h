#pragma once
// The modality worklist: a C-FIND for the scheduled steps of modality US at
// this station's AE title on one day, each answer decoded by its own
// character set (GB18030, GBK, ISO_IR 192, ISO_IR 100 …) into the values
// the form takes. Blocking: run it off the window thread. No answer within
// the timeout per network step gives a Chinese message, never a hang.
#include "ArchiveTable.h"
#include "NetworkConfig.h"
#include "PersonName.h"
#include "WorklistValues.h"

#include <QDate>
#include <QString>

namespace dicom {

WorklistResult queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds = 5);

// The filter box: every word of `filter` (split at spaces) is found in the
// name, patient ID, accession number, department, referring doctor or
// procedure; an empty filter lets every entry through.
bool matchesFilter(const WorklistItem &item, const QString &filter);

StudyIdentifiers identifiersOf(const WorklistItem &item);

} // namespace dicom
