#include "InstanceLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

InstanceLock::InstanceLock(const QString &folder, const char *fileName)
    : m_filePath(QDir(folder).filePath(QString::fromLatin1(fileName)))
{
}

bool InstanceLock::fail(Failure failure, const QString &reason)
{
    m_failure = failure;
    m_reason = reason;
    return false;
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceLock::acquire()
{
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_filePath);
    // Close-on-exec: a program we start must not keep our lock alive. A
    // link planted in the name's place is never followed.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int error = errno;
        struct stat there {};
        if (::lstat(path.constData(), &there) == 0) {
            if (S_ISLNK(there.st_mode))
                return fail(Failure::Link, QStringLiteral("a symbolic link is in its place"));
            if (S_ISDIR(there.st_mode))
                return fail(Failure::Folder, QStringLiteral("a folder is in its place"));
            if (there.st_uid != ::geteuid())
                return fail(Failure::OtherUsers,
                            QStringLiteral("the file belongs to user %1").arg(qulonglong(there.st_uid)));
            if (!S_ISREG(there.st_mode))
                return fail(Failure::NotAFile, QStringLiteral("it is not a regular file"));
        }
        return fail(Failure::Error, QString::fromLocal8Bit(std::strerror(error)));
    }
    // Only a regular file of our own is ours to lock and rewrite.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(Failure::Error, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Failure::NotAFile, QStringLiteral("it is not a regular file"));
    }
    if (info.st_uid != ::geteuid()) {
        ::close(fd);
        return fail(Failure::OtherUsers, QStringLiteral("the file belongs to user %1").arg(qulonglong(info.st_uid)));
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return fail(Failure::Held, QStringLiteral("another process holds it"));
        return fail(Failure::Error, QString::fromLocal8Bit(std::strerror(error)));
    }
    // Rewritten only once the lock is ours, so a running instance's file is
    // never touched by a second one: it holds the process ID of the holder.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
        const int error = errno;
        ::close(fd);
        return fail(Failure::Error, QString::fromLocal8Bit(std::strerror(error)));
    }
    m_fd = fd;
    m_failure = Failure::None;
    m_reason.clear();
    return true;
}
