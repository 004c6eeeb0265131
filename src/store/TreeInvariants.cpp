/*
 * Walks the tree items once in stored order and reports the first broken rule as text, an empty
 * string meaning none. Both walks carry just the latest year and month, since in pre-order a child
 * can hang only from those. The database walk moves the cursor record by record and also checks
 * numbering, texts, icon pairs and dates. The in-memory walk feeds a TreeItemCheck and looks at
 * positions, parents and icon ranges alone.
 */
#include "TreeInvariants.h"

#include "ItemRecord.h"
#include "ItemTexts.h"
#include "RecordCodes.h"
#include "RecordSchema.h"
#include "TreeItem.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

using namespace RecordSchema;

namespace {

struct OpenItem
{
    int index = -1;
    QString text;
};

// Both icons must come from the same state, closed or open, as a folder may be stored expanded.
// Icons 4/5 and 6/7 pass, 4/7 does not.
bool isFolderIconPair(const TreeItem &item)
{
    return (item.icon == TreeIcon::ClosedFolder && item.selectedIcon == TreeIcon::ClosedFolderSelected) ||
           (item.icon == TreeIcon::OpenFolder && item.selectedIcon == TreeIcon::OpenFolderSelected);
}

// Reads sex and time from the current record, so the cursor must still stand on the record `item`
// was read from.
QString checkExamination(RecordFile &db, const TreeItem &item, const OpenItem &year, const OpenItem &month)
{
    // A day from 1 to 31 without a leading zero, then the dash: "5—" matches, "05—" and "32—" do
    // not.
    static const QRegularExpression dayText(u"^([1-9]|[12][0-9]|3[01])—"_s);
    if (!dayText.match(item.text).hasMatch())
        return QStringLiteral("\"%1\" is no examination text").arg(item.text);
    const int sex = ItemRecord::readInt(db, Sex);
    const bool male = item.icon == TreeIcon::Male && item.selectedIcon == TreeIcon::MaleSelected;
    const bool female = item.icon == TreeIcon::Female && item.selectedIcon == TreeIcon::FemaleSelected;
    if (!(male && sex == RecordCodes::Male) && !(female && sex == RecordCodes::Female))
        return QStringLiteral("icons %1/%2 do not fit sex %3").arg(item.icon).arg(item.selectedIcon).arg(sex);
    const QDate date = db.read(ExaminationTime).toDateTime().date();
    if (!date.isValid())
        return QStringLiteral("the examination has no date");
    // The expected texts are built from the stored date, so a day its month lacks, such as 31
    // under 2月, fails here although the pattern let it through.
    if (ItemTexts::year(date) != year.text || ItemTexts::month(date) != month.text ||
        ItemTexts::dayOf(item.text) != QString::number(date.day()))
        return QStringLiteral("\"%1\" under %2%3 does not fit the date %4")
            .arg(item.text, year.text, month.text, date.toString(Qt::ISODate));
    return {};
}

// The parent index decides which kind of item is expected. `year` and `month` change only once an
// item has passed, ready for the records after it.
QString checkRecord(RecordFile &db, const TreeItem &item, int number, OpenItem &year, OpenItem &month)
{
    static const QRegularExpression yearText(u"^[0-9]{4}年$"_s);
    static const QRegularExpression monthText(u"^([1-9]|1[0-2])月$"_s);
    if (item.index != number - 1)
        return QStringLiteral("item index %1").arg(item.index);
    if (item.parentIndex == -1) {
        if (!yearText.match(item.text).hasMatch() || !isFolderIconPair(item))
            return QStringLiteral("\"%1\" with icons %2/%3 is no year item").arg(item.text).arg(item.icon).arg(item.selectedIcon);
        year = {item.index, item.text};
        // A new year closes the month before it. With a year at 0, its month at 1 and a new year
        // at 3, an examination at 4 with parent 1 is refused.
        month = {};
        return {};
    }
    if (year.index >= 0 && item.parentIndex == year.index) {
        if (!monthText.match(item.text).hasMatch() || !isFolderIconPair(item))
            return QStringLiteral("\"%1\" with icons %2/%3 is no month item").arg(item.text).arg(item.icon).arg(item.selectedIcon);
        month = {item.index, item.text};
        return {};
    }
    if (month.index >= 0 && item.parentIndex == month.index)
        return checkExamination(db, item, year, month);
    return QStringLiteral("parent index %1 is not the last year or month item before it").arg(item.parentIndex);
}

} // namespace

QString TreeItemCheck::add(const TreeItem &item)
{
    // The position advances even when the item fails, and messages quote it rather than the item's
    // own index, which may be the wrong value.
    const qsizetype i = m_next++;
    const bool folder = item.icon >= TreeIcon::ClosedFolder && item.icon <= TreeIcon::OpenFolderSelected;
    const bool person = item.icon >= 0 && item.icon < TreeIcon::ClosedFolder;
    auto broken = [&](const char *what) {
        return QStringLiteral("item %1 (\"%2\"): %3").arg(i).arg(item.text, QString::fromUtf8(what));
    };
    if (item.index != i)
        return broken("item index out of order");
    if (!folder && !person)
        return broken("unknown icon");
    if (item.parentIndex == -1) {
        if (!folder)
            return broken("an examination without a month");
        m_year = int(i);
        m_month = -1;
    } else if (folder) {
        // Before the first year `m_year` is -1, which no parent index reaching this branch equals,
        // so a leading month is refused.
        if (item.parentIndex != m_year)
            return broken("a month outside its year");
        m_month = int(i);
    } else if (item.parentIndex != m_month || m_month < 0) {
        return broken("an examination outside its month");
    }
    return {};
}

QString checkTreeItems(const QList<TreeItem> &items)
{
    TreeItemCheck check;
    for (const TreeItem &item : items) {
        if (QString problem = check.add(item); !problem.isEmpty())
            return problem;
    }
    return {};
}

QString checkTreeInvariants(RecordFile &db)
{
    QString error;
    if (!ItemRecord::useMainDatabase(db, &error))
        return error;
    const int total = db.recordCount();
    if (total == 0)
        return {};
    if (!db.first())
        return db.lastError();
    OpenItem year;
    OpenItem month;
    // Starting at 0 makes the first item number at least 1; later ones must rise strictly, so a
    // duplicate fails while a gap passes.
    qlonglong lastNumber = 0;
    for (int number = 1;; ++number) {
        if (db.recordNumber() != number)
            return QStringLiteral("record %1 is numbered %2").arg(number).arg(db.recordNumber());
        const TreeItem item = ItemRecord::readTreeItem(db);
        const qlonglong itemNumber = db.read(ItemNumber).toLongLong();
        QString problem = itemNumber > lastNumber
                              ? checkRecord(db, item, number, year, month)
                              : QStringLiteral("item number %1 after %2").arg(itemNumber).arg(lastNumber);
        if (!problem.isEmpty())
            return QStringLiteral("record %1: %2").arg(number).arg(problem);
        lastNumber = itemNumber;
        // The walk ends when no next record is reached, and the count must agree: stopping at
        // record 3 of 5 is reported.
        if (!db.next())
            return number == total ? QString() : QStringLiteral("record %1 is the last of %2").arg(number).arg(total);
    }
}
