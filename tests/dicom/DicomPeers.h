#pragma once
// DICOM peers of the test's own on loopback: Orthanc as the archive (its own
// configuration, storage folder, DICOM and HTTP ports, read back through its
// REST API) and DCMTK's wlmscpfs as the worklist provider, serving worklist
// files written with dump2dcm. Nothing of the machine's own services is used.
// A peer that cannot start says why in problem(); its tests skip with it.
#include <QByteArray>
#include <QJsonDocument>
#include <QProcess>
#include "LoopbackPort.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>


class PrivateOrthanc
{
public:
    explicit PrivateOrthanc(const QString &aeTitle = QStringLiteral("ORTHANC"));
    ~PrivateOrthanc();
    PrivateOrthanc(const PrivateOrthanc &) = delete;
    PrivateOrthanc &operator=(const PrivateOrthanc &) = delete;

    // Empty when it answers; otherwise why it could not start.
    const QString &problem() const { return m_problem; }
    // Stops it; start() brings it back on the same ports with the same storage.
    void stop();
    bool start();

    QString aeTitle() const { return m_ae; }
    quint16 dicomPort() const { return m_dicomPort; }
    quint16 httpPort() const { return m_httpPort; }

    // GET on the REST API; `status` receives the HTTP status (0: no answer).
    QByteArray get(const QString &path, int *status = nullptr) const;
    QJsonDocument getJson(const QString &path) const;
    QString log() const;

private:
    QTemporaryDir m_dir;
    QString m_ae;
    quint16 m_dicomPort = 0;
    quint16 m_httpPort = 0;
    QProcess m_process;
    QString m_problem;
};

// One worklist entry as a dump2dcm dump; `charset` is the DICOM defined term
// and also the encoding the dump's text is written in.
struct WorklistEntry
{
    QString charset; // "GB18030", "GBK", "ISO_IR 192", "ISO_IR 100"
    QString name;
    QString sex;     // "M", "F"
    QString birthDate;
    QString patientId;
    QString accession;
    QString studyUid;
    QString department;
    QString referringDoctor;
    QString procedure;
    QString date;    // YYYYMMDD of the scheduled step
    QString time = QStringLiteral("090000");
    QString station; // scheduled station AE title
    QString modality = QStringLiteral("US");
};

class PrivateWorklist
{
public:
    // Serves `entries` to callers addressing it as `aeTitle`.
    PrivateWorklist(const QString &aeTitle, const QList<WorklistEntry> &entries);
    ~PrivateWorklist();
    PrivateWorklist(const PrivateWorklist &) = delete;
    PrivateWorklist &operator=(const PrivateWorklist &) = delete;

    const QString &problem() const { return m_problem; }
    QString aeTitle() const { return m_ae; }
    quint16 port() const { return m_port; }

private:
    QString writeEntry(const QString &folder, int n, const WorklistEntry &entry);

    QTemporaryDir m_dir;
    QString m_ae;
    quint16 m_port = 0;
    QProcess m_process;
    QString m_problem;
};

// A TCP listener on loopback that takes connections and never answers: a
// provider that hangs.
class SilentPeer
{
public:
    SilentPeer();
    ~SilentPeer();
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
