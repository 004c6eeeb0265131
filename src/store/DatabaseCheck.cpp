#include "DatabaseCheck.h"

#include "SideTableSteps.h"

#include "ItemRecord.h"
#include "StoreLog.h"
#include "TreeInvariants.h"

QStringList checkDatabase(RecordFile &db)
{
    QString error;
    if (!ItemRecord::useMainDatabase(db, &error))
        return {error};
    QStringList found;
    if (!db.checkIntegrity(found))
        found = {db.lastError()};
    QStringList problems;
    // SQLite's findings may span lines under a heading naming the schema.
    for (const QString &finding : found) {
        for (const QString &line : finding.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QStringLiteral("*** in database")))
                problems.append(QStringLiteral("integrity: ") + line);
        }
    }
    // The tree is read even from a damaged file: its rules may name where.
    const QString tree = checkTreeInvariants(db);
    if (!tree.isEmpty())
        problems.append(QStringLiteral("tree: ") + tree);
    // Tables other libraries keep beside the records.
    problems += runSideTableChecks(db);
    if (!problems.isEmpty())
        qCWarning(lcStore).noquote() << db.currentPath() << "has" << problems.size() << "problems, the first:"
                                       << problems.first();
    return problems;
}
