#include "ShowRequests.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain Unix-domain socket: Qt's local socket classes would bring Qt
// Network and its libraries (Kerberos, proxies) into every start for one line.

namespace {

const QByteArray kShowLine = QByteArrayLiteral("show\n");
// A caller writes one short line; anything longer is not one of ours.
constexpr qsizetype kMostBytes = 256;

bool socketAddress(const QString &path, sockaddr_un *address)
{
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// Waits for `events` on `fd` until `deadline`; false on timeout or error.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, int(left.count()));
        if (ready > 0)
            return (entry.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

// One accepted caller: its bytes until it hangs up.
class ShowRequests::Caller : public QObject
{
public:
    Caller(int fd, ShowRequests *owner)
        : QObject(owner), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, owner] { read(owner); });
    }
    ~Caller() override { ::close(m_fd); }

    // The caller may already be gone: its line is still in the buffer.
    void read(ShowRequests *owner)
    {
        char buffer[128];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got > 0) {
                m_bytes.append(buffer, got);
                qsizetype end;
                while ((end = m_bytes.indexOf('\n')) >= 0) {
                    if (m_bytes.left(end + 1) == kShowLine)
                        emit owner->showRequested();
                    m_bytes.remove(0, end + 1);
                }
                if (m_bytes.size() > kMostBytes)
                    break;
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            break; // hung up, or an error
        }
        m_notifier.setEnabled(false);
        deleteLater();
    }

private:
    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_bytes;
};

ShowRequests::ShowRequests(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_path(socketPath(folder))
{
}

ShowRequests::~ShowRequests()
{
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

QString ShowRequests::socketPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("uswkstn-%1").arg(::getuid()));
}

bool ShowRequests::listen()
{
    sockaddr_un address;
    if (m_listener >= 0 || !socketAddress(m_path, &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Only this user's own starts may call the window forward: the socket
    // file is made with these permissions (Linux takes them from the socket).
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    // We hold the lock, so a socket already there belongs to nobody.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    m_listener = fd;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShowRequests::accept);
    return true;
}

void ShowRequests::accept()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none waiting (EAGAIN), or out of descriptors for now
        }
        auto *caller = new Caller(fd, this);
        caller->read(this);
    }
}

bool ShowRequests::askToShow(const QString &folder, int timeoutMs)
{
    sockaddr_un address;
    if (!socketAddress(socketPath(folder), &address))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (!connected && (errno == EINPROGRESS || errno == EAGAIN) && waitFor(fd, POLLOUT, deadline)) {
        int error = 0;
        socklen_t length = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    bool written = false;
    qsizetype sent = 0;
    while (connected && sent < kShowLine.size()) {
        const ssize_t n = ::send(fd, kShowLine.constData() + sent, size_t(kShowLine.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        break;
    }
    written = sent == kShowLine.size();
    ::close(fd);
    return written;
}
