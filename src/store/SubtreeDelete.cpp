/*
 * Deletes an item and its subtree by turning item indexes into a run of records. deleteSubtree
 * opens the transaction, and removeRun finds the run, lets the side tables act, removes the
 * records and closes the parent. Each stage stops at the first failure and leaves its message in
 * the shared DeleteResult, after which deleteSubtree rolls back.
 */
#include "SubtreeDelete.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "SideTableSteps.h"
#include "SubtreeRange.h"
#include "TreeItem.h"

using namespace RecordSchema;

namespace {

// Runs after the renumbering yet uses the parent's old index, which holds because the parent
// stands before the removed run. The parent is closed even when it still has other items.
bool closeParent(RecordFile &db, DeleteResult &result)
{
    if (result.parentIndex < 0)
        return true;
    if (!ItemRecord::goToItem(db, result.parentIndex, &result.error))
        return false;
    if (ItemRecord::readInt(db, ImageIndex) != TreeIcon::OpenFolder)
        return true;
    if (!db.write(ImageIndex, TreeIcon::ClosedFolder) || !db.write(SelectedImageIndex, TreeIcon::ClosedFolderSelected) ||
        !db.write(Expanded, false)) {
        result.error = db.lastError();
        return false;
    }
    result.parentClosed = true;
    return true;
}

// True when the records of items first..last are records first + 1 ..
// last + 1, as in every sound file: the run can then go by record number.
bool standsInItemOrder(RecordFile &db, int first, int last)
{
    // Only the two ends are read, not the records between them. For items 4 to 6, record 5 must
    // hold item 4 and record 7 item 6. The current record moves.
    return db.goTo(first + 1) && ItemRecord::readInt(db, ItemIndex) == first && db.goTo(last + 1) &&
           ItemRecord::readInt(db, ItemIndex) == last;
}

bool removeRun(RecordFile &db, int index, DeleteResult &result, const DeleteStepCheck &check)
{
    if (!ItemRecord::goToItem(db, index, &result.error))
        return false;
    // Read while the item's own record is current; after the removal it could no longer be had.
    result.parentIndex = ItemRecord::readInt(db, ParentIndex);
    int m = 0;
    const std::optional<int> last = lastIndexOfSubtree(db, index, &result.error, &m);
    if (!last) {
        if (result.error.isEmpty())
            result.error = db.lastError();
        return false;
    }
    result.first = index;
    result.last = *last;

    // A file whose records left item order is shown for viewing only; its
    // runs are not where the numbers say, so nothing is removed.
    if (!standsInItemOrder(db, result.first, result.last)) {
        result.error = QStringLiteral("the records of items %1 to %2 do not stand in item order").arg(index).arg(*last);
        return false;
    }
    // This must come before the removal, as the steps may still read the records. Where they leave
    // the current record does not matter, since the removal goes by number.
    if (!runDeletingSteps(db, result.first, result.last, &result.error))
        return false;
    // One pass: the run removed, the later records renumbered.
    const int removed = result.last - result.first + 1;
    // With items 4 to 6 under parent 1 deleted, `removed` is 3. Item 7 under parent 1 becomes item
    // 4 and keeps its parent, while item 8 under item 7 becomes item 5 under item 4. Both
    // conditions test the values from before the shift.
    const Condition following = Condition::gt(ItemIndex, result.last) && Condition::le(ItemIndex, m);
    const QList<RecordFile::FieldShift> shifts{
        {ItemIndex, -removed, following},
        {ParentIndex, -removed, following && Condition::gt(ParentIndex, result.parentIndex)}};
    // Item index n stands in record n + 1, hence the added 1 at both ends.
    if (!db.removeRun(result.first + 1, result.last + 1, shifts, check)) {
        result.error = db.lastError();
        return false;
    }
    return closeParent(db, result);
}

} // namespace

DeleteResult deleteSubtree(RecordFile &db, int index, const DeleteStepCheck &check)
{
    DeleteResult result;
    if (!ItemRecord::useMainDatabase(db, &result.error))
        return result;
    if (!db.begin()) {
        result.error = db.lastError();
        return result;
    }
    if (removeRun(db, index, result, check) && db.commit()) {
        result.ok = true;
        // Looked up after the commit, when the indexes are already the new ones.
        result.selectIndex = indexToSelectAfterDelete(db, index, result.parentIndex);
        return result;
    }
    if (result.error.isEmpty())
        result.error = db.lastError();
    // A failed commit may or may not have ended the transaction, so the rollback is tried only
    // while one is open. Its own failure is added to the first message instead of replacing it.
    if (db.inTransaction() && !db.rollback())
        result.error += QStringLiteral("; ") + db.lastError();
    // These may have been filled in before a later stage failed; after the rollback they must not
    // report a removal.
    result.first = result.last = -1;
    result.parentClosed = false;
    return result;
}

int indexToSelectAfterDelete(RecordFile &db, int index, int parentIndex)
{
    // Finding no item here is a normal outcome, so no error is collected. After deleting items 4
    // to 6 under parent 1, the new item 4 is chosen if its parent is 1, otherwise item 3.
    if (ItemRecord::goToItem(db, index, nullptr) && ItemRecord::readInt(db, ParentIndex) == parentIndex)
        return index;
    return index - 1;
}
