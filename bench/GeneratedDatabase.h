#pragma once
// A database of n examinations made by uswkstn-gendb, for the benchmarks that
// need a large one.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

inline bool generateDatabase(int n, const QString &path)
{
    QProcess gendb;
    gendb.start(QStringLiteral(USWKSTN_GENDB), {QString::number(n), path});
    if (gendb.waitForFinished(-1) && gendb.exitStatus() == QProcess::NormalExit && gendb.exitCode() == 0)
        return true;
    std::fprintf(stderr, "uswkstn-gendb failed\n");
    return false;
}
