#pragma once
// A worklist answer as plain values: what the query gives the form, the same
// on both sides of the DICOM plugin.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace dicom {

struct WorklistItem
{
    QString name;            // ideographic form when the provider sends one
    QString sex;             // "男", "女" or empty
    QDate birthDate;         // invalid when not given
    QString patientId;
    QString accessionNumber;
    QString studyUid;
    QString department;      // requesting service
    QString referringDoctor;
    QString procedure;       // requested procedure / step description
    QDateTime scheduled;     // scheduled start
};

struct WorklistResult
{
    bool ok = false;
    QString message; // Chinese, when not ok
    QList<WorklistItem> items;
};

} // namespace dicom
