#pragma once
// Deleting an item with everything below it: the run of records is removed,
// the records after it are renumbered so that record n has item index n - 1
// again, and a parent left showing an open folder is closed. One transaction:
// a failure anywhere leaves the database as it was.
#include "RecordFile.h"

#include <QString>

#include <functional>

struct DeleteResult
{
    bool ok = false;
    QString error;
    int first = -1;          // the removed item indexes first..last; the tree
    int last = -1;           // drops its items from last down to first
    int parentIndex = -1;    // -1 for a year item
    bool parentClosed = false; // the parent's icons were set back to 4/5
    int selectIndex = -1;    // the item to select afterwards; -1 when the tree is empty
};

// Called after the records are removed and after each renumbered record;
// returning false breaks the delete off there (tests use it). A file whose
// records do not stand in item order (shown for viewing only) is not
// changed: the delete fails.
using DeleteStepCheck = std::function<bool()>;

DeleteResult deleteSubtree(RecordFile &db, int index, const DeleteStepCheck &check = {});

// After deleting item `index` whose parent was `parentIndex`, in the current
// database: the item now at `index` when it is a later sibling, otherwise the
// item just before (-1: none).
int indexToSelectAfterDelete(RecordFile &db, int index, int parentIndex);
