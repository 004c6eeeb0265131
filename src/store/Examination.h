#pragma once
// One examination as the diagnosis page hands it to the save: the raw texts
// of its controls (captions included), before any normalising.
#include <QByteArray>
#include <QDateTime>
#include <QString>

struct Examination
{
    QDateTime time;         // examination date and time; the item texts come from it
    QString name;
    QString sex;            // "男" exactly means male, anything else female
    QString age;
    QString ageUnitCaption; // "岁", "月" or "天"
    QString addressCaption; // "地址", "住院号", "门诊号", "床号" or "部位"
    QString address;
    QString findings;
    QString conclusion;
    QString remarks;
    QString referringDoctor;
    QString examiningDoctor;
    QString department;
    QByteArray picture;     // the report picture as JPEG bytes
};
