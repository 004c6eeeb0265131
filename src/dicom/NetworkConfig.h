#pragma once
// The DICOM network settings as one value: this station's AE title, the
// worklist provider and the archive. A peer with an empty AE title, host or
// port is switched off, and so is everything when this station has no AE
// title. Read from the settings file each time it is needed, so a change on
// the settings tab counts from the next query or sending.
#include <QString>

namespace settings {
class Settings;
}

namespace dicom {

struct Peer
{
    QString aeTitle;
    QString host;
    int port = 0; // 1..65535 when set

    bool isSet() const { return !aeTitle.isEmpty() && !host.isEmpty() && port > 0 && port <= 65535; }
    QString address() const { return host + u':' + QString::number(port); }
};

struct NetworkConfig
{
    QString localAe;
    Peer worklist;
    Peer archive;
    QString uidRoot; // empty: UUID-derived UIDs under 2.25

    bool worklistOn() const { return !localAe.isEmpty() && worklist.isSet(); }
    bool archiveOn() const { return !localAe.isEmpty() && archive.isSet(); }
};

NetworkConfig readNetworkConfig(const settings::Settings &settings);

// A port as typed: 1..65535, else 0.
int portNumber(const QString &text);

// Why an AE title is unusable (empty when it is fine): at most 16
// characters of printable ASCII, not only spaces, no backslash.
QString aeTitleProblem(const QString &aeTitle);

// Why a UID root is unusable (empty when fine): digits and dots, each part
// without a leading zero, at most 40 characters so generated UIDs fit in 64.
QString uidRootProblem(const QString &root);

} // namespace dicom
