/*
 * Deletes a tree item with everything below it and closes the gap this leaves in the item indexes.
 * Inside one transaction it finds the run of indexes the subtree covers, runs the side-table
 * steps, removes and packs the records, renumbers the items behind the run and marks the parent
 * folder closed. The result struct carries the run and the parent index from step to step. An
 * optional callback can stop the work between steps, which rolls the transaction back.
 */
#include "SubtreeDelete.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "SideTableSteps.h"
#include "SubtreeRange.h"
#include "TreeItem.h"

using namespace RecordSchema;

namespace {

// The callback returns true to go on and false to stop; an empty callback lets the delete run
// through.
bool interrupted(const DeleteStepCheck &check, QString &error)
{
    if (!check || check())
        return false;
    error = QStringLiteral("the delete was interrupted");
    return true;
}

// Shifts the item indexes after the removed run down by its length, and the
// parent indexes that point past the removed item's parent with them.
bool renumberFollowing(RecordFile &db, const DeleteResult &run, int highest, const DeleteStepCheck &check,
                       QString &error)
{
    // With first 3, last 5 and highest 9, removed is 3 and toRenumber is 4: items 6 to 9 become 3
    // to 6. If the parent index is 2, a following item with parent 2 keeps it, while one with
    // parent 6 gets 3.
    const int removed = run.last - run.first + 1;
    const int toRenumber = highest - run.last;
    int renumbered = 0;
    // Record number `first` is the record just before the removed run.
    bool more = run.first >= 1 ? db.goTo(run.first) : db.first();
    while (more && renumbered < toRenumber) {
        const int index = ItemRecord::readInt(db, ItemIndex);
        if (index > run.last && index <= highest) {
            const int parent = ItemRecord::readInt(db, ParentIndex);
            if (!db.write(ItemIndex, index - removed) ||
                (parent > run.parentIndex && !db.write(ParentIndex, parent - removed))) {
                error = db.lastError();
                return false;
            }
            ++renumbered;
            if (interrupted(check, error))
                return false;
        }
        // The count ends the walk as soon as the expected items are done, without reading on to
        // the end of the file.
        more = renumbered < toRenumber && db.next();
    }
    return true;
}

bool closeParent(RecordFile &db, DeleteResult &result)
{
    // A negative parent index marks a top-level item, which has no parent record to update.
    if (result.parentIndex < 0)
        return true;
    if (!ItemRecord::goToItem(db, result.parentIndex, &result.error))
        return false;
    // The folder is closed even if it still has other children; a parent with any other icon is
    // left alone.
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

bool removeRun(RecordFile &db, int index, DeleteResult &result, const DeleteStepCheck &check)
{
    if (!ItemRecord::goToItem(db, index, &result.error))
        return false;
    result.parentIndex = ItemRecord::readInt(db, ParentIndex);
    const std::optional<int> last = lastIndexOfSubtree(db, index, &result.error);
    // The highest index is taken before the removal, since renumberFollowing needs the old
    // numbering to know how many items to shift.
    const QVariant highest = db.maximum(ItemIndex);
    if (!last || !highest.isValid()) {
        if (result.error.isEmpty())
            result.error = db.lastError();
        return false;
    }
    result.first = index;
    result.last = *last;
    const int m = highest.toInt();

    // This runs while the records of the run still exist.
    if (!runDeletingSteps(db, result.first, result.last, &result.error))
        return false;
    if (db.remove(Condition::ge(ItemIndex, result.first) && Condition::le(ItemIndex, result.last)) < 0 || !db.pack()) {
        result.error = db.lastError();
        return false;
    }
    if (interrupted(check, result.error))
        return false;
    if (result.last < m && !renumberFollowing(db, result, m, check, result.error))
        return false;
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
        // Worked out after the commit, so it looks at the renumbered tree.
        result.selectIndex = indexToSelectAfterDelete(db, index, result.parentIndex);
        return result;
    }
    if (result.error.isEmpty())
        result.error = db.lastError();
    if (db.inTransaction() && !db.rollback())
        result.error += QStringLiteral("; ") + db.lastError();
    // Nothing was deleted, so the result must not name a run or a closed parent.
    result.first = result.last = -1;
    result.parentClosed = false;
    return result;
}

int indexToSelectAfterDelete(RecordFile &db, int index, int parentIndex)
{
    // After renumbering, the item that followed the run stands at index. If it has the same parent
    // it is the next sibling and is selected; otherwise the item before is. Deleting the only
    // top-level item, index 0, gives -1.
    if (ItemRecord::goToItem(db, index, nullptr) && ItemRecord::readInt(db, ParentIndex) == parentIndex)
        return index;
    return index - 1;
}
