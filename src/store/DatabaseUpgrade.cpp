/*
 * Compares the open main database with the record schema and changes it where it lags behind.
 * upgradeDatabase() first renames old fields in place and then, if the address kind field is still
 * missing, fills a fresh file and copies it over the main one. widenFields() works separately from
 * that and only stretches text fields.
 */
#include "DatabaseUpgrade.h"

#include "RecordFile.h"
#include "RecordSchema.h"

namespace login {
namespace {

bool fail(RecordFile &db, QString *error)
{
    if (error)
        *error = db.lastError();
    return false;
}

} // namespace

// False also comes back when the main database cannot be made current, so it does not prove that
// the schema is up to date.
bool needsUpgrade(RecordFile &db)
{
    if (!db.setCurrent(RecordSchema::MainAlias))
        return false;
    return db.fieldExists(RecordSchema::OldDepartment) || db.fieldExists(RecordSchema::OldAddress)
        || !db.fieldExists(RecordSchema::AddressKind);
}

bool upgradeDatabase(RecordFile &db, const QString &path, const QString &sortPath, QString *error)
{
    if (!db.setCurrent(RecordSchema::MainAlias) || !db.begin())
        return fail(db, error);
    const bool renamed = (!db.fieldExists(RecordSchema::OldDepartment)
                          || db.renameField(RecordSchema::OldDepartment, RecordSchema::Department))
        && (!db.fieldExists(RecordSchema::OldAddress) || db.renameField(RecordSchema::OldAddress, RecordSchema::Address));
    if (!renamed) {
        // Taken before rollback(), which may leave an error text of its own.
        const QString why = db.lastError();
        db.rollback();
        if (error)
            *error = why;
        return false;
    }
    if (!db.commit())
        return fail(db, error);
    // The renames are already committed here; if the rebuild fails, the next call finds the old
    // names gone and skips them.
    if (db.fieldExists(RecordSchema::AddressKind))
        return true;

    // Rebuilt in the sort database, which then replaces the main file whole.
    QString createError;
    if (!RecordSchema::createDatabase(sortPath, &createError)) {
        if (error)
            *error = createError;
        return false;
    }
    if (!db.open(sortPath) || !db.appendFrom(RecordSchema::MainAlias))
        return fail(db, error);
    db.close(RecordSchema::MainAlias);
    const bool copied = db.setCurrent(sortPath) && db.copyTo(path);
    const QString copyError = db.lastError();
    db.close(sortPath);
    // Reopened even after a failed copy, so that the main alias is not left closed.
    const bool reopened = db.open(path, RecordSchema::MainAlias, false);
    if (!copied || !reopened) {
        if (error)
            *error = copied ? db.lastError() : copyError;
        return false;
    }
    return true;
}

bool widenFields(RecordFile &db, QString *error)
{
    if (!db.setCurrent(RecordSchema::MainAlias))
        return false;
    for (const FieldSpec &file : db.fields()) {
        for (const FieldSpec &wanted : RecordSchema::fields()) {
            // A field wider than the schema's keeps its width.
            if (wanted.name == file.name && wanted.type == FieldType::Text && file.type == FieldType::Text
                && file.width < wanted.width && !db.widenField(file.name, wanted.width)) {
                if (error)
                    *error = db.lastError();
                return false;
            }
        }
    }
    return true;
}

} // namespace login
