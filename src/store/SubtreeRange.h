#pragma once
// Where the subtree of an item ends. Records stand in pre-order and every
// subtree is one contiguous run, so the run of item i ends just before the
// first later item that is not below i.
#include "RecordFile.h"

#include <QString>

#include <optional>

// The largest item index in the subtree of `index` (the item itself when it
// has nothing below it); nothing when no record has that index.
// `highest` (when given) receives the largest item index of the database.
std::optional<int> lastIndexOfSubtree(RecordFile &db, int index, QString *error = nullptr, int *highest = nullptr);
