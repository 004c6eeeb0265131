/*
 * Counts examinations in the main database. A day is counted by a condition on the item text;
 * months and years are counted by arithmetic on item indexes, which relies on a subtree filling a
 * gapless run of indexes after its top item.
 */
#include "RecordCounts.h"

#include "ItemRecord.h"
#include "ItemTexts.h"
#include "RecordSchema.h"
#include "SubtreeRange.h"

using namespace RecordSchema;

namespace {

std::optional<int> counted(RecordFile &db, const Condition &condition, QString *error)
{
    const int n = db.count(condition);
    // count() reports a failure as -1, which becomes an empty optional with the message kept.
    if (n < 0) {
        ItemRecord::fail(error, db.lastError());
        return std::nullopt;
    }
    return n;
}

} // namespace

std::optional<int> countDay(RecordFile &db, int examinationIndex, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error) || !ItemRecord::goToItem(db, examinationIndex, error))
        return std::nullopt;
    const int month = ItemRecord::readInt(db, ParentIndex);
    const QString day = ItemTexts::dayOf(db.read(ItemName).toString());
    return counted(db, Condition::eq(ParentIndex, month) && Condition::startsWith(ItemName, day + ItemTexts::DaySeparator),
                   error);
}

std::optional<int> countMonth(RecordFile &db, int monthIndex, QString *error)
{
    const std::optional<int> last = lastIndexOfSubtree(db, monthIndex, error);
    if (!last)
        return std::nullopt;
    // Month item 40 with last index 52 holds 12.
    return *last - monthIndex;
}

std::optional<int> countYear(RecordFile &db, int yearIndex, QString *error)
{
    const std::optional<int> last = lastIndexOfSubtree(db, yearIndex, error);
    if (!last)
        return std::nullopt;
    const std::optional<int> months = counted(db, Condition::eq(ParentIndex, yearIndex), error);
    if (!months)
        return std::nullopt;
    // Year item 100, last index 130 and 3 month items leave 27.
    return *last - yearIndex - *months;
}
