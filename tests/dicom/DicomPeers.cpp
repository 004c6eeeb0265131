/*
 * Runs the peers the DICOM tests talk to: an Orthanc archive and a worklist server as child
 * processes, and a plain socket that never replies. The two server classes do their work in the
 * constructor, in a fixed order: check the programs, prepare a temporary folder, pick a free
 * loopback port, start the process and poll until it accepts connections. A step that fails leaves
 * its reason in m_problem and ends the constructor, so callers must look at problem() before using
 * the peer. The destructors stop the processes.
 */
#include "DicomPeers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTcpSocket>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kOrthanc = u"/usr/sbin/Orthanc"_s;
const QString kWlmscpfs = u"/usr/bin/wlmscpfs"_s;
const QString kDump2dcm = u"/usr/bin/dump2dcm"_s;

// True when a TCP connection comes about within half a second. It shows that something listens on
// the port, not that it speaks DICOM. The connection ends with the local socket.
bool answers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, port);
    return socket.waitForConnected(500);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A partial write counts as failure. An empty array succeeds, as 0 bytes written equals size
    // 0; the worklist's lockfile is made this way.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // The process gets 15 seconds to end by itself before it is killed. The last wait lets a
    // killed process be collected, so that its ports and files are released before the caller goes
    // on.
    if (!process.waitForFinished(15000))
        process.kill();
    process.waitForFinished(5000);
}

} // namespace


PrivateOrthanc::PrivateOrthanc(const QString &aeTitle)
    : m_ae(aeTitle)
{
    if (!QFileInfo(kOrthanc).isExecutable()) {
        m_problem = u"%1 is not installed (Debian package orthanc)"_s.arg(kOrthanc);
        return;
    }
    if (!m_dir.isValid()) {
        m_problem = u"no temporary folder"_s;
        return;
    }
    m_dicomPort = freeLoopbackPort();
    m_httpPort = freeLoopbackPort();
    // The first port is merely picked and not yet in use, so the second pick may return the same
    // number. Both servers belong to one process and need different ports.
    while (m_httpPort == m_dicomPort)
        m_httpPort = freeLoopbackPort();
    QDir(m_dir.path()).mkpath(u"storage"_s);
    // The arg() calls fill the markers in rising order: storage folder, HTTP port, AE title, DICOM
    // port. Storage and index share %1. As the called AE title is checked, clients must address
    // the server by aeTitle().
    const QString config = uR"({
  "Name" : "usw-test",
  "StorageDirectory" : "%1",
  "IndexDirectory" : "%1",
  "StorageCompression" : false,
  "HttpServerEnabled" : true,
  "HttpPort" : %2,
  "DicomServerEnabled" : true,
  "DicomAet" : "%3",
  "DicomPort" : %4,
  "RemoteAccessAllowed" : false,
  "AuthenticationEnabled" : false,
  "DicomCheckCalledAet" : true,
  "DicomAlwaysAllowEcho" : true,
  "DicomAlwaysAllowStore" : true,
  "DefaultEncoding" : "Utf8",
  "Plugins" : [ ],
  "DicomModalities" : { },
  "OrthancPeers" : { },
  "ConcurrentJobs" : 1,
  "HttpsVerifyPeers" : false,
  "StableAge" : 60
}
)"_s.arg(m_dir.filePath(u"storage"_s))
                               .arg(m_httpPort)
                               .arg(m_ae)
                               .arg(m_dicomPort);
    if (!writeFile(m_dir.filePath(u"orthanc.json"_s), config.toUtf8())) {
        m_problem = u"cannot write the configuration"_s;
        return;
    }
    // start() records its own reason in m_problem, so nothing is left to do here when it fails.
    if (!start())
        return;
}

PrivateOrthanc::~PrivateOrthanc()
{
    stop();
}

// Also serves to restart after stop(): configuration, ports and storage folder come from the
// constructor and are used again, so studies stored earlier are still there.
bool PrivateOrthanc::start()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the output of earlier runs in the log when the server is restarted.
    m_process.setStandardOutputFile(m_dir.filePath(u"orthanc.log"_s), QIODevice::Append);
    m_process.setWorkingDirectory(m_dir.path());
    m_process.start(kOrthanc, {m_dir.filePath(u"orthanc.json"_s)});
    if (!m_process.waitForStarted(10000)) {
        m_problem = u"Orthanc did not start: "_s + m_process.errorString();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        int status = 0;
        get(u"/system"_s, &status);
        // The two servers open their ports at different moments. Only a 200 from the REST API
        // together with a reachable DICOM port counts as ready, otherwise a first send could be
        // refused.
        if (status == 200 && answers(m_dicomPort)) {
            // Removes the reason left by an earlier failed start.
            m_problem.clear();
            return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    // Only the last 2000 characters of the log go into the message. It is built before the process
    // is stopped.
    m_problem = u"Orthanc did not answer on 127.0.0.1:%1: %2"_s.arg(m_httpPort).arg(log().right(2000));
    stopProcess(m_process);
    return false;
}

void PrivateOrthanc::stop()
{
    stopProcess(m_process);
}

QString PrivateOrthanc::log() const
{
    QFile file(m_dir.filePath(u"orthanc.log"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray PrivateOrthanc::get(const QString &path, int *status) const
{
    // Set first, so that each early return below reports 0, meaning no usable answer.
    if (status)
        *status = 0;
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, m_httpPort);
    if (!socket.waitForConnected(2000))
        return {};
    // With HTTP/1.0 and Connection: close the server marks the end of the reply by closing the
    // connection. The loop can therefore read until no more data comes, without handling a length
    // or chunks.
    socket.write("GET " + path.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    while (socket.waitForReadyRead(10000))
        reply += socket.readAll();
    reply += socket.readAll();
    // The first blank line ends the header. For "HTTP/1.1 200 OK" the second word gives status
    // 200, and the body starts four bytes after the split, behind the two line ends.
    const qsizetype split = reply.indexOf("\r\n\r\n");
    if (split < 0)
        return {};
    const QByteArray head = reply.left(split);
    const QList<QByteArray> statusLine = head.split('\n').value(0).split(' ');
    if (status && statusLine.size() >= 2)
        *status = statusLine[1].toInt();
    return reply.mid(split + 4);
}

QJsonDocument PrivateOrthanc::getJson(const QString &path) const
{
    // A failed request gives empty bytes and so a null document, whose array() and object() are
    // empty.
    return QJsonDocument::fromJson(get(path));
}

PrivateWorklist::PrivateWorklist(const QString &aeTitle, const QList<WorklistEntry> &entries)
    : m_ae(aeTitle)
{
    if (!QFileInfo(kWlmscpfs).isExecutable() || !QFileInfo(kDump2dcm).isExecutable()) {
        m_problem = u"wlmscpfs or dump2dcm is not installed (Debian package dcmtk)"_s;
        return;
    }
    // wlmscpfs looks for worklists in a subfolder named after the AE title the caller addresses,
    // and expects a file called lockfile in it.
    const QString folder = m_dir.filePath(m_ae);
    if (!m_dir.isValid() || !QDir().mkpath(folder) || !writeFile(folder + u"/lockfile"_s, {})) {
        m_problem = u"cannot prepare the worklist folder"_s;
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        // Entries are numbered from 1. The number appears in the file names and in the identifiers
        // inside the entry, which keeps them distinct. The first entry that fails ends the setup,
        // before any server is started.
        const QString why = writeEntry(folder, i + 1, entries[i]);
        if (!why.isEmpty()) {
            m_problem = why;
            return;
        }
    }
    m_port = freeLoopbackPort();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_dir.filePath(u"wlmscpfs.log"_s));
    // -csk: the answers carry each file's own character set.
    m_process.start(kWlmscpfs, {u"-dfp"_s, m_dir.path(), u"-dfr"_s, u"-csk"_s, QString::number(m_port)});
    if (!m_process.waitForStarted(10000)) {
        m_problem = u"wlmscpfs did not start: "_s + m_process.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        if (answers(m_port))
            return;
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    m_problem = u"wlmscpfs did not listen on 127.0.0.1:%1"_s.arg(m_port);
    stopProcess(m_process);
}

PrivateWorklist::~PrivateWorklist()
{
    stopProcess(m_process);
}

// Returns an empty string on success, otherwise the reason.
QString PrivateWorklist::writeEntry(const QString &folder, int n, const WorklistEntry &e)
{
    // Nine strings fill %1 to %9, the next call %10 to %14, and the number goes to %15; arg()
    // reads %10 as ten, not as %1 followed by a zero. The procedure fills both places marked %10.
    // Entry 1 gets the identifiers SPS1 and RP1.
    const QString dump = uR"((0008,0005) CS [%1]
(0008,0050) SH [%2]
(0008,0090) PN [%3]
(0010,0010) PN [%4]
(0010,0020) LO [%5]
(0010,0030) DA [%6]
(0010,0040) CS [%7]
(0020,000d) UI [%8]
(0032,1032) PN []
(0032,1033) LO [%9]
(0032,1060) LO [%10]
(0040,0100) SQ (Sequence with undefined length #=1)
  (fffe,e000) na (Item with undefined length #=7)
    (0008,0060) CS [%11]
    (0040,0001) AE [%12]
    (0040,0002) DA [%13]
    (0040,0003) TM [%14]
    (0040,0006) PN []
    (0040,0007) LO [%10]
    (0040,0009) SH [SPS%15]
  (fffe,e00d) na (ItemDelimitationItem)
(fffe,e0dd) na (SequenceDelimitationItem)
(0040,1001) SH [RP%15]
)"_s.arg(e.charset, e.accession, e.referringDoctor, e.name, e.patientId, e.birthDate, e.sex, e.studyUid, e.department)
                             .arg(e.procedure, e.modality, e.station, e.date, e.time)
                             .arg(n);
    QByteArray bytes;
    // The bytes must match the character set named in the dump's first line, since dump2dcm takes
    // them over as they are. Any term other than the two tested here is written as GB18030.
    if (e.charset == u"ISO_IR 192"_s) {
        bytes = dump.toUtf8();
    } else if (e.charset == u"ISO_IR 100"_s) {
        bytes = dump.toLatin1();
    } else {
        // GBK is a subset of GB18030: the same bytes for its characters.
        auto encode = QStringEncoder("GB18030");
        bytes = encode(dump);
    }
    const QString dumpPath = folder + u"/entry%1.dump"_s.arg(n);
    const QString wlPath = folder + u"/entry%1.wl"_s.arg(n);
    if (!writeFile(dumpPath, bytes))
        return u"cannot write "_s + dumpPath;
    QProcess dump2dcm;
    dump2dcm.setProcessChannelMode(QProcess::MergedChannels);
    dump2dcm.start(kDump2dcm, {u"-q"_s, u"+te"_s, u"-g"_s, dumpPath, wlPath});
    if (!dump2dcm.waitForFinished(30000) || dump2dcm.exitCode() != 0)
        return u"dump2dcm failed: "_s + QString::fromLocal8Bit(dump2dcm.readAll());
    // The dump is only an intermediate step; the .wl file stays for the server.
    QFile::remove(dumpPath);
    return {};
}

SilentPeer::SilentPeer()
{
    // accept() is never called. The kernel completes connections from the listen queue by itself,
    // so a client connects and then waits for an answer that does not come.
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        return;
    // Zeroed, so the port is 0 and the kernel picks a free one. getsockname() then reads the
    // number back, and ntohs() turns it into host order. If any call in the chain fails, port()
    // stays 0.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(m_fd, 8) == 0
        && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

SilentPeer::~SilentPeer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
