#pragma once
// Rebuilding a sound main database from the examinations a damaged one still
// yields. Every record is read on its own, so one that cannot be read costs
// only itself; year and month items, records marked deleted and records that
// are no readable examination (no examination icon, no date, a failed read)
// are skipped. The examinations are appended in the order of their time
// through the appender the save uses, so the years, months, item numbers and
// record order are all made anew. The new file is built under a temporary
// name beside the target, must pass the tree check, and only then gets the
// target's name; an existing file is never replaced, and on failure nothing
// is left behind. The source is only read.
#include "RecordFile.h"

#include <QString>

struct RepairResult
{
    bool ok = false;
    bool targetExists = false; // failed because a file has the target's name
    QString error;
    int kept = 0;        // examinations in the new file
    int folders = 0;     // year and month items skipped
    int deleted = 0;     // records marked deleted, skipped
    int unreadable = 0;  // records skipped as unreadable

    int skipped() const { return folders + deleted + unreadable; }
};

// Rebuilds the current database of `source` into a new file at `targetPath`.
RepairResult repairDatabase(RecordFile &source, const QString &targetPath);
