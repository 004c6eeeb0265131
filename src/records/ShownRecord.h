#pragma once
// What the record view shows for a tree item: the values of an examination
// record, or the mark that the item is a year or month item (the view is then
// cleared). Codes stay codes; RecordCodes turns them into captions, and a code
// outside its table leaves that control as it was.
#include "RecordFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct ShownRecord
{
    int recordNumber = 0;
    QString itemName;          // "项目名称"
    bool isExamination = false; // "图片索引" 0 or 2; otherwise the fields below are not read
    QString name;
    int sex = 0;
    QString age;
    int ageUnit = 0;
    int addressKind = 0;
    QString address;
    QString department;
    QString findings;
    QString conclusion;
    QString remarks;
    QDateTime time;
    QString referringDoctor;
    QString examiningDoctor;
    QByteArray picture; // JPEG bytes, empty when none
};

// The record of the item with index `itemIndex` in "超声库"; nothing when no
// record has that index.
std::optional<ShownRecord> readShownRecord(RecordFile &db, int itemIndex, QString *error = nullptr);
// The last record of "超声库" (after a save: the examination just stored).
std::optional<ShownRecord> readLastShownRecord(RecordFile &db, QString *error = nullptr);
