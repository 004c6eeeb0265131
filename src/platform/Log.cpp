/*
 * Sends each Qt message to a size-capped file and then on to the handler that was in place before.
 * install() opens the file and, on its first call, hooks handle() into Qt. From then on handle()
 * runs on whichever thread logs, so writing and rotating happen under the mutex of one
 * process-wide Sink.
 */
#include "Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cstdio>

namespace uslog {

namespace {

struct Sink {
    QMutex mutex;
    QFile file;
    qint64 limit = kDefaultLimitBytes;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

Sink &sink()
{
    static Sink s;
    return s;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

// Called with the mutex held.
void rotateIfFull(Sink &s, qint64 adding)
{
    // With the default limit of 1048576 and a file of 1048500 bytes, a line of 76 bytes still fits
    // and one of 77 rotates first.
    if (s.file.size() + adding <= s.limit)
        return;
    const QString path = s.file.fileName();
    s.file.close();
    // QFile::rename() does not overwrite, so an older ".1" has to go first or the rename would
    // fail.
    QFile::remove(path + QStringLiteral(".1"));
    QFile::rename(path, path + QStringLiteral(".1"));
    s.file.setFileName(path);
    s.file.open(QIODevice::Append | QIODevice::WriteOnly);
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Sink &s = sink();
    const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' '
                            + levelName(type) + ' ' + (context.category ? context.category : "default") + ": "
                            + message.toUtf8() + '\n';
    {
        QMutexLocker lock(&s.mutex);
        if (s.file.isOpen()) {
            rotateIfFull(s, line.size());
            s.file.write(line);
            // Qt aborts once a fatal message is handled, so the line must have left QFile's buffer
            // by then.
            s.file.flush();
        }
    }
    if (s.previous)
        s.previous(type, context, message);
    else
        std::fputs(line.constData(), stderr);
}

} // namespace

QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/uswkstn.log");
}

bool install(const QString &path, qint64 limitBytes)
{
    Sink &s = sink();
    {
        QMutexLocker lock(&s.mutex);
        s.file.close();
        s.limit = limitBytes;
        QDir().mkpath(QFileInfo(path).absolutePath());
        s.file.setFileName(path);
        s.file.open(QIODevice::Append | QIODevice::WriteOnly);
        // Hooking in a second time would return handle() itself as the previous handler, and it
        // would then call itself without end.
        if (!s.installed) {
            s.installed = true;
            s.previous = qInstallMessageHandler(handle);
        }
    }
    if (!s.file.isOpen()) {
        // Logged after the lock is released: handle() takes the same non-recursive mutex.
        qWarning("log file %s cannot be opened; messages go to standard error only", qPrintable(path));
        return false;
    }
    return true;
}

QString currentPath()
{
    Sink &s = sink();
    QMutexLocker lock(&s.mutex);
    return s.installed ? s.file.fileName() : QString();
}

} // namespace uslog
