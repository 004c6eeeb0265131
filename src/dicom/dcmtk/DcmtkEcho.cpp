/*
 * Tests a peer with one C-ECHO over an association opened just for it, and reports the outcome as
 * a message for the user.
 */
#include "DcmtkCalls.h"

#include "DcmtkSupport.h"
#include "DicomLog.h"

#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/diutil.h>

using namespace Qt::Literals::StringLiterals;

namespace dicom::dcmtk {

EchoResult echo(const QString &localAe, const Peer &peer, int timeoutSeconds)
{
    EchoResult result;
    DcmSCU scu;
    QString reason;
    if (!openAssociation(scu, localAe, peer, {QString::fromLatin1(UID_VerificationSOPClass)}, timeoutSeconds, reason)) {
        result.message = u"连接失败："_s + reason;
        return result;
    }
    const T_ASC_PresentationContextID id = scu.findAnyPresentationContextID(UID_VerificationSOPClass, "");
    // Id 0 means the association stands but verification was not accepted; the substitute
    // condition leads into the failure branch below without sending a request.
    OFCondition cond = id == 0 ? OFCondition(DIMSE_NOVALIDPRESENTATIONCONTEXTID) : scu.sendECHORequest(id);
    if (cond.bad()) {
        result.message = u"连接失败："_s + (id == 0 ? u"对方不支持连接测试（C-ECHO）"_s : reasonOf(cond, peer));
        // The message is built first, then the association is aborted, not released.
        closeAssociation(scu, false);
        return result;
    }
    closeAssociation(scu, true);
    result.ok = true;
    result.message = u"连接成功"_s;
    qCInfo(lcDicom).noquote() << "C-ECHO" << peer.aeTitle << peer.address() << "answered";
    return result;
}


} // namespace dicom::dcmtk
