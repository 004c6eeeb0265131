#pragma once
// One of the project's command-line tools run as a process, as a user runs it.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

struct ToolRun
{
    int exitCode = -1; // -1 when it did not end normally within two minutes
    QString out;
    QString err;
};

// `prepare` may set the child up before it starts (a lowered limit, say).
inline ToolRun runTool(const QString &program, const QStringList &args,
                       const std::function<void(QProcess &)> &prepare = {})
{
    QProcess process;
    if (prepare)
        prepare(process);
    process.start(program, args);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
