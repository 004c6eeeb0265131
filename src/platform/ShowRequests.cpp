#include "ShowRequests.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
const QByteArray kShowLine = QByteArrayLiteral("show\n");
}

ShowRequests::ShowRequests(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_path(socketPath(folder))
    , m_server(new QLocalServer(this))
{
    // Only this user's own starts may call the window forward.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ShowRequests::accept);
}

ShowRequests::~ShowRequests() = default;

QString ShowRequests::socketPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("uswkstn-%1").arg(::getuid()));
}

bool ShowRequests::listen()
{
    // We hold the lock, so a socket already there belongs to nobody.
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void ShowRequests::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The caller may already be gone: its line is still in the buffer.
        auto read = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == kShowLine)
                    emit showRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

bool ShowRequests::askToShow(const QString &folder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(folder));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowLine);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}
