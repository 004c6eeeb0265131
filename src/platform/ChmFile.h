#pragma once
// Reading one object (page, picture, contents file) out of a compiled HTML
// help file (the ITSF container), through chmlib.
//
// Failure contract: a file that is missing, unreadable or not a help file,
// and an object that is not in it, give false with the reason in `error`;
// nothing is ever written. Each call opens the file afresh, so a file that
// is replaced between two calls is read as it is now.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace chm {

// The bytes of the object at `objectPath` ("/参考值.htm", UTF-8 inside the
// file) in the help file at `filePath`.
bool readObject(const QString &filePath, const QString &objectPath, QByteArray *bytes, QString *error);

// The paths of the ordinary objects (files, not the container's own
// "::" and "/#" bookkeeping) of the help file; empty when it cannot be read.
QStringList objectPaths(const QString &filePath, QString *error = nullptr);

} // namespace chm
