#include "SubtreeRange.h"

#include "ItemRecord.h"
#include "RecordSchema.h"

using namespace RecordSchema;

std::optional<int> lastIndexOfSubtree(RecordFile &db, int index, QString *error, int *highest)
{
    if (!ItemRecord::useMainDatabase(db, error) || !ItemRecord::goToItem(db, index, error))
        return std::nullopt;
    const int parent = ItemRecord::readInt(db, ParentIndex);
    const QVariant largest = db.maximum(ItemIndex);
    if (!largest.isValid()) {
        ItemRecord::fail(error, db.lastError());
        return std::nullopt;
    }
    const int m = largest.toInt();
    if (highest)
        *highest = m;
    // The first later item not below `index`: a later sibling or an item of a
    // higher level, both with a parent index at most `parent`.
    const QVariant beyond = db.minimum(ItemIndex, Condition::gt(ItemIndex, index) && Condition::le(ItemIndex, m) &&
                                                      Condition::le(ParentIndex, parent));
    if (!beyond.isValid()) {
        ItemRecord::fail(error, db.lastError());
        return std::nullopt;
    }
    // None qualifying reads 0, which no index above `index` can be.
    const int b = beyond.toInt();
    return b > index ? b - 1 : m;
}
