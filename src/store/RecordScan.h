#pragma once
// Chosen fields of many records of the current database, valued as
// RecordFile::read() gives them, read a slice at a time by RecordFile::scan
// without moving its current record: nothing stays open between slices, so
// the database may be used, and written, in between.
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
    QStringList m_fields;
    Condition m_condition;
    qint64 m_afterRow = 0;
    bool m_atEnd = false;
    QString m_error;
};
