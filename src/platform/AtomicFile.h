#pragma once
// Replacing a file so that a crash, a full disk or any write error leaves the
// old file byte for byte.
//
// The new bytes go to a temporary file in the target's folder, named
// "<name>.XXXXXX.part"; it is renamed over the target only after every byte
// was written (a short write is a failure), flushed and synced to disk and
// closed without error. On failure the temporary file is removed and the
// target is untouched. The rename replaces whatever entry has the target's
// name: a symbolic link there is replaced by the file, never written
// through. A replaced regular file's permission bits are kept; a new file
// gets 0666 less the umask.
#include <QByteArray>
#include <QString>

namespace atomicfile {

struct Result
{
    bool ok = false;
    int error = 0;  // errno of the failed step, 0 when none
    QString detail; // English, for the log: step, path and system reason

    explicit operator bool() const { return ok; }
    // The disk (or the process's file-size limit, or a quota) is full.
    bool diskFull() const;
};

// Writes `bytes` as the whole content of `path`.
Result replaceFile(const QString &path, const QByteArray &bytes);

// For a writer that makes its file itself: a new, empty temporary file
// beside `target` (closed; named as above), or an empty string with
// `result` telling why.
QString makeTemporaryBeside(const QString &target, Result *result);

// Puts the finished temporary file `temp` in place of `target`: syncs it to
// disk, gives it the old target's permission bits (0666 less the umask for
// a new one) and renames it. On failure `temp` is removed.
Result commitTemporary(const QString &temp, const QString &target);

// True for a name this module gives its temporary files for `fileName`
// ("<fileName>.XXXXXX.part" with six letters or digits).
bool isTemporaryNameOf(const QString &candidate, const QString &fileName);

} // namespace atomicfile
