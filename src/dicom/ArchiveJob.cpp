#include "ArchiveJob.h"

#include "DcmtkSupport.h"
#include "DicomNetwork.h"
#include "DicomLog.h"
#include "ItemRecord.h"
#include "RecordReport.h"
#include "RecordSchema.h"
#include "ReportLogo.h"
#include "Settings.h"
#include "ShownRecord.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

namespace {

OFString utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return OFString(bytes.constData(), size_t(bytes.size()));
}

OFString latin1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return OFString(bytes.constData(), size_t(bytes.size()));
}

// Age string (0010,1010): "035Y", "006M", "010D"; empty when not a number.
QString dicomAge(const QString &age, int unitCode)
{
    bool ok = false;
    const int value = age.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 999)
        return {};
    const char unit = unitCode == 1 ? 'M' : unitCode == 2 ? 'D' : 'Y';
    return u"%1%2"_s.arg(value, 3, 10, QLatin1Char('0')).arg(QLatin1Char(unit));
}

void putCommon(DcmDataset &ds, const ArchivePackage &p, const QString &seriesUid, const QString &sopUid,
               const char *sopClass, const char *modality, int seriesNumber)
{
    const ArchiveRow &r = p.row;
    ds.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192");
    ds.putAndInsertString(DCM_SOPClassUID, sopClass);
    ds.putAndInsertString(DCM_SOPInstanceUID, latin1(sopUid).c_str());
    ds.putAndInsertOFStringArray(DCM_PatientName, utf8(p.page.name.simplified().remove(u' ')));
    ds.putAndInsertOFStringArray(DCM_PatientID, utf8(r.patientId));
    ds.putAndInsertString(DCM_PatientBirthDate, latin1(r.birthDate).c_str());
    ds.putAndInsertString(DCM_PatientSex, p.sexCode == 1 ? "M" : p.sexCode == 2 ? "F" : "");
    const QString age = dicomAge(p.page.age, p.ageUnitCode);
    if (!age.isEmpty())
        ds.putAndInsertString(DCM_PatientAge, latin1(age).c_str());
    ds.putAndInsertString(DCM_StudyInstanceUID, latin1(r.studyUid).c_str());
    ds.putAndInsertString(DCM_StudyDate, latin1(p.time.toString(u"yyyyMMdd"_s)).c_str());
    ds.putAndInsertString(DCM_StudyTime, latin1(p.time.toString(u"HHmmss"_s)).c_str());
    ds.putAndInsertOFStringArray(DCM_AccessionNumber, utf8(r.accessionNumber));
    ds.putAndInsertOFStringArray(DCM_ReferringPhysicianName, utf8(p.page.referringDoctor));
    ds.putAndInsertString(DCM_StudyID, latin1(QString::number(r.itemNumber).left(16)).c_str());
    ds.putAndInsertOFStringArray(DCM_StudyDescription, utf8(u"超声检查"_s));
    ds.putAndInsertOFStringArray(DCM_RequestingService, utf8(p.page.department));
    ds.putAndInsertString(DCM_Modality, modality);
    ds.putAndInsertString(DCM_SeriesInstanceUID, latin1(seriesUid).c_str());
    ds.putAndInsertString(DCM_SeriesNumber, QByteArray::number(seriesNumber).constData());
    ds.putAndInsertString(DCM_InstanceNumber, "1");
    ds.putAndInsertString(DCM_Manufacturer, "");
    ds.putAndInsertString(DCM_ConversionType, "WSD");
    ds.putAndInsertString(DCM_ContentDate, latin1(p.time.toString(u"yyyyMMdd"_s)).c_str());
    ds.putAndInsertString(DCM_ContentTime, latin1(p.time.toString(u"HHmmss"_s)).c_str());
    ds.putAndInsertOFStringArray(DCM_PerformingPhysicianName, utf8(p.page.examiningDoctor));
}

bool pictureObject(DcmFileFormat &file, const ArchivePackage &p)
{
    const QImage rgb = p.page.picture.convertToFormat(QImage::Format_RGB888);
    DcmDataset &ds = *file.getDataset();
    putCommon(ds, p, p.row.pictureSeriesUid, p.row.pictureUid, UID_SecondaryCaptureImageStorage, "US", 1);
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
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels.data() + qsizetype(y) * rowBytes, rgb.constScanLine(y), size_t(rowBytes));
    return ds.putAndInsertUint8Array(DCM_PixelData, reinterpret_cast<const Uint8 *>(pixels.constData()),
                                     unsigned(pixels.size()))
        .good();
}

bool pdfObject(DcmFileFormat &file, const ArchivePackage &p, const QByteArray &pdf)
{
    DcmDataset &ds = *file.getDataset();
    putCommon(ds, p, p.row.pdfSeriesUid, p.row.pdfUid, UID_EncapsulatedPDFStorage, "DOC", 2);
    ds.putAndInsertOFStringArray(DCM_DocumentTitle, utf8(p.page.title));
    ds.putAndInsertString(DCM_BurnedInAnnotation, "YES");
    ds.putAndInsertString(DCM_MIMETypeOfEncapsulatedDocument, "application/pdf");
    ds.insertEmptyElement(DCM_ConceptNameCodeSequence);
    ds.putAndInsertString(DCM_AcquisitionDateTime, latin1(p.time.toString(u"yyyyMMddHHmmss"_s)).c_str());
    return ds.putAndInsertUint8Array(DCM_EncapsulatedDocument, reinterpret_cast<const Uint8 *>(pdf.constData()),
                                     unsigned(pdf.size()))
        .good();
}

struct Composed
{
    QString path;
    const char *sopClass;
    QString what; // for the reason: "报告图像" / "PDF报告"
};

} // namespace

std::optional<ArchivePackage> readArchivePackage(RecordFile &db, qint64 itemNumber, const settings::Settings &settings,
                                                 QString *error)
{
    std::optional<ArchiveRow> row = readArchiveRow(db, itemNumber, error);
    if (!row) {
        if (error && error->isEmpty())
            *error = u"该检查没有归档记录"_s;
        return std::nullopt;
    }
    if (!db.first() || !db.find(Condition::eq(RecordSchema::ItemNumber, itemNumber))) {
        if (error)
            *error = u"找不到项目编号为%1的检查"_s.arg(itemNumber);
        return std::nullopt;
    }
    const int index = ItemRecord::readInt(db, RecordSchema::ItemIndex);
    const std::optional<ShownRecord> shown = readShownRecord(db, index, error);
    if (!shown || !shown->isExamination) {
        if (error && error->isEmpty())
            *error = u"项目编号%1不是一次检查"_s.arg(itemNumber);
        return std::nullopt;
    }
    ArchivePackage p;
    p.row = *row;
    p.sexCode = shown->sex;
    p.ageUnitCode = shown->ageUnit;
    p.time = shown->time;
    QString title = settings.stored(settings::Key::ReportTitle);
    if (title.isEmpty())
        title = settings::defaultReportTitle();
    const QImage logo = printing::reportLogo(settings.stored(settings::Key::LogoChoice),
                                             QFileInfo(settings.path()).dir().filePath(
                                                 QString::fromUtf8(printing::kOwnLogoFileName)));
    p.page = recordReportValues(*shown, title, logo);
    p.paper = settings.stored(settings::Key::A4Paper) == settings::flagOn() ? printing::Paper::A4
                                                                             : printing::Paper::K16;
    return p;
}

QByteArray reportPdfBytes(const ArchivePackage &package, QString *error)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = u"无法建立临时文件夹"_s;
        return {};
    }
    const QString path = dir.filePath(u"report.pdf"_s);
    QString why;
    if (!printing::writeReportPdf(path, package.page, package.paper, &why)) {
        qCWarning(lcDicom).noquote() << "report PDF not composed:" << why;
        if (error)
            *error = u"无法生成PDF报告"_s;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"无法读取PDF报告"_s;
        return {};
    }
    return file.readAll();
}

ArchiveResult sendArchivePackage(const NetworkConfig &config, const ArchivePackage &package)
{
    ArchiveResult result;
    if (!config.archiveOn()) {
        result.reason = u"未设置影像归档服务器"_s;
        return result;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.reason = u"无法建立临时文件夹"_s;
        return result;
    }
    std::vector<Composed> objects;
    if (!package.page.picture.isNull()) {
        DcmFileFormat file;
        const QString path = dir.filePath(u"picture.dcm"_s);
        if (!pictureObject(file, package)
            || file.saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianExplicit).bad()) {
            result.reason = u"无法生成报告图像"_s;
            return result;
        }
        objects.push_back({path, UID_SecondaryCaptureImageStorage, u"报告图像"_s});
    }
    {
        QString why;
        const QByteArray pdf = reportPdfBytes(package, &why);
        if (pdf.isEmpty()) {
            result.reason = why;
            return result;
        }
        DcmFileFormat file;
        const QString path = dir.filePath(u"report.dcm"_s);
        if (!pdfObject(file, package, pdf)
            || file.saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianExplicit).bad()) {
            result.reason = u"无法生成PDF报告"_s;
            return result;
        }
        objects.push_back({path, UID_EncapsulatedPDFStorage, u"PDF报告"_s});
    }
    result.objects = int(objects.size());

    DcmSCU scu;
    QString reason;
    QStringList classes;
    for (const Composed &o : objects)
        classes.append(QString::fromLatin1(o.sopClass));
    if (!openAssociation(scu, config.localAe, config.archive, classes, kNetworkTimeoutSeconds, reason)) {
        result.reason = reason;
        return result;
    }
    for (const Composed &o : objects) {
        const T_ASC_PresentationContextID id = scu.findAnyPresentationContextID(o.sopClass, "");
        if (id == 0) {
            result.reason = u"归档服务器不接收%1"_s.arg(o.what);
            closeAssociation(scu, true);
            return result;
        }
        Uint16 status = 0;
        const OFCondition cond = scu.sendSTORERequest(id, o.path.toLocal8Bit().constData(), nullptr, status);
        if (cond.bad()) {
            result.reason = reasonOf(cond, config.archive);
            closeAssociation(scu, false);
            return result;
        }
        // 0xB000, 0xB006, 0xB007: stored with a warning.
        if (status != 0x0000 && (status & 0xF000) != 0xB000) {
            qCWarning(lcDicom).noquote() << "archive refused" << o.what << "status" << Qt::hex << status;
            result.reason = u"归档服务器拒收%1（状态 0x%2）"_s.arg(o.what).arg(status, 4, 16, QLatin1Char('0'));
            closeAssociation(scu, true);
            return result;
        }
        ++result.acknowledged;
    }
    closeAssociation(scu, true);
    result.ok = true;
    qCInfo(lcDicom).noquote() << "examination" << package.row.itemNumber << "archived:" << result.acknowledged
                              << "objects to" << config.archive.aeTitle;
    return result;
}

} // namespace dicom
