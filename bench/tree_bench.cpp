// Expanding everything below a year of a large database: the batch the
// record tree writes for "*" (one transaction) against one transaction per
// item, as each expansion on its own writes. A plain timing program.
//
//   tree_bench [N]     N examinations, 100000 by default (made by uswkstn-gendb)
#include "GeneratedDatabase.h"
#include "ItemRecord.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordTree.h"
#include "TreeExpansion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The year of the first item and its months, as the tree's "*" collects them.
QList<int> firstYearFolders(RecordFile &db)
{
    QList<int> folders;
    const auto items = readRecordTree(db);
    if (!items)
        return folders;
    for (const TreeItem &item : *items) {
        if (item.parentIndex == -1 && item.index != 0)
            break;
        if (item.icon >= TreeIcon::ClosedFolder)
            folders.append(item.index);
    }
    return folders;
}

bool collapse(RecordFile &db, const QList<int> &folders)
{
    return setItemsExpanded(db, folders, false).ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    const int n = generated.examinations;
    const QString &path = generated.path;
    RecordFile db;
    if (!db.open(path, RecordSchema::MainAlias, true)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        return 1;
    }
    const QList<int> folders = firstYearFolders(db);
    std::printf("%d examinations; the first year has %lld folders\n", n, static_cast<long long>(folders.size()));

    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const bool batchOk = setItemsExpanded(db, folders, true).ok;
        const qint64 batch = timer.elapsed();
        collapse(db, folders);

        timer.restart();
        bool eachOk = true;
        for (int index : folders)
            eachOk = setItemExpanded(db, index, true).ok && eachOk;
        const qint64 each = timer.elapsed();
        collapse(db, folders);
        std::printf("round %d: one transaction %lld ms%s; one per folder %lld ms%s; ratio %.1f\n", round + 1,
                    static_cast<long long>(batch), batchOk ? "" : " (failed)", static_cast<long long>(each),
                    eachOk ? "" : " (failed)", batch > 0 ? double(each) / double(batch) : 0.0);
    }
    return 0;
}
