/*
 * Stores whether tree folders are open, together with the matching icon pair, and answers ancestor
 * questions by walking parent indexes. The single and the batch setter share one helper that
 * changes a record inside a transaction the setter has opened. The batch is all or nothing: one
 * failing item rolls back the earlier ones and empties the results.
 */
#include "TreeExpansion.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "TreeItem.h"

using namespace RecordSchema;

namespace {

// Returns false with result.error empty when a write fails; the callers then take the database's
// last error.
bool writeExpansion(RecordFile &db, int index, bool expanded, ExpansionResult &result)
{
    if (!ItemRecord::goToItem(db, index, &result.error))
        return false;
    int icon = ItemRecord::readInt(db, ImageIndex);
    int selectedIcon = ItemRecord::readInt(db, SelectedImageIndex);
    if (!db.write(Expanded, expanded))
        return false;
    const int from = expanded ? TreeIcon::ClosedFolder : TreeIcon::OpenFolder;
    // Only a folder in the opposite state changes icons. An item with another icon, or one already
    // in the wanted state, keeps its pair, so repeating a call or an index does no harm.
    if (icon == from) {
        icon = expanded ? TreeIcon::OpenFolder : TreeIcon::ClosedFolder;
        selectedIcon = expanded ? TreeIcon::OpenFolderSelected : TreeIcon::ClosedFolderSelected;
        if (!db.write(ImageIndex, icon) || !db.write(SelectedImageIndex, selectedIcon))
            return false;
    }
    // The result carries the icons as now stored, changed or not.
    result.icon = icon;
    result.selectedIcon = selectedIcon;
    return true;
}

} // namespace

ExpansionResult setItemExpanded(RecordFile &db, int index, bool expanded)
{
    ExpansionResult result;
    if (!ItemRecord::useMainDatabase(db, &result.error))
        return result;
    if (!db.begin()) {
        result.error = db.lastError();
        return result;
    }
    if (writeExpansion(db, index, expanded, result) && db.commit()) {
        result.ok = true;
        return result;
    }
    if (result.error.isEmpty())
        result.error = db.lastError();
    if (db.inTransaction())
        db.rollback();
    return result;
}

ExpansionBatch setItemsExpanded(RecordFile &db, const QList<int> &indexes, bool expanded)
{
    ExpansionBatch batch;
    if (!ItemRecord::useMainDatabase(db, &batch.error))
        return batch;
    if (!db.begin()) {
        batch.error = db.lastError();
        return batch;
    }
    for (int index : indexes) {
        ExpansionResult result;
        if (!writeExpansion(db, index, expanded, result)) {
            // The error is read before the rollback, which could replace the database's last
            // error.
            batch.error = result.error.isEmpty() ? db.lastError() : result.error;
            batch.results.clear();
            db.rollback();
            return batch;
        }
        result.ok = true;
        batch.results.append(result);
    }
    if (!db.commit()) {
        batch.error = db.lastError();
        batch.results.clear();
        if (db.inTransaction())
            db.rollback();
        return batch;
    }
    batch.ok = true;
    return batch;
}

// Starts from the item's parent, so an item is not its own ancestor. With parents 7 to 4, 4 to 0
// and 0 to -1, asking whether 0 is above 7 reads 4, moves there, reads 0 and returns true.
std::optional<bool> isAncestor(RecordFile &db, int ancestorIndex, int itemIndex, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error) || !ItemRecord::goToItem(db, itemIndex, error))
        return std::nullopt;
    // A damaged file could hold a cycle; no real path is longer than the file.
    for (int steps = db.recordCount(); steps > 0; --steps) {
        const int parent = ItemRecord::readInt(db, ParentIndex);
        // Tested before the comparison, so passing -1 as the ancestor gives false.
        if (parent == -1)
            return false;
        if (parent == ancestorIndex)
            return true;
        // A parent index without a record gives no answer rather than false.
        if (!ItemRecord::goToItem(db, parent, error))
            return std::nullopt;
    }
    // Reached when the steps run out, as in a cycle that does not contain the ancestor.
    return false;
}
