/*
 * Builds the page values for printing one stored record: plain texts are copied across, and coded
 * fields go through the RecordCodes lookups.
 */
#include "RecordReport.h"

#include "RecordCodes.h"

printing::ReportPageValues recordReportValues(const ShownRecord &record, const QString &title, const QImage &logo)
{
    printing::ReportPageValues v;
    v.title = title;
    v.logo = logo;
    // A code with no caption becomes an empty string here, as for sex and age unit below.
    v.addressCaption = RecordCodes::addressKindCaption(record.addressKind).value_or(QString());
    v.name = record.name;
    v.sex = RecordCodes::sexText(record.sex).value_or(QString());
    v.age = record.age;
    v.ageUnit = RecordCodes::ageUnitCaption(record.ageUnit).value_or(QString());
    v.address = record.address;
    v.department = record.department;
    v.findings = record.findings;
    v.conclusion = record.conclusion;
    v.remarks = record.remarks;
    v.date = record.time.date();
    v.referringDoctor = record.referringDoctor;
    v.examiningDoctor = record.examiningDoctor;
    // Bytes that cannot be decoded give a null image, the same as no picture.
    if (!record.picture.isEmpty())
        v.picture = QImage::fromData(record.picture);
    return v;
}
