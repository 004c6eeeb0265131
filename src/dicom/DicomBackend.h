#pragma once
// What the DICOM plugin offers: verification, the worklist query and
// storage on its DICOM toolkit. The plugin's root object implements this
// interface; the program reaches it only through DicomPlugin, so nothing
// but the plugin links the toolkit. Everything goes in and out as plain
// values; the calls block (callers run them off the window thread) and may
// come from several threads at once.
#include "ArchiveObjects.h"
#include "DicomNetwork.h"
#include "NetworkConfig.h"
#include "WorklistValues.h"

#include <QDate>
#include <QtPlugin>

namespace dicom {

class DicomBackend
{
public:
    virtual ~DicomBackend() = default;

    // As dicom::echo and dicom::queryWorklist, which forward here once the
    // settings allow the call.
    virtual EchoResult echo(const QString &localAe, const Peer &peer, int timeoutSeconds) = 0;
    virtual WorklistResult queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds) = 0;
    // Builds the objects (the picture only when there is one) and sends them
    // to the archive in one association.
    virtual ArchiveResult store(const NetworkConfig &config, const ArchiveObjects &objects,
                                int timeoutSeconds) = 0;
};

} // namespace dicom

#define UswDicomBackend_iid "uswkstn.DicomBackend/1"
Q_DECLARE_INTERFACE(dicom::DicomBackend, UswDicomBackend_iid)
