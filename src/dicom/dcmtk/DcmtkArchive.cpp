/*
 * Builds an examination's DICOM objects with DCMTK and stores them in the archive. store() first
 * writes each object to a file in a temporary folder, and only when all are written opens one
 * association and sends them in turn. The first failure ends the run with its reason in the
 * result, so ok is set only after every object was accepted. Both object builders share putCommon,
 * which gives the picture and the PDF the same patient and study data and thereby ties them to one
 * study.
 */
#include "DcmtkCalls.h"

#include "DcmtkSupport.h"
#include "DicomLog.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <QTemporaryDir>

#include <cstring>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace dicom::dcmtk {

namespace {

// For free text such as names, which may be Chinese; the bytes must match the character set that
// putCommon declares.
OFString utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return OFString(bytes.constData(), size_t(bytes.size()));
}

// For values that are plain ASCII by nature, such as UIDs, dates and times. The returned temporary
// lives until the end of the calling statement, so its c_str() is valid for the call it is passed
// to.
OFString latin1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return OFString(bytes.constData(), size_t(bytes.size()));
}

// Writes the attributes both objects have in common. Series and object UIDs come from the caller
// rather than being made here, so sending the same examination again uses the same identifiers.
void putCommon(DcmDataset &ds, const ArchiveObjects &p, const QString &seriesUid, const QString &sopUid,
               const char *sopClass, const char *modality, int seriesNumber)
{
    // ISO_IR 192 is UTF-8. A reader decodes the text below by this value, so it must change
    // together with utf8().
    ds.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192");
    ds.putAndInsertString(DCM_SOPClassUID, sopClass);
    ds.putAndInsertString(DCM_SOPInstanceUID, latin1(sopUid).c_str());
    ds.putAndInsertOFStringArray(DCM_PatientName, utf8(p.patientName));
    ds.putAndInsertOFStringArray(DCM_PatientID, utf8(p.patientId));
    ds.putAndInsertString(DCM_PatientBirthDate, latin1(p.birthDate).c_str());
    // A code other than 1 or 2 leaves the sex present but empty, which DICOM allows for an unknown
    // value.
    ds.putAndInsertString(DCM_PatientSex, p.sexCode == 1 ? "M" : p.sexCode == 2 ? "F" : "");
    if (!p.age.isEmpty())
        ds.putAndInsertString(DCM_PatientAge, latin1(p.age).c_str());
    ds.putAndInsertString(DCM_StudyInstanceUID, latin1(p.studyUid).c_str());
    ds.putAndInsertString(DCM_StudyDate, latin1(p.time.toString(u"yyyyMMdd"_s)).c_str());
    ds.putAndInsertString(DCM_StudyTime, latin1(p.time.toString(u"HHmmss"_s)).c_str());
    ds.putAndInsertOFStringArray(DCM_AccessionNumber, utf8(p.accessionNumber));
    ds.putAndInsertOFStringArray(DCM_ReferringPhysicianName, utf8(p.referringDoctor));
    // Study ID holds at most 16 characters, while a 64-bit item number can have 19 digits.
    ds.putAndInsertString(DCM_StudyID, latin1(QString::number(p.itemNumber).left(16)).c_str());
    ds.putAndInsertOFStringArray(DCM_StudyDescription, utf8(u"超声检查"_s));
    ds.putAndInsertOFStringArray(DCM_RequestingService, utf8(p.department));
    ds.putAndInsertString(DCM_Modality, modality);
    ds.putAndInsertString(DCM_SeriesInstanceUID, latin1(seriesUid).c_str());
    ds.putAndInsertString(DCM_SeriesNumber, QByteArray::number(seriesNumber).constData());
    // Each series holds a single object, so its number within the series is fixed.
    ds.putAndInsertString(DCM_InstanceNumber, "1");
    ds.putAndInsertString(DCM_Manufacturer, "");
    ds.putAndInsertString(DCM_ConversionType, "WSD");
    ds.putAndInsertString(DCM_ContentDate, latin1(p.time.toString(u"yyyyMMdd"_s)).c_str());
    ds.putAndInsertString(DCM_ContentTime, latin1(p.time.toString(u"HHmmss"_s)).c_str());
    ds.putAndInsertOFStringArray(DCM_PerformingPhysicianName, utf8(p.examiningDoctor));
}

bool pictureObject(DcmFileFormat &file, const ArchiveObjects &p)
{
    // RGB888 stores three bytes per pixel in the order red, green, blue, which is what the pixel
    // attributes below declare: three samples, interleaved, 8 bits each with bit 7 the highest.
    const QImage rgb = p.picture.convertToFormat(QImage::Format_RGB888);
    DcmDataset &ds = *file.getDataset();
    putCommon(ds, p, p.pictureSeriesUid, p.pictureUid, UID_SecondaryCaptureImageStorage, "US", 1);
    ds.putAndInsertUint16(DCM_SamplesPerPixel, 3);
    ds.putAndInsertString(DCM_PhotometricInterpretation, "RGB");
    ds.putAndInsertUint16(DCM_PlanarConfiguration, 0);
    ds.putAndInsertUint16(DCM_Rows, Uint16(rgb.height()));
    ds.putAndInsertUint16(DCM_Columns, Uint16(rgb.width()));
    ds.putAndInsertUint16(DCM_BitsAllocated, 8);
    ds.putAndInsertUint16(DCM_BitsStored, 8);
    ds.putAndInsertUint16(DCM_HighBit, 7);
    ds.putAndInsertUint16(DCM_PixelRepresentation, 0);
    ds.putAndInsertString(DCM_BurnedInAnnotation, "NO");
    // Rows of a QImage are padded to 4 bytes; the pixel data is not.
    const int rowBytes = rgb.width() * 3;
    QByteArray pixels(qsizetype(rowBytes) * rgb.height(), Qt::Uninitialized);
    // Copies only the used part of each line. A picture 101 pixels wide has 303 bytes per row, but
    // its lines in the QImage are 304 bytes apart; copying the block whole would shift every
    // following row.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels.data() + qsizetype(y) * rowBytes, rgb.constScanLine(y), size_t(rowBytes));
    return ds.putAndInsertUint8Array(DCM_PixelData, reinterpret_cast<const Uint8 *>(pixels.constData()),
                                     unsigned(pixels.size()))
        .good();
}

bool pdfObject(DcmFileFormat &file, const ArchiveObjects &p)
{
    DcmDataset &ds = *file.getDataset();
    // Series 2 with a series UID of its own, because a DICOM series has a single modality and the
    // picture's is "US".
    putCommon(ds, p, p.pdfSeriesUid, p.pdfUid, UID_EncapsulatedPDFStorage, "DOC", 2);
    ds.putAndInsertOFStringArray(DCM_DocumentTitle, utf8(p.title));
    ds.putAndInsertString(DCM_BurnedInAnnotation, "YES");
    ds.putAndInsertString(DCM_MIMETypeOfEncapsulatedDocument, "application/pdf");
    // The attribute has to be present in an encapsulated PDF object but may be empty when the
    // title has no code.
    ds.insertEmptyElement(DCM_ConceptNameCodeSequence);
    ds.putAndInsertString(DCM_AcquisitionDateTime, latin1(p.time.toString(u"yyyyMMddHHmmss"_s)).c_str());
    return ds.putAndInsertUint8Array(DCM_EncapsulatedDocument, reinterpret_cast<const Uint8 *>(p.pdf.constData()),
                                     unsigned(p.pdf.size()))
        .good();
}

// An object already written to disk and ready to be sent.
struct Composed
{
    QString path;
    // Points at one of DCMTK's UID string literals, so nothing has to own it.
    const char *sopClass;
    QString what; // for the reason: "报告图像" / "PDF报告"
};

} // namespace

ArchiveResult store(const NetworkConfig &config, const ArchiveObjects &objects, int timeoutSeconds)
{
    ArchiveResult result;
    // Removes the folder and its files when store() returns by whatever path; it must outlive the
    // sending loop, which reads the files again.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.reason = u"无法建立临时文件夹"_s;
        return result;
    }
    std::vector<Composed> composed;
    // One object made and written to the temporary folder; false (with the
    // reason set) when either fails.
    const auto compose = [&](bool (*make)(DcmFileFormat &, const ArchiveObjects &), const QString &fileName,
                             const char *sopClass, const QString &what, const QString &failure) {
        DcmFileFormat file;
        const QString path = dir.filePath(fileName);
        // The file is written only if the object could be made; either failure gives the same
        // reason.
        if (!make(file, objects) || file.saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianExplicit).bad()) {
            result.reason = failure;
            return false;
        }
        composed.push_back({path, sopClass, what});
        return true;
    };
    // An examination without a picture is archived as the PDF alone; the PDF itself is required.
    if (!objects.picture.isNull()
        && !compose(pictureObject, u"picture.dcm"_s, UID_SecondaryCaptureImageStorage, u"报告图像"_s,
                    u"无法生成报告图像"_s))
        return result;
    if (!compose(pdfObject, u"report.dcm"_s, UID_EncapsulatedPDFStorage, u"PDF报告"_s, u"无法生成PDF报告"_s))
        return result;
    // Set before any network step, so a failed connection still reports how many objects were due.
    result.objects = int(composed.size());

    DcmSCU scu;
    QString reason;
    QStringList classes;
    // The association has to propose the storage class of each object that will be sent over it.
    for (const Composed &o : composed)
        classes.append(QString::fromLatin1(o.sopClass));
    if (!openAssociation(scu, config.localAe, config.archive, classes, timeoutSeconds, reason)) {
        result.reason = reason;
        return result;
    }
    for (const Composed &o : composed) {
        // The empty transfer syntax asks for any accepted context of this class. Valid context IDs
        // are odd numbers from 1, so 0 means the archive did not accept the class.
        const T_ASC_PresentationContextID id = scu.findAnyPresentationContextID(o.sopClass, "");
        if (id == 0) {
            result.reason = u"归档服务器不接收%1"_s.arg(o.what);
            closeAssociation(scu, true);
            return result;
        }
        Uint16 status = 0;
        // Two separate outcomes: cond tells whether the exchange itself worked, status is the
        // archive's answer to it.
        const OFCondition cond = scu.sendSTORERequest(id, o.path.toLocal8Bit().constData(), nullptr, status);
        if (cond.bad()) {
            result.reason = reasonOf(cond, config.archive);
            // The flag is false only here, after a failed exchange; the other exits pass true
            // because the association still works.
            closeAssociation(scu, false);
            return result;
        }
        // 0xB000, 0xB006, 0xB007: stored with a warning.
        if (status != 0x0000 && (status & 0xF000) != 0xB000) {
            qCWarning(lcDicom).noquote() << "archive refused" << o.what << "status" << Qt::hex << status;
            // The status is padded to four hex digits: 0xA700 shows as "0xa700", 0x0122 as
            // "0x0122".
            result.reason = u"归档服务器拒收%1（状态 0x%2）"_s.arg(o.what).arg(status, 4, 16, QLatin1Char('0'));
            closeAssociation(scu, true);
            return result;
        }
        // Counted only after acceptance. If the picture is stored and the PDF then refused, the
        // result holds 2 objects, 1 acknowledged and ok false.
        ++result.acknowledged;
    }
    closeAssociation(scu, true);
    result.ok = true;
    qCInfo(lcDicom).noquote() << "examination" << objects.itemNumber << "archived:" << result.acknowledged
                              << "objects to" << config.archive.aeTitle;
    return result;
}

} // namespace dicom::dcmtk
