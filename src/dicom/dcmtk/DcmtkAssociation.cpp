/*
 * Opens, explains and ends DCMTK associations on a DcmSCU that the caller owns. openAssociation
 * quiets DCMTK's logger, configures the SCU and negotiates; a failure goes through reasonOf, which
 * logs the condition and picks a message for the user. After a true result the caller sends its
 * request and then ends with closeAssociation.
 */
#include "DcmtkSupport.h"

#include "DicomLog.h"

#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/oflog/oflog.h>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace dicom::dcmtk {

namespace {

void quietDcmtk()
{
    // call_once keeps the setup to a single run even if two threads open their first associations
    // at the same moment.
    static std::once_flag once;
    // DCMTK's own logger would print to the terminal; our log says what failed.
    std::call_once(once, [] { OFLog::configure(OFLogger::FATAL_LOG_LEVEL); });
}

} // namespace

QString reasonOf(const OFCondition &condition, const Peer &peer)
{
    const QString text = QString::fromLocal8Bit(condition.text());
    qCWarning(lcDicom).noquote() << "DICOM peer" << peer.aeTitle << peer.address() << ":" << text;
    // Condition codes and message texts are tested in turn and the first match wins; what matches
    // nothing falls through to the last line, which shows the raw text.
    if (condition == DUL_ASSOCIATIONREJECTED)
        return u"对方拒绝了连接（请核对AE标题）"_s;
    if (text.contains(u"Connection refused"_s, Qt::CaseInsensitive))
        return u"%1 无法连接（对方未在该端口提供服务）"_s.arg(peer.address());
    if (text.contains(u"timeout"_s, Qt::CaseInsensitive) || text.contains(u"timed out"_s, Qt::CaseInsensitive)
        || condition == DIMSE_NODATAAVAILABLE)
        return u"%1 超时无应答"_s.arg(peer.address());
    if (text.contains(u"Unknown host"_s, Qt::CaseInsensitive) || text.contains(u"resolve"_s, Qt::CaseInsensitive)
        || text.contains(u"Name or service"_s, Qt::CaseInsensitive))
        return u"找不到主机 %1"_s.arg(peer.host);
    if (condition == DUL_PEERABORTEDASSOCIATION || condition == DUL_PEERREQUESTEDRELEASE)
        return u"对方中断了连接"_s;
    return u"网络错误（%1）"_s.arg(text);
}

bool openAssociation(DcmSCU &scu, const QString &localAe, const Peer &peer, const QStringList &abstractSyntaxes,
                     int timeoutSeconds, QString &reason)
{
    quietDcmtk();
    scu.setAETitle(localAe.toLatin1().constData());
    scu.setPeerAETitle(peer.aeTitle.toLatin1().constData());
    scu.setPeerHostName(peer.host.toLatin1().constData());
    scu.setPeerPort(Uint16(peer.port));
    scu.setConnectionTimeout(timeoutSeconds);
    scu.setACSETimeout(Uint32(timeoutSeconds));
    scu.setDIMSETimeout(Uint32(timeoutSeconds));
    // Non-blocking mode is what makes the DIMSE timeout count; in blocking mode a silent peer
    // could hold the call for good.
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    OFList<OFString> syntaxes;
    syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    for (const QString &abstract : abstractSyntaxes)
        scu.addPresentationContext(abstract.toLatin1().constData(), syntaxes);
    // Address, timeouts and presentation contexts must be set by now, since the negotiation uses
    // them.
    OFCondition cond = scu.initNetwork();
    if (cond.good())
        cond = scu.negotiateAssociation();
    if (cond.bad()) {
        reason = reasonOf(cond, peer);
        return false;
    }
    return true;
}

void closeAssociation(DcmSCU &scu, bool release)
{
    // Nothing to end when the peer has already dropped the connection.
    if (!scu.isConnected())
        return;
    if (release)
        scu.releaseAssociation();
    else
        scu.abortAssociation();
}

} // namespace dicom::dcmtk
