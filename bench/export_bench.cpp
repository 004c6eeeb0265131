// The spreadsheet export of every examination of a large database: the
// export as the window runs it (slices of records read on the calling
// thread, the workbook written on a thread of its own) against a plain
// sqlite3 read of the same fields of the same records, in the same run.
// A plain timing program.
//
//   export_bench [N]     N examinations, 100000 by default (made by uswkstn-gendb)
#include "ExaminationExport.h"
#include "ExaminationExportJob.h"
#include "GeneratedDatabase.h"
#include "RecordFile.h"
#include "RecordSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// Every examination's export fields, by hand: the floor under any export.
qint64 plainScan(const QString &path, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString columns;
    for (const QString &field : ExaminationExport::fields())
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + u'"' + field + u'"';
    const QString sql = QStringLiteral("SELECT %1 FROM _records WHERE \"%2\" >= '0001' AND \"%3\" < 4 ORDER BY _rid")
                            .arg(columns, RecordSchema::ExaminationTime, RecordSchema::ImageIndex);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            sqlite3_column_text16(stmt, c); // the text as the engine reads it
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    const QString &path = generated.path;
    const QTemporaryDir &dir = generated.dir;
    for (int round = 1; round <= 3; ++round) {
        int plainRows = 0;
        const qint64 plain = plainScan(path, plainRows);

        RecordFile db;
        if (!db.open(path, RecordSchema::MainAlias, true)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            return 1;
        }
        const QString out = dir.filePath(QStringLiteral("export%1.xlsx").arg(round));
        ExaminationExportJob job({QDate(1, 1, 1), QDate(9999, 12, 31), std::nullopt, {}}, out);
        QElapsedTimer timer;
        timer.start();
        qint64 longestStep = 0;
        qint64 readDone = 0;
        auto state = ExaminationExportJob::State::Reading;
        while (state == ExaminationExportJob::State::Reading || state == ExaminationExportJob::State::Writing) {
            const qint64 before = timer.nsecsElapsed();
            state = job.step(db, 2000); // the window's slice
            longestStep = std::max(longestStep, timer.nsecsElapsed() - before);
            if (state == ExaminationExportJob::State::Reading)
                readDone = timer.elapsed();
            else
                QThread::msleep(1);
        }
        const qint64 total = timer.elapsed();
        if (state != ExaminationExportJob::State::Done) {
            std::fprintf(stderr, "export failed: %s\n", qPrintable(job.error()));
            return 1;
        }
        std::printf("round %d: %d examinations exported in %lld ms (goal under 5000; records read by %lld ms), "
                    "%.1f MB; longest step on the calling thread %.1f ms; plain sqlite3 scan of the same fields "
                    "%lld ms (%d rows); ratio %.1f\n",
                    round, job.rowsRead(), static_cast<long long>(total), static_cast<long long>(readDone),
                    QFileInfo(out).size() / 1e6, longestStep / 1e6, static_cast<long long>(plain), plainRows,
                    plain > 0 ? double(total) / double(plain) : 0.0);
    }
    return 0;
}
