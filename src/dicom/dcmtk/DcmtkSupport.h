#pragma once
// Inside the DICOM plugin only: the DCMTK SCU set up the house way
// (timeouts, non-blocking DIMSE, quiet DCMTK logging) and DCMTK conditions
// turned into Chinese reasons.
#include "NetworkConfig.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/scu.h>

#include <QString>
#include <QStringList>

namespace dicom::dcmtk {

// Opens an association proposing `abstractSyntaxes`, each with explicit and
// implicit little endian. False with a Chinese `reason` when it fails.
bool openAssociation(DcmSCU &scu, const QString &localAe, const Peer &peer, const QStringList &abstractSyntaxes,
                     int timeoutSeconds, QString &reason);

// The Chinese reason of a failed DCMTK call with `peer` (logged with the
// condition's own text).
QString reasonOf(const OFCondition &condition, const Peer &peer);

// Ends an association: released when it is still good, aborted otherwise.
void closeAssociation(DcmSCU &scu, bool release);

} // namespace dicom::dcmtk
