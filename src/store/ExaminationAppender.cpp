#include "ExaminationAppender.h"

#include "GbkText.h"
#include "ItemRecord.h"
#include "ItemTexts.h"
#include "RecordCodes.h"
#include "RecordSchema.h"

using namespace RecordSchema;

namespace {

int itemNameWidth()
{
    for (const FieldSpec &f : fields()) {
        if (f.name == ItemName)
            return f.width;
    }
    return 0;
}

} // namespace

ExaminationAppender::ExaminationAppender(RecordFile &db) : m_db(db) {}

bool ExaminationAppender::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool ExaminationAppender::write(const QString &field, const QVariant &value)
{
    return m_db.write(field, value) || fail(m_db.lastError());
}

bool ExaminationAppender::start()
{
    m_started = false;
    m_yearIndex = -1;
    m_monthIndex = -1;
    m_yearText.clear();
    m_monthText.clear();
    const int count = m_db.recordCount();
    // readTreeEnd() sets nothing unless the end fits the tree's shape.
    if (count > 0 && !readTreeEnd(count) && !searchTreeEnd())
        return false;
    // One step of an index where the file has the search table's indexes
    // (SearchTable.h), otherwise a walk over every record.
    const QVariant highest = m_db.maximum(ItemNumber);
    if (!highest.isValid())
        return fail(m_db.lastError());
    m_nextItemNumber = highest.toInt() + 1;
    m_started = true;
    return true;
}

// In a sound tree (the only kind that is saved into: one that breaks the
// tree's rules opens for viewing only) the last record lies below the last
// year item and its last month item, and record n holds item n - 1: the
// last record and its ancestors are those items, three reads in all. False
// when what is read does not fit that shape; the caller then searches.
bool ExaminationAppender::readTreeEnd(int count)
{
    struct Item
    {
        int index;
        int parent;
        bool folder;
        QString text;
    };
    QList<Item> chain; // from the last record up to its year item
    int number = count;
    while (chain.size() < 3) {
        if (!m_db.goTo(number))
            return false;
        const Item item {ItemRecord::readInt(m_db, ItemIndex), ItemRecord::readInt(m_db, ParentIndex),
                         !TreeIcon::isExamination(ItemRecord::readInt(m_db, ImageIndex)), m_db.read(ItemName).toString()};
        if (item.index != number - 1 || item.parent >= item.index || item.parent < -1)
            return false;
        chain.prepend(item);
        if (item.parent == -1)
            break;
        number = item.parent + 1;
    }
    if (chain.first().parent != -1 || !chain.first().folder || (chain.size() > 1 && !chain[1].folder)
        || (chain.size() == 3 && chain[2].folder))
        return false;
    m_yearIndex = chain.first().index;
    m_yearText = chain.first().text;
    if (chain.size() > 1) {
        m_monthIndex = chain[1].index;
        m_monthText = chain[1].text;
    }
    return true;
}

// The same found by searching every record, whatever the tree's shape.
bool ExaminationAppender::searchTreeEnd()
{
    // maximum() makes the record holding the value current and, with
    // nothing qualifying, leaves the current record where it was: the
    // current record then shows whether a year (month) item was found.
    const QVariant year = m_db.maximum(ItemIndex, Condition::eq(ParentIndex, -1));
    if (!year.isValid())
        return fail(m_db.lastError());
    if (ItemRecord::readInt(m_db, ParentIndex) == -1) {
        m_yearIndex = year.toInt();
        m_yearText = m_db.read(ItemName).toString();
        const QVariant month = m_db.maximum(ItemIndex, Condition::eq(ParentIndex, m_yearIndex));
        if (!month.isValid())
            return fail(m_db.lastError());
        if (ItemRecord::readInt(m_db, ParentIndex) == m_yearIndex) {
            m_monthIndex = month.toInt();
            m_monthText = m_db.read(ItemName).toString();
        }
    }
    return true;
}

bool ExaminationAppender::append(const Examination &exam, QList<TreeItem> *created, const ItemWrittenCheck &check)
{
    if (!m_started)
        return fail(QStringLiteral("the end of the record tree has not been read"));
    if (!exam.time.isValid())
        return fail(QStringLiteral("the examination has no valid date"));
    const QDate date = exam.time.date();
    const QString yearText = ItemTexts::year(date);
    const QString monthText = ItemTexts::month(date);

    const bool sameYear = m_yearIndex >= 0 && m_yearText == yearText;
    const bool sameMonth = sameYear && m_monthIndex >= 0 && m_monthText == monthText;
    if (!sameYear) {
        TreeItem year;
        if (!appendFolder(-1, yearText, created, check, year))
            return false;
        m_yearIndex = year.index;
        m_yearText = yearText;
        m_monthIndex = -1;
        m_monthText.clear();
    }
    if (!sameMonth) {
        TreeItem month;
        if (!appendFolder(m_yearIndex, monthText, created, check, month))
            return false;
        m_monthIndex = month.index;
        m_monthText = monthText;
    }
    return appendExamination(exam, m_monthIndex, created, check);
}

// A blank record at the end carrying the item's number, index, parent, text
// and icons.
bool ExaminationAppender::addItemRecord(const TreeItem &item)
{
    if (!m_db.addBlank())
        return fail(m_db.lastError());
    if (!write(ItemNumber, m_nextItemNumber) || !write(ItemIndex, item.index) || !write(ParentIndex, item.parentIndex) ||
        !write(ItemName, item.text) || !write(ImageIndex, item.icon) || !write(SelectedImageIndex, item.selectedIcon))
        return false;
    ++m_nextItemNumber;
    return true;
}

bool ExaminationAppender::written(const TreeItem &item, QList<TreeItem> *created, const ItemWrittenCheck &check)
{
    if (created)
        created->append(item);
    if (check && !check(item))
        return fail(QStringLiteral("the save was interrupted after item %1").arg(item.index));
    return true;
}

bool ExaminationAppender::appendFolder(int parentIndex, const QString &text, QList<TreeItem> *created,
                                       const ItemWrittenCheck &check, TreeItem &item)
{
    item = {m_db.recordCount(), parentIndex, text, TreeIcon::ClosedFolder, TreeIcon::ClosedFolderSelected};
    // A folder's numbers are 0, not empty: the search reads them as text.
    return addItemRecord(item) && write(Sex, 0) && write(AgeUnit, 0) && write(AddressKind, 0) &&
           written(item, created, check);
}

bool ExaminationAppender::appendExamination(const Examination &exam, int parentIndex, QList<TreeItem> *created,
                                            const ItemWrittenCheck &check)
{
    const int sex = RecordCodes::sexCode(exam.sex);
    const bool male = sex == RecordCodes::Male;
    // The tree shows the text as the record keeps it, cut to the field width.
    const QString text = gbk::cutToBytes(ItemTexts::examination(exam.time.date(), exam.name), itemNameWidth());
    const TreeItem item = {m_db.recordCount(), parentIndex, text, male ? TreeIcon::Male : TreeIcon::Female,
                           male ? TreeIcon::MaleSelected : TreeIcon::FemaleSelected};
    if (!addItemRecord(item) || !write(Sex, sex))
        return false;
    if (!write(PatientName, gbk::removeSpaces(exam.name)) || !write(Age, gbk::removeSpaces(exam.age)) ||
        !write(AgeUnit, RecordCodes::ageUnitCode(exam.ageUnitCaption)))
        return false;
    if (const auto kind = RecordCodes::addressKindCode(exam.addressCaption); kind && !write(AddressKind, *kind))
        return false;
    if (!write(Address, gbk::removeSpaces(exam.address)) || !write(Findings, exam.findings) ||
        !write(Conclusion, exam.conclusion) || !write(Remarks, exam.remarks) || !write(ExaminationTime, exam.time) ||
        !write(ReferringDoctor, gbk::removeSpaces(exam.referringDoctor)) ||
        !write(ExaminingDoctor, gbk::removeSpaces(exam.examiningDoctor)) ||
        !write(Department, gbk::removeSpaces(exam.department)) || !write(Picture, exam.picture))
        return false;
    return written(item, created, check);
}
