/*
 * Forwards the plugin interface's calls to the free functions of the same names, holding no state.
 */
#include "DcmtkBackend.h"

#include "DcmtkCalls.h"

namespace dicom::dcmtk {

EchoResult DcmtkBackend::echo(const QString &localAe, const Peer &peer, int timeoutSeconds)
{
    // The qualifier is needed: a plain echo() would find this member first and recurse without
    // end.
    return dcmtk::echo(localAe, peer, timeoutSeconds);
}

WorklistResult DcmtkBackend::queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds)
{
    return dcmtk::queryWorklist(config, day, timeoutSeconds);
}

ArchiveResult DcmtkBackend::store(const NetworkConfig &config, const ArchiveObjects &objects, int timeoutSeconds)
{
    return dcmtk::store(config, objects, timeoutSeconds);
}

} // namespace dicom::dcmtk
