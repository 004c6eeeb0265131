#include "ItemRecord.h"

#include "RecordSchema.h"

#include <algorithm>
#include <limits>

namespace ItemRecord {

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

bool useMainDatabase(RecordFile &db, QString *error)
{
    if (!db.setCurrent(RecordSchema::MainAlias))
        return fail(error, QStringLiteral("the database \"%1\" is not open").arg(RecordSchema::MainAlias));
    return true;
}

bool goToItem(RecordFile &db, int index, QString *error)
{
    // Records stand in item order, so item n is record n + 1 in a sound file;
    // a search covers any other.
    if (index >= 0 && index < db.recordCount() && db.goTo(index + 1) && readInt(db, RecordSchema::ItemIndex) == index)
        return true;
    if (db.first() && db.find(Condition::eq(RecordSchema::ItemIndex, index)))
        return true;
    // find() clears the last error and sets it only when it could not search.
    if (db.recordCount() > 0 && !db.lastError().isEmpty())
        return fail(error, db.lastError());
    return fail(error, QStringLiteral("no record has item index %1").arg(index));
}

int readInt(RecordFile &db, const QString &field)
{
    const qlonglong value = db.read(field).toLongLong();
    return static_cast<int>(std::clamp<qlonglong>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TreeItem readTreeItem(RecordFile &db)
{
    TreeItem item;
    item.index = readInt(db, RecordSchema::ItemIndex);
    item.parentIndex = readInt(db, RecordSchema::ParentIndex);
    item.text = db.read(RecordSchema::ItemName).toString();
    item.icon = readInt(db, RecordSchema::ImageIndex);
    item.selectedIcon = readInt(db, RecordSchema::SelectedImageIndex);
    return item;
}

} // namespace ItemRecord
