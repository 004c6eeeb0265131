#pragma once
// Opening a database for the maintenance tools: exclusively, so that nothing
// else writes it meanwhile, and, when that fails, telling a missing file, a
// file another program holds open (the workstation keeps its database locked
// exclusively) and a file that is no usable record database apart. Opening
// writes nothing into the file.
#include "RecordFile.h"

#include <QString>

enum class OpenProblem {
    None,
    Missing,  // no such file, or not a regular file
    InUse,    // another connection holds a lock on it
    Unusable, // not one of ours, damaged, or unreadable
};

struct ExclusiveOpen
{
    OpenProblem problem = OpenProblem::None;
    QString error;

    bool ok() const { return problem == OpenProblem::None; }
};

// Opens `path` under `alias` in `db` with the exclusive lock and makes it
// current.
ExclusiveOpen openExclusively(RecordFile &db, const QString &path, const QString &alias);
