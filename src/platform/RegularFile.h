#pragma once
// Reading a file a user can replace (settings, templates, logo, help file,
// pictures, databases) without ever blocking on it: a FIFO or a device in
// its place would hold the opening thread in open() or read() for good. The
// file is opened non-blocking, and only a regular file (after links) within
// the size limit is read.
#include <QByteArray>
#include <QString>

namespace regularfile {

enum class Problem { None, Missing, NotRegular, TooLarge, Unreadable };

struct Read
{
    Problem problem = Problem::None;
    QByteArray bytes; // the whole file when there is no problem
    QString error;    // English, for the log; empty when there is no problem
    bool ok() const { return problem == Problem::None; }
};

// The whole file at `path` when it is a regular file of at most `maxBytes`
// (no limit when negative).
Read readAll(const QString &path, qint64 maxBytes);

// The same check without reading: whether `path` may be opened as a file.
// Made on an open, non-blocking descriptor; `bytes` stays empty.
Read check(const QString &path, qint64 maxBytes = -1);

// The same check made without opening the file (stat), for a file this
// process may hold locks on: closing any descriptor of a file drops every
// POSIX lock the process holds on it (SQLite's among them).
Read checkUnopened(const QString &path);

} // namespace regularfile
