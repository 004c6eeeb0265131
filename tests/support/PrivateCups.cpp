/*
 * Runs a private cupsd for a test and clears it away afterwards. The constructor calls start(),
 * which checks what is installed, makes a temporary folder, writes the configuration there,
 * launches the server and waits until it accepts a connection; the text it returns is what
 * problem() reports. Jobs leave their traces in that folder, where outputPdfs(),
 * receivedDocuments() and log() look for them. The backend's settings have to lie outside it, in
 * /etc/cups, so the destructor removes that file separately after stopping the server.
 */
#include "PrivateCups.h"

#include "LoopbackPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <arpa/inet.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCupsd = u"/usr/sbin/cupsd"_s;
const QString kServerBin = u"/usr/lib/cups"_s;
// The PDF backend runs only as root and reads its settings for a queue named
// N from /etc/cups/cups-pdf-N.conf; nothing else tells it where to write.
const QString kPdfBackend = u"/usr/lib/cups/backend/cups-pdf"_s;
const QString kPdfBackendConfDir = u"/etc/cups"_s;
const QString kPdfDriver = u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s;


// A bare TCP connect, with no request sent: success means that something accepts connections on
// the port.
bool answers(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // Address and port go in network byte order: port 631 (0x0277) must lie in memory as 02 77
    // whatever the machine's own order.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The size compared is that of the UTF-8 form because QFile::write() counts bytes: "é" is one
// QChar but two bytes.
bool write(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateCups::PrivateCups()
{
    m_problem = start();
}

// The server goes first, since it writes into the folder removed below. It gets ten seconds to end
// by itself before it is killed. After a start() that failed early, the empty members show what
// was never made.
PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
    if (!m_backendConf.isEmpty())
        QFile::remove(m_backendConf);
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
}

QStringList PrivateCups::outputPdfs() const
{
    QStringList paths;
    for (const QFileInfo &info : QDir(outputDir()).entryInfoList({u"*.pdf"_s}, QDir::Files))
        paths << info.absoluteFilePath();
    return paths;
}

// CUPS names a job's documents d<job>-<number>, so job 7's first one is d00007-001. The pattern
// takes just the first document of each job, and sorting by name puts the jobs in order.
QStringList PrivateCups::receivedDocuments() const
{
    QStringList paths;
    for (const QFileInfo &info : QDir(m_dir + u"/spool"_s).entryInfoList({u"d*-001"_s}, QDir::Files, QDir::Name))
        paths << info.absoluteFilePath();
    return paths;
}

QString PrivateCups::log() const
{
    QFile file(m_dir + u"/log/error_log"_s);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns the reason at the first step that fails and undoes nothing itself; the destructor cleans
// up from the members set so far.
QString PrivateCups::start()
{
    if (::geteuid() != 0)
        return u"the PDF print backend runs only as root"_s;
    for (const QString &needed : {kCupsd, kPdfBackend, kPdfDriver})
        if (!QFileInfo::exists(needed))
            return needed + u" is not installed"_s;
    if (!QFileInfo(kPdfBackendConfDir).isWritable())
        return kPdfBackendConfDir + u" is not writable"_s;

    // The filters run as the server's user (lp): every folder must be open to it.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/usw-cups-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return u"cannot make a temporary folder"_s;
    // Kept at once, so that the destructor finds the folder whichever later step fails. mkdtemp()
    // made it with mode 0700; the next call widens that to 0755.
    m_dir = QString::fromLocal8Bit(pattern);
    QFile::setPermissions(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char *sub : {"conf", "conf/ppd", "spool", "cache", "state", "log", "out"})
        QDir(m_dir).mkpath(QString::fromLatin1(sub));
    const QString tmp = m_dir + u"/tmp"_s;
    QDir().mkpath(tmp);
    ::chmod(QFile::encodeName(tmp).constData(), 01777);

    m_port = freeLoopbackPort();
    if (m_port == 0)
        return u"no free loopback port"_s;
    // The process id keeps test programs running side by side apart: process 4321 uses queue
    // uswtest4321 and /etc/cups/cups-pdf-uswtest4321.conf.
    m_queue = u"uswtest%1"_s.arg(QCoreApplication::applicationPid());

    // The queue's name must be the same in printers.conf and in the PPD's file name, which is how
    // cupsd pairs them. PreserveJobFiles keeps finished jobs' documents in the spool for
    // receivedDocuments().
    const bool written =
        write(m_dir + u"/conf/cupsd.conf"_s,
              u"Listen 127.0.0.1:%1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
              "PreserveJobFiles Yes\n"
              "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"_s.arg(m_port))
        && write(m_dir + u"/conf/cups-files.conf"_s,
                 u"ServerRoot %1/conf\nServerBin %2\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                 "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                 "PageLog %1/log/page_log\nPrintcap %1/printcap\n"_s.arg(m_dir, kServerBin))
        && write(m_dir + u"/conf/printers.conf"_s,
                 u"<DefaultPrinter %1>\nDeviceURI cups-pdf:/%1\nState Idle\nAccepting Yes\nShared No\n"
                 "</DefaultPrinter>\n"_s.arg(m_queue))
        && QFile::copy(kPdfDriver, m_dir + u"/conf/ppd/%1.ppd"_s.arg(m_queue));
    if (!written)
        return u"cannot write the server's configuration in "_s + m_dir;
    // Set before the write, so that a file left half written is removed too.
    m_backendConf = kPdfBackendConfDir + u"/cups-pdf-%1.conf"_s.arg(m_queue);
    if (!write(m_backendConf, u"Out %1/out\nAnonDirName %1/out\nLog %1/log\n"_s.arg(m_dir)))
        return u"cannot write "_s + m_backendConf;

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the server stays in the foreground as this process's child; otherwise it would
    // detach and m_cupsd could no longer stop it.
    m_cupsd.start(kCupsd, {u"-f"_s, u"-c"_s, m_dir + u"/conf/cupsd.conf"_s, u"-s"_s,
                           m_dir + u"/conf/cups-files.conf"_s});
    if (!m_cupsd.waitForStarted(10000))
        return u"cupsd does not start: "_s + m_cupsd.errorString();
    QElapsedTimer waited;
    waited.start();
    // A started process does not listen yet, so the port is tried every 50 ms, for about 20
    // seconds at most.
    while (!answers(m_port)) {
        if (m_cupsd.state() == QProcess::NotRunning)
            return u"cupsd stopped: "_s + QString::fromUtf8(m_cupsd.readAll()) + log();
        if (waited.elapsed() > 20000)
            return u"cupsd does not answer on port %1"_s.arg(m_port);
        QThread::msleep(50);
    }
    return {};
}
