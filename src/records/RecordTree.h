#pragma once
// Reading the record tree for the tree control: one pass over the records,
// one item per record in record order.
#include "RecordFile.h"
#include "TreeItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Every record of "超声库" as a tree item. The index is the record's position
// (record n has index n - 1), which the tree control gives its items when
// they are added in this order. Nothing on failure, with `error` set.
std::optional<QList<TreeItem>> readRecordTree(RecordFile &db, QString *error = nullptr);

// The same items handed to `take` one at a time as they are read, without a
// list of them all (the tree builds its items meanwhile). False, with
// `error`, when the records could not all be read; items taken before that
// are then not the whole tree.
bool readRecordTree(RecordFile &db, const std::function<void(TreeItem &&item)> &take, QString *error = nullptr);
