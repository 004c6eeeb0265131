#include "ExclusiveOpen.h"

#include "RecordFileFormat.h"
#include "StoreLog.h"
#include "SqliteSupport.h"

#include <QFileInfo>

using namespace recordstore;

namespace {

// Whether a read of `path` is refused because another connection holds a
// lock on it. Only a file that passes the header check is read through
// SQLite, as the engine does; the read-only connection changes nothing.
bool heldByAnother(const QString &path)
{
    Connection probe = openConnection(path, SQLITE_OPEN_READONLY);
    if (!probe || !checkHeader(probe.get(), path).isEmpty())
        return false;
    if (exec(probe.get(), QStringLiteral("SELECT count(*) FROM sqlite_schema")))
        return false;
    return (sqlite3_extended_errcode(probe.get()) & 0xff) == SQLITE_BUSY;
}

} // namespace

ExclusiveOpen openExclusively(RecordFile &db, const QString &path, const QString &alias)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {OpenProblem::Missing, QStringLiteral("%1 does not exist").arg(path)};
    if (!info.isFile())
        return {OpenProblem::Missing, QStringLiteral("%1 is not a file").arg(path)};
    if (db.open(path, alias, true))
        return {};
    const QString why = db.lastError();
    qCWarning(lcStore).noquote() << "cannot open" << path << "exclusively:" << why;
    if (heldByAnother(path))
        return {OpenProblem::InUse, QStringLiteral("%1 is in use by another program").arg(path)};
    return {OpenProblem::Unusable, why};
}
