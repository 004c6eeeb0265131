#pragma once
// The DICOM plugin's root object: verification, the worklist and storage
// on DCMTK as a DicomBackend. Built into the plugin library only.
#include "DicomBackend.h"

#include <QObject>

namespace dicom::dcmtk {

class DcmtkBackend final : public QObject, public DicomBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID UswDicomBackend_iid)
    Q_INTERFACES(dicom::DicomBackend)

public:
    EchoResult echo(const QString &localAe, const Peer &peer, int timeoutSeconds) override;
    WorklistResult queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds) override;
    ArchiveResult store(const NetworkConfig &config, const ArchiveObjects &objects, int timeoutSeconds) override;
};

} // namespace dicom::dcmtk
