#include "RecordTree.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "SqliteSupport.h"

#include <algorithm>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

int clampedInt(qint64 value) { return int(std::clamp<qint64>(value, INT_MIN, INT_MAX)); }

// The tree needs five small fields of each record; one statement reads them in
// record order, every record included, as the cursor would walk them, and
// never the long texts beside them.
QString treeQuery()
{
    using recordstore::quoted;
    namespace F = RecordSchema;
    return u"SELECT _rid, _recno, %1, %2, %3, %4 FROM _records WHERE _rid > ?1 ORDER BY _rid LIMIT ?2"_s.arg(
        quoted(F::ParentIndex), quoted(F::ItemName), quoted(F::ImageIndex), quoted(F::SelectedImageIndex));
}

} // namespace

std::optional<QList<TreeItem>> readRecordTree(RecordFile &db, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error))
        return std::nullopt;
    QList<TreeItem> items;
    const int total = db.recordCount();
    items.reserve(total);
    if (total == 0)
        return items;
    static const QString query = treeQuery();
    const qint64 end = db.scanQuery(query, 0, INT_MAX, [&items](const RecordFile::ScanRow &row) {
        TreeItem item;
        item.index = row.number() - 1;
        item.parentIndex = clampedInt(row.integer(0));
        item.text = row.text(1).toString();
        item.icon = clampedInt(row.integer(2));
        item.selectedIcon = clampedInt(row.integer(3));
        items.append(std::move(item));
    });
    if (end < 0) {
        ItemRecord::fail(error, db.lastError());
        return std::nullopt;
    }
    if (items.size() != total) {
        ItemRecord::fail(error, QStringLiteral("the records could not all be read"));
        return std::nullopt;
    }
    return items;
}
