#pragma once
// Total size of a folder, for the advice to clean up the picture folder.
#include <QString>

// Sum of the sizes of all regular files below `path`, recursively, hidden
// ones included. Symbolic links are not followed (neither to files nor to
// folders), so nothing outside the folder is counted. A missing folder is 0.
qint64 folderSizeBytes(const QString &path);
