#pragma once
// The whole check of a main database: SQLite's integrity check of the file,
// then the rules of the record tree (TreeInvariants.h). Reads only.
#include "RecordFile.h"

#include <QStringList>

// The problems found in "超声库" of `db`, one line each; empty when the file
// is sound. A check that cannot run is itself reported as a problem.
QStringList checkDatabase(RecordFile &db);
