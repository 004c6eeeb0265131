#pragma once
// Associations with a DICOM peer (through the DICOM plugin): verification (C-ECHO),
// storage (C-STORE) and the modality worklist query (C-FIND). Every call
// blocks its thread for at most the timeout per network step, so callers
// run them off the window thread. Failures come back as a Chinese reason,
// never as an exception; the toolkit's condition is logged.
#include "NetworkConfig.h"

#include <QString>

namespace dicom {

inline constexpr int kNetworkTimeoutSeconds = 5;

struct EchoResult
{
    bool ok = false;
    QString message; // "连接成功" or "连接失败：" + the reason
};

EchoResult echo(const QString &localAe, const Peer &peer, int timeoutSeconds = kNetworkTimeoutSeconds);

} // namespace dicom
