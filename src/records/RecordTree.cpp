/*
 * Runs one SQL scan over the record table and turns the rows into tree items, handed to a callback
 * in record order. The list-returning overload is a wrapper whose callback appends to a list, so
 * both share one scan and its failure checks. The number of rows delivered is compared with the
 * record count taken beforehand, so a scan that stops short is reported as a failure.
 */
#include "RecordTree.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "SqliteSupport.h"

#include <algorithm>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

// A value outside the int range is pinned to the nearest limit instead of wrapping: 3000000000
// becomes 2147483647.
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

bool readRecordTree(RecordFile &db, const std::function<void(TreeItem &&item)> &take, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error))
        return false;
    const int total = db.recordCount();
    if (total == 0)
        return true;
    static const QString query = treeQuery();
    int read = 0;
    // Field 0 is the first column after _rid and _recno, so the numbers used in the callback must
    // follow the column order in treeQuery.
    const qint64 end = db.scanQuery(query, 0, INT_MAX, [&take, &read](const RecordFile::ScanRow &row) {
        TreeItem item;
        item.index = row.number() - 1;
        item.parentIndex = clampedInt(row.integer(0));
        item.text = row.text(1).toString();
        item.icon = clampedInt(row.integer(2));
        item.selectedIcon = clampedInt(row.integer(3));
        ++read;
        take(std::move(item));
    });
    if (end < 0) {
        ItemRecord::fail(error, db.lastError());
        return false;
    }
    if (read != total) {
        ItemRecord::fail(error, QStringLiteral("the records could not all be read"));
        return false;
    }
    return true;
}

std::optional<QList<TreeItem>> readRecordTree(RecordFile &db, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error))
        return std::nullopt;
    QList<TreeItem> items;
    items.reserve(db.recordCount());
    if (!readRecordTree(db, [&items](TreeItem &&item) { items.append(std::move(item)); }, error))
        return std::nullopt;
    return items;
}
