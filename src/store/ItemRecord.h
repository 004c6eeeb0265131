#pragma once
// Small steps the record tree operations share: the main database, the record
// of an item index, and integer fields read as plain ints.
#include "RecordFile.h"
#include "TreeItem.h"

#include <QString>

namespace ItemRecord {

// Makes "超声库" current; false with `error` set when it is not open.
bool useMainDatabase(RecordFile &db, QString *error);

// Makes the record whose "项目索引" is `index` current, searching from the
// first record. False when there is none (`error` says so).
bool goToItem(RecordFile &db, int index, QString *error);

// An integer field of the current record; an empty field reads 0. A value
// beyond the range of int is clamped, which no table maps to anything.
int readInt(RecordFile &db, const QString &field);

// The tree item the current record describes.
TreeItem readTreeItem(RecordFile &db);

// Sets `error` (when given) and returns false.
bool fail(QString *error, const QString &message);

} // namespace ItemRecord
