/*
 * Holds the field list shared by all record databases and creates empty files from it. The three
 * create functions differ only in the flags they pass to RecordFile::create. Each uses an engine
 * of its own that lasts for the one call, so no database is left open for the caller.
 */
#include "RecordSchema.h"

namespace RecordSchema {

const QList<FieldSpec> &fields()
{
    // The order is the field numbering: ItemNumber at position 0 is field 1 and Picture at
    // position 24 is field 25, so an insertion renumbers everything behind it. The third value is
    // a size for Text fields and 0 for the other types.
    static const QList<FieldSpec> list = {
        {ItemNumber, FieldType::Integer, 0},
        {ItemIndex, FieldType::Integer, 0},
        {ParentIndex, FieldType::Integer, 0},
        {ImageIndex, FieldType::Integer, 0},
        {SelectedImageIndex, FieldType::Integer, 0},
        {Expanded, FieldType::Logical, 0},
        {CutItem, FieldType::Logical, 0},
        {TemporaryOperation, FieldType::Logical, 0},
        {CopyIndex, FieldType::Text, 20},
        {CopyParent, FieldType::Text, 20},
        {ItemName, FieldType::Text, 34}, // a day, "—" and a full-width name
        {PatientName, FieldType::Text, 30},
        {Sex, FieldType::Integer, 0},
        {AgeUnit, FieldType::Integer, 0},
        {Age, FieldType::Text, 20},
        {AddressKind, FieldType::Integer, 0},
        {Address, FieldType::Text, 40},
        {Department, FieldType::Text, 30},
        {Findings, FieldType::Memo, 0},
        {Conclusion, FieldType::Memo, 0},
        {Remarks, FieldType::Memo, 0},
        {ReferringDoctor, FieldType::Text, 30},
        {ExaminingDoctor, FieldType::Text, 30},
        {ExaminationTime, FieldType::DateTime, 0},
        {Picture, FieldType::ByteSet, 0},
    };
    return list;
}

bool createDatabase(const QString &path, QString *error)
{
    RecordFile engine;
    const bool ok = engine.create(path, fields());
    // The message is copied out before the engine goes out of scope; on success an old message in
    // `error` is cleared.
    if (error)
        *error = ok ? QString() : engine.lastError();
    return ok;
}

bool createScratchDatabase(const QString &path, QString *error)
{
    RecordFile engine;
    // The last argument turns off the flush to disk, and the one before it still allows an
    // existing file to be replaced.
    const bool ok = engine.create(path, fields(), true, false);
    if (error)
        *error = ok ? QString() : engine.lastError();
    return ok;
}

bool createNewDatabase(const QString &path, QString *error)
{
    RecordFile engine;
    // The false here is what keeps an existing file from being replaced.
    const bool ok = engine.create(path, fields(), false);
    if (error)
        *error = ok ? QString() : engine.lastError();
    return ok;
}

} // namespace RecordSchema
