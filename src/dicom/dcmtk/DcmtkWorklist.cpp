/*
 * Asks the worklist server for one day's ultrasound appointments and turns the answers into
 * WorklistItem values. queryWorklist opens an association, lets queryKeys build the query, sends
 * it, and has itemFrom convert the pending answers. The small helpers read single elements as text
 * or dates and give an empty or invalid value when an element is missing. The result is all or
 * nothing: after a failure the items gathered so far are cleared and only the message is left.
 */
#include "DcmtkCalls.h"

#include "DcmtkSupport.h"
#include "DicomLog.h"
#include "PersonName.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcuid.h>

using namespace Qt::Literals::StringLiterals;

namespace dicom::dcmtk {

namespace {

// Expects the item in UTF-8, so itemFrom converts the whole dataset before calling this. Trimming
// removes the blanks DICOM uses to pad values to an even length.
QString text(DcmItem &item, const DcmTagKey &tag)
{
    OFString value;
    if (item.findAndGetOFStringArray(tag, value).bad())
        return {};
    return QString::fromUtf8(value.c_str(), qsizetype(value.size())).trimmed();
}

QDate date(const QString &value)
{
    // "20240315" gives 15 March 2024; an empty or malformed value gives an invalid QDate, which
    // callers can test.
    return QDate::fromString(value.left(8), u"yyyyMMdd"_s);
}

QDateTime dateTime(const QString &day, const QString &time)
{
    QDate d = date(day);
    if (!d.isValid())
        return {};
    QString t = time.left(6);
    // DICOM times may stop after the hours or minutes and may carry fractions: "0930" becomes
    // "093000", "093000.25" is cut to "093000", and an empty time becomes midnight.
    while (t.size() < 6)
        t += u'0';
    return QDateTime(d, QTime::fromString(t, u"HHmmss"_s));
}

void queryKeys(DcmDataset &q, const QString &localAe, const QDate &day)
{
    // An element sent empty asks the server to return that value without filtering by it; itemFrom
    // can only read what is requested here or in the step below.
    for (const DcmTagKey &tag : {DCM_PatientName, DCM_PatientID, DCM_PatientBirthDate, DCM_PatientSex,
                                 DCM_AccessionNumber, DCM_StudyInstanceUID, DCM_ReferringPhysicianName,
                                 DCM_RequestingService, DCM_RequestedProcedureDescription, DCM_SpecificCharacterSet})
        q.insertEmptyElement(tag);
    DcmItem *step = nullptr;
    q.findOrCreateSequenceItem(DCM_ScheduledProcedureStepSequence, step);
    if (!step)
        return;
    // These three filled keys do the filtering: ultrasound, this station's AE title and the given
    // day. The empty ones after them are only asked for.
    step->putAndInsertString(DCM_Modality, "US");
    step->putAndInsertString(DCM_ScheduledStationAETitle, localAe.toLatin1().constData());
    step->putAndInsertString(DCM_ScheduledProcedureStepStartDate, day.toString(u"yyyyMMdd"_s).toLatin1().constData());
    step->insertEmptyElement(DCM_ScheduledProcedureStepStartTime);
    step->insertEmptyElement(DCM_ScheduledProcedureStepDescription);
    step->insertEmptyElement(DCM_ScheduledPerformingPhysicianName);
}

WorklistItem itemFrom(DcmDataset &ds)
{
    WorklistItem w;
    // Every value of the answer in UTF-8, whatever character set it came in.
    const OFCondition converted = ds.convertToUTF8();
    // A failed conversion is logged but does not drop the entry; its values are then read as they
    // came.
    if (converted.bad())
        qCWarning(lcDicom).noquote() << "worklist answer not decoded:" << converted.text();
    w.name = personName(text(ds, DCM_PatientName));
    const QString sex = text(ds, DCM_PatientSex).toUpper();
    // Codes other than M and F leave the sex empty.
    w.sex = sex == u"M"_s ? u"男"_s : sex == u"F"_s ? u"女"_s : QString();
    w.birthDate = date(text(ds, DCM_PatientBirthDate));
    w.patientId = text(ds, DCM_PatientID);
    w.accessionNumber = text(ds, DCM_AccessionNumber);
    w.studyUid = text(ds, DCM_StudyInstanceUID);
    w.department = text(ds, DCM_RequestingService);
    w.referringDoctor = personName(text(ds, DCM_ReferringPhysicianName));
    w.procedure = text(ds, DCM_RequestedProcedureDescription);
    DcmItem *step = nullptr;
    // The scheduled time sits in the nested step; an answer without one still yields an item, with
    // an invalid time.
    if (ds.findAndGetSequenceItem(DCM_ScheduledProcedureStepSequence, step).good() && step) {
        w.scheduled = dateTime(text(*step, DCM_ScheduledProcedureStepStartDate),
                               text(*step, DCM_ScheduledProcedureStepStartTime));
        // The requested procedure's description has priority, and the step's own fills in when it
        // is empty.
        if (w.procedure.isEmpty())
            w.procedure = text(*step, DCM_ScheduledProcedureStepDescription);
    }
    return w;
}

} // namespace

WorklistResult queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds)
{
    WorklistResult result;
    DcmSCU scu;
    QString reason;
    if (!openAssociation(scu, config.localAe, config.worklist,
                         {QString::fromLatin1(UID_FINDModalityWorklistInformationModel)}, timeoutSeconds, reason)) {
        result.message = u"工作列表查询失败："_s + reason;
        return result;
    }
    const T_ASC_PresentationContextID id = scu.findAnyPresentationContextID(UID_FINDModalityWorklistInformationModel, "");
    // The peer took the association but not the worklist service, so the connection is sound and
    // can be released normally.
    if (id == 0) {
        result.message = u"工作列表查询失败：对方不提供工作列表服务"_s;
        closeAssociation(scu, true);
        return result;
    }
    DcmDataset query;
    queryKeys(query, config.localAe, day);
    OFList<QRResponse *> responses;
    const OFCondition cond = scu.sendFINDRequest(id, &query, &responses);
    bool failedStatus = false;
    // The responses belong to this function, so the loop runs even when the request failed;
    // otherwise they would leak.
    for (QRResponse *r : responses) {
        // 0xFF00 and 0xFF01 are the pending statuses that carry entries, and 0x0000 ends the list
        // with success. Any other status marks the query as failed; a pending answer without a
        // dataset is skipped.
        if (r->m_dataset && (r->m_status == 0xFF00 || r->m_status == 0xFF01))
            result.items.append(itemFrom(*r->m_dataset));
        else if (r->m_status != 0x0000 && r->m_status != 0xFF00 && r->m_status != 0xFF01)
            failedStatus = true;
        // itemFrom has copied the values out by now, so nothing in the result points into the
        // response.
        delete r;
    }
    if (cond.bad()) {
        result.message = u"工作列表查询失败："_s + reasonOf(cond, config.worklist);
        result.items.clear();
        closeAssociation(scu, false);
        return result;
    }
    closeAssociation(scu, true);
    // The exchange itself worked here, so the association was released; only the server's final
    // word was a failure.
    if (failedStatus) {
        result.message = u"工作列表查询失败：服务器未能完成查询"_s;
        result.items.clear();
        return result;
    }
    result.ok = true;
    qCInfo(lcDicom).noquote() << "worklist of" << day.toString(Qt::ISODate) << ":" << result.items.size() << "entries";
    return result;
}

} // namespace dicom::dcmtk
