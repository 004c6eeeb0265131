#include "RecordTree.h"

#include "ItemRecord.h"
#include "RecordSchema.h"

std::optional<QList<TreeItem>> readRecordTree(RecordFile &db, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error))
        return std::nullopt;
    QList<TreeItem> items;
    const int total = db.recordCount();
    items.reserve(total);
    if (total == 0)
        return items;
    if (!db.first()) {
        ItemRecord::fail(error, db.lastError());
        return std::nullopt;
    }
    while (true) {
        TreeItem item = ItemRecord::readTreeItem(db);
        item.index = db.recordNumber() - 1;
        items.append(item);
        if (!db.next())
            break;
    }
    if (items.size() != total) {
        ItemRecord::fail(error, db.lastError().isEmpty() ? QStringLiteral("the records could not all be read") : db.lastError());
        return std::nullopt;
    }
    return items;
}
