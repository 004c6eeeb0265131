#pragma once
// Bringing an older main database up to the current record schema: the old
// field names "科别" and "住址" become "送检科室" and "地址", and a database
// without "地址标识" is rebuilt with it.
#include <QString>

class RecordFile;

namespace login {

// Whether the database open as "超声库" needs the upgrade.
bool needsUpgrade(RecordFile &db);

// Upgrades "超声库", open from `path`, using the sort database at `sortPath`
// as the working file; afterwards "超声库" is open again (not exclusively)
// and current. Each step is atomic and the whole is repeatable: the renames
// are one transaction, and the rebuilt file replaces the old one in one
// step, so an interruption leaves either the old file or the new one.
bool upgradeDatabase(RecordFile &db, const QString &path, const QString &sortPath, QString *error = nullptr);

// Text fields of "超声库" narrower than the record schema's are widened in
// place (one small write, no record touched): a file made when "项目名称"
// held 30 bytes cut the last characters of a full-width name from its tree
// item. False with `error` set when a field could not be widened.
bool widenFields(RecordFile &db, QString *error = nullptr);

} // namespace login
