/*
 * Forwards a verification call to the plugin's back-end, or returns a failed result with the
 * reason when the back-end cannot be loaded.
 */
#include "DicomNetwork.h"

#include "DicomBackend.h"
#include "DicomPlugin.h"

using namespace Qt::Literals::StringLiterals;

namespace dicom {

EchoResult echo(const QString &localAe, const Peer &peer, int timeoutSeconds)
{
    DicomBackend *backend = dicomBackend();
    if (!backend)
        return {false, u"连接失败："_s + QString::fromUtf8(kDicomComponentMissing)};
    return backend->echo(localAe, peer, timeoutSeconds);
}

} // namespace dicom
