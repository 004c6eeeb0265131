#pragma once
#include <functional>
// The layout of a record database file and the file handling around it.
//
// Table "_fields" (id, name, type, width, position) lists the fields and,
// together with the application id in the header, marks a file as one of
// ours. Table "_records" holds one row per record: a stable rowid "_rid", the
// dense 1-based record number "_recno" (rewritten only by pack), the deletion
// mark "_deleted", then every field that is not a byte set. Each byte set
// field has its own side table "_bytes_<field id>" (rid, data), so walking the
// text fields never reads picture bytes. Records are only ever appended and
// pack keeps their order, so "_rid" rises with "_recno" and a walk in rowid
// order is a walk in record order. Text is stored as UTF-16.
#include "RecordFile.h"

#include <QHash>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <vector>

namespace recordstore {

// The fields of one database file with their ids in "_fields".
struct FieldTable
{
    QList<FieldSpec> fields;
    std::vector<qint64> ids;
    QHash<QString, int> byName;

    int indexOf(const QString &name) const { return byName.value(name, -1); }
    qint64 idAt(int index) const { return ids[static_cast<size_t>(index)]; }
    void reindex();
};

// Name of the side table of a byte set field, quoted.
QString bytesTable(qint64 fieldId);

// Checks the header of the connection's main file before SQLite reads it
// through its pager, so that a file of another kind is turned away untouched.
// Empty when it is one of ours, else the reason.
QString checkHeader(sqlite3 *db, const QString &path);

// Writes the tables of an empty database with `fields` into a new, empty file.
bool createSchema(sqlite3 *db, const QList<FieldSpec> &fields);

// Reads the field list and checks that the record table matches it.
bool readFieldTable(sqlite3 *db, FieldTable &table, QString &why);

// A new empty file beside `target`, for building a file that then replaces
// the target in one rename. Empty on failure.
QString siblingTempFile(const QString &target);
bool replaceFile(const QString &from, const QString &to);
// Gives `from` the name `to` only when no file has that name (an atomic,
// exclusive creation of `to`); false, and nothing changed, otherwise.
bool renameNoReplace(const QString &from, const QString &to);
void removeWithJournal(const QString &path);

// Removes what an interrupted build left in `folder`: files named as
// siblingTempFile names them ("<target>.XXXXXX.part") and their SQLite
// journals ("…part-journal"), for the target names `ours` accepts. Nothing of
// any other name is touched. Returns the names removed.
QStringList removeLeftoverTemps(const QString &folder, const std::function<bool(const QString &target)> &ours);

} // namespace recordstore
