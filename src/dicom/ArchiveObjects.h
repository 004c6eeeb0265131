#pragma once
// One examination's objects for the archive as plain values: what goes into
// the report picture's and the PDF report's attributes, already in the form
// the archive stores them, with the report page composed as PDF bytes.
// The program fills it; the DICOM plugin builds and sends the objects.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

namespace dicom {

struct ArchiveObjects
{
    qint64 itemNumber = 0; // the study ID
    QString patientId;
    QString accessionNumber;
    QString studyUid;
    QString pictureSeriesUid;
    QString pictureUid;
    QString pdfSeriesUid;
    QString pdfUid;
    QString birthDate;       // YYYYMMDD or empty
    QString patientName;
    int sexCode = 0;         // 1 male, 2 female
    QString age;             // "035Y", "006M", "010D" or empty
    QDateTime time;          // examination date and time
    QString referringDoctor;
    QString examiningDoctor;
    QString department;
    QString title;           // the report's title
    QImage picture;          // null: no picture object
    QByteArray pdf;          // the report page
};

struct ArchiveResult
{
    bool ok = false;      // every object acknowledged
    int objects = 0;      // objects composed
    int acknowledged = 0; // objects the archive took
    QString reason;       // in Chinese, when not ok
};

} // namespace dicom
