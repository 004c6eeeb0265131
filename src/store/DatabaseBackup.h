#pragma once
// An online copy of an open database through SQLite's backup API into a new
// file. The copy is built under a temporary name beside the target, checked
// (it opens and holds as many records as the source) and only then given the
// target's name; an existing file there is never replaced, and on failure
// nothing is left behind.
#include "RecordFile.h"

#include <QString>

struct BackupResult
{
    bool ok = false;
    bool targetExists = false; // failed because a file has the target's name
    QString error;
};

// Copies the current database of `db` (no transaction open) to `targetPath`.
BackupResult backupDatabase(RecordFile &db, const QString &targetPath);
