#pragma once
// Copies records, with their byte sets, from one database file into another
// that may have different fields: fields are matched by name and a
// compatible type (the same type, or text and memo either way, cut to the
// target width); the target's other fields stay empty. Deletion marks travel
// with the records.
#include "RecordFileFormat.h"

#include <QString>

#include <sqlite3.h>

namespace recordstore {

struct RecordCopyPlan
{
    struct Column
    {
        QString sourceName;
        QString targetName;
        FieldType targetType;
        int targetWidth;
    };
    struct ByteSet
    {
        qint64 sourceId;
        qint64 targetId;
    };
    std::vector<Column> columns;
    std::vector<ByteSet> byteSets;
};

RecordCopyPlan planRecordCopy(const FieldTable &source, const FieldTable &target);

// Appends the source's records in the order `orderBy` (an ORDER BY list over
// the source's record table) after the target's last record. The caller
// provides the transaction on the target.
bool copyRecords(sqlite3 *source, sqlite3 *target, const RecordCopyPlan &plan, const QString &orderBy,
                 int firstRecordNumber, QString &error);

} // namespace recordstore
