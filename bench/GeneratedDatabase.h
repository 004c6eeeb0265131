#pragma once
// A database of N examinations made by uswkstn-gendb in a temporary folder,
// for the benchmarks that need a large one; N from the first argument,
// 100000 when there is none. When USW_BENCH_DB names a file made so before
// (of the same N), it is copied instead of made again.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

struct GeneratedDatabase
{
    GeneratedDatabase(int argc, char **argv)
        : examinations(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000)
        , path(dir.filePath(QStringLiteral("bench.edb")))
    {
        const QString made_before = qEnvironmentVariable("USW_BENCH_DB");
        if (!made_before.isEmpty() && QFile::exists(made_before)) {
            made = QFile::copy(made_before, path);
            if (!made)
                std::fprintf(stderr, "cannot copy %s\n", qPrintable(made_before));
            return;
        }
        QProcess gendb;
        gendb.start(QStringLiteral(USWKSTN_GENDB), {QString::number(examinations), path});
        made = gendb.waitForFinished(-1) && gendb.exitStatus() == QProcess::NormalExit && gendb.exitCode() == 0;
        if (!made)
            std::fprintf(stderr, "uswkstn-gendb failed\n");
    }

    QTemporaryDir dir;
    int examinations;
    QString path;
    bool made = false;
};
