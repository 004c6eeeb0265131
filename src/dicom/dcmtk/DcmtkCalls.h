#pragma once
// The plugin's three network calls on DCMTK, as the root object offers them
// (DicomBackend has their contracts).
#include "ArchiveObjects.h"
#include "DicomNetwork.h"
#include "NetworkConfig.h"
#include "WorklistValues.h"

#include <QDate>

namespace dicom::dcmtk {

EchoResult echo(const QString &localAe, const Peer &peer, int timeoutSeconds);
WorklistResult queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds);
ArchiveResult store(const NetworkConfig &config, const ArchiveObjects &objects, int timeoutSeconds);

} // namespace dicom::dcmtk
