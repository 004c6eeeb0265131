/*
 * Moves to a record, by tree index or to the last one, and copies its fields into a plain value
 * for the record view. Both entry points select the main database first and then share one reader,
 * which works on whatever record is current. Failure to reach a record gives an empty optional.
 */
#include "ShownRecord.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "TreeItem.h"

using namespace RecordSchema;

namespace {

// The caller must have positioned the database on the wanted record.
ShownRecord readCurrent(RecordFile &db)
{
    ShownRecord shown;
    shown.recordNumber = db.recordNumber();
    shown.itemName = db.read(ItemName).toString();
    shown.isExamination = TreeIcon::isExamination(ItemRecord::readInt(db, ImageIndex));
    // For a folder item the remaining members keep their defaults, which spares reading the long
    // texts and the picture.
    if (!shown.isExamination)
        return shown;
    shown.name = db.read(PatientName).toString();
    shown.sex = ItemRecord::readInt(db, Sex);
    shown.age = db.read(Age).toString();
    shown.ageUnit = ItemRecord::readInt(db, AgeUnit);
    shown.addressKind = ItemRecord::readInt(db, AddressKind);
    shown.address = db.read(Address).toString();
    shown.department = db.read(Department).toString();
    shown.findings = db.read(Findings).toString();
    shown.conclusion = db.read(Conclusion).toString();
    shown.remarks = db.read(Remarks).toString();
    shown.time = db.read(ExaminationTime).toDateTime();
    shown.referringDoctor = db.read(ReferringDoctor).toString();
    shown.examiningDoctor = db.read(ExaminingDoctor).toString();
    shown.picture = db.read(Picture).toByteArray();
    return shown;
}

} // namespace

std::optional<ShownRecord> readShownRecord(RecordFile &db, int itemIndex, QString *error)
{
    // The short circuit matters: the item is looked up only once the main database is selected,
    // and the first step to fail supplies the error.
    if (!ItemRecord::useMainDatabase(db, error) || !ItemRecord::goToItem(db, itemIndex, error))
        return std::nullopt;
    return readCurrent(db);
}

std::optional<ShownRecord> readLastShownRecord(RecordFile &db, QString *error)
{
    if (!ItemRecord::useMainDatabase(db, error))
        return std::nullopt;
    if (!db.last()) {
        ItemRecord::fail(error, QStringLiteral("the database holds no record"));
        return std::nullopt;
    }
    return readCurrent(db);
}
