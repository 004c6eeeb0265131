/*
 * Reads compiled help files through chmlib. Both public functions get their handle from the local
 * open(), which turns away anything but a regular file, and the handle closes itself on every
 * return. readObject() resolves the path to a unit, checks the claimed length and only then
 * fetches the bytes; objectPaths() gathers names through a callback.
 */
#include "ChmFile.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <chm_lib.h>

#include <memory>

namespace chm {

namespace {

struct Closer {
    // unique_ptr calls this only for a non-null handle, so a failed chm_open() needs no extra
    // care.
    void operator()(chmFile *file) const { chm_close(file); }
};
using Handle = std::unique_ptr<chmFile, Closer>;

Handle open(const QString &filePath, QString *error)
{
    // chmlib opens by name and would block on a pipe: a regular file only.
    const regularfile::Read found = regularfile::check(filePath);
    if (!found.ok()) {
        if (error)
            *error = found.problem == regularfile::Problem::Missing ? QStringLiteral("no such file") : found.error;
        return nullptr;
    }
    Handle file(chm_open(QFile::encodeName(filePath).constData()));
    if (!file && error)
        *error = QStringLiteral("not a readable compiled help file");
    return file;
}

} // namespace

bool readObject(const QString &filePath, const QString &objectPath, QByteArray *bytes, QString *error)
{
    Handle file = open(filePath, error);
    if (!file)
        return false;
    chmUnitInfo unit{};
    if (chm_resolve_object(file.get(), objectPath.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS) {
        if (error)
            *error = QStringLiteral("no object %1 in the file").arg(objectPath);
        return false;
    }
    // A damaged directory may claim any length; nothing in a help file is near this.
    constexpr LONGUINT64 kLargest = 64 * 1024 * 1024;
    // Tested before the buffer is allocated: a claim of 67108864 bytes passes, one byte more is
    // refused.
    if (unit.length > kLargest) {
        if (error)
            *error = QStringLiteral("object %1 claims %2 bytes").arg(objectPath).arg(unit.length);
        return false;
    }
    QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
    // An empty object skips the library call and succeeds with no bytes.
    const LONGINT64 got = unit.length == 0
        ? 0
        : chm_retrieve_object(file.get(), &unit, reinterpret_cast<unsigned char *>(data.data()), 0,
                              LONGINT64(unit.length));
    // A short read counts as failure. The caller's buffer is assigned only after this test, so it
    // keeps its old content on each failure.
    if (got != LONGINT64(unit.length)) {
        if (error)
            *error = QStringLiteral("object %1 read short (%2 of %3 bytes)").arg(objectPath).arg(got).arg(unit.length);
        return false;
    }
    *bytes = std::move(data);
    return true;
}

QStringList objectPaths(const QString &filePath, QString *error)
{
    QStringList paths;
    Handle file = open(filePath, error);
    if (!file)
        return paths;
    // The callback captures nothing, as a C function pointer requires; the list reaches it through
    // the context argument.
    chm_enumerate(
        file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile *, chmUnitInfo *unit, void *context) {
            static_cast<QStringList *>(context)->append(QString::fromUtf8(unit->path));
            return CHM_ENUMERATOR_CONTINUE;
        },
        &paths);
    return paths;
}

} // namespace chm
