#pragma once
// Reading chosen fields of many records of the current database in one SQL
// pass over the record table, a slice at a time, without moving its current
// record. Byte sets live in side tables and are never read. Each slice is a
// query of its own that resumes after the last record read, so nothing stays
// open between slices: the database may be used, and written, in between.
#include "Condition.h"
#include "RecordFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class RecordScan
{
public:
    // The records satisfying `condition`, in record order; of each the
    // `fields` named (no byte sets), valued as RecordFile::read() gives them.
    RecordScan(QStringList fields, Condition condition);

    // Appends up to `limit` further records to `rows`. False on failure, with
    // error(); atEnd() once the last record has been read.
    bool next(RecordFile &db, int limit, QList<QVariantList> &rows);
    bool atEnd() const { return m_atEnd; }
    const QString &error() const { return m_error; }

private:
    bool failed(const QString &why);

    QStringList m_fields;
    Condition m_condition;
    qint64 m_afterRow = 0;
    bool m_atEnd = false;
    QString m_error;
};
