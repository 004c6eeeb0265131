#pragma once
// A short fingerprint of every field of every record of the current
// database, deletion marks and record numbers included, so that two
// processes can tell whether they look at the same contents.
#include "RecordFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

inline QByteArray recordDigest(RecordFile &db)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << db.recordCount();
    const int fieldCount = static_cast<int>(db.fields().size());
    for (bool more = db.first(); more; more = db.next()) {
        out << db.recordNumber() << db.isDeleted();
        for (int i = 1; i <= fieldCount; ++i)
            out << db.read(i);
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16);
}
