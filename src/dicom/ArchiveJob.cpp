/*
 * Turns one stored examination into a plain value, and that value into a report PDF and a send to
 * the archive. readArchivePackage does all the database and settings reading; sendArchivePackage
 * then works from its arguments alone, so it can run on another thread. It composes the PDF
 * through a temporary file, reshapes the fields for the archive and passes them to the backend. A
 * step that fails ends the chain and leaves its reason in the error string or the result.
 */
#include "ArchiveJob.h"

#include "DicomBackend.h"
#include "DicomLog.h"
#include "DicomPlugin.h"
#include "ItemRecord.h"
#include "RecordReport.h"
#include "RecordSchema.h"
#include "ReportStyle.h"
#include "Settings.h"
#include "ShownRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

namespace {

// Age string (0010,1010): "035Y", "006M", "010D"; empty when not a number.
QString dicomAge(const QString &age, int unitCode)
{
    // The age string has room for three digits, so 1000 and above gives no age, like text or a
    // negative number. Age 6 with unit code 1 becomes "006M".
    bool ok = false;
    const int value = age.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 999)
        return {};
    // A unit code other than 1 or 2 counts as years.
    const char unit = unitCode == 1 ? 'M' : unitCode == 2 ? 'D' : 'Y';
    return u"%1%2"_s.arg(value, 3, 10, QLatin1Char('0')).arg(QLatin1Char(unit));
}

// What the archive stores of `p`, with the report page as `pdf`.
ArchiveObjects objectsOf(const ArchivePackage &p, const QByteArray &pdf)
{
    const ArchiveRow &r = p.row;
    ArchiveObjects o;
    o.itemNumber = r.itemNumber;
    o.patientId = r.patientId;
    o.accessionNumber = r.accessionNumber;
    o.studyUid = r.studyUid;
    o.pictureSeriesUid = r.pictureSeriesUid;
    o.pictureUid = r.pictureUid;
    o.pdfSeriesUid = r.pdfSeriesUid;
    o.pdfUid = r.pdfUid;
    o.birthDate = r.birthDate;
    // simplified() first turns every kind of white space into plain spaces, so removing those
    // leaves no gap in the name.
    o.patientName = p.page.name.simplified().remove(u' ');
    o.sexCode = p.sexCode;
    o.age = dicomAge(p.page.age, p.ageUnitCode);
    o.time = p.time;
    o.referringDoctor = p.page.referringDoctor;
    o.examiningDoctor = p.page.examiningDoctor;
    o.department = p.page.department;
    o.title = p.page.title;
    o.picture = p.page.picture;
    o.pdf = pdf;
    return o;
}

} // namespace

std::optional<ArchivePackage> readArchivePackage(RecordFile &db, qint64 itemNumber, const settings::Settings &settings,
                                                 QString *error)
{
    std::optional<ArchiveRow> row = readArchiveRow(db, itemNumber, error);
    if (!row) {
        // readArchiveRow leaves the string alone when there is simply no row, so text in it means
        // a failed read and must be kept. This works when the caller passes in an empty string.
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
    const printing::ReportStyle style = printing::reportStyle(settings, QFileInfo(settings.path()).path());
    p.page = recordReportValues(*shown, style.title, style.logo);
    p.paper = style.paper;
    return p;
}

QByteArray reportPdfBytes(const ArchivePackage &package, QString *error)
{
    // The folder and the PDF in it are deleted when this object goes out of scope, so the bytes
    // have to be read before returning.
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
    // The archive setting and the backend are checked first, so no PDF is composed for a send that
    // cannot take place.
    if (!config.archiveOn()) {
        result.reason = u"未设置影像归档服务器"_s;
        return result;
    }
    DicomBackend *backend = dicomBackend();
    if (!backend) {
        result.reason = QString::fromUtf8(kDicomComponentMissing);
        return result;
    }
    QString why;
    const QByteArray pdf = reportPdfBytes(package, &why);
    if (pdf.isEmpty()) {
        result.reason = why;
        return result;
    }
    return backend->store(config, objectsOf(package, pdf), kNetworkTimeoutSeconds);
}

} // namespace dicom
