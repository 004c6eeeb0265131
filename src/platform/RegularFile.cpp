/*
 * Opens files without blocking and accepts regular ones within a size limit. readAll() and check()
 * share openRegular(), which tests the open descriptor; checkUnopened() asks by path instead.
 * Failures go through fail(), which fills in the Read that the caller returns.
 */
#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <limits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace regularfile {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Returns -1 so that openRegular() can fail in one statement. Callers build the error text from
// errno before the call, so the close() here cannot change it. Without `fd` nothing is closed, as
// in readAll(), which closes its descriptor after the loop.
int fail(Read *read, Problem problem, const QString &error, int fd = -1)
{
    if (fd >= 0)
        ::close(fd);
    read->problem = problem;
    read->error = error;
    return -1;
}

// An open descriptor of the regular file at `path`, or -1 with the problem
// set in `read`.
int openRegular(const QString &path, qint64 maxBytes, Read *read, qint64 *size)
{
    // Non-blocking: opening a FIFO without a writer returns at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(read, errno == ENOENT ? Problem::Missing : Problem::Unreadable, systemError(errno));
    struct stat st;
    // Asked of the descriptor, not the path, so the answer holds for the very file that was opened
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        return fail(read, Problem::Unreadable, systemError(errno), fd);
    if (!S_ISREG(st.st_mode))
        return fail(read, Problem::NotRegular, u"not a regular file"_s, fd);
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return fail(read, Problem::TooLarge, u"larger than %1 bytes"_s.arg(maxBytes), fd);
    *size = st.st_size;
    return fd;
}

} // namespace

Read readAll(const QString &path, qint64 maxBytes)
{
    Read read;
    qint64 size = 0;
    const int fd = openRegular(path, maxBytes, &read, &size);
    if (fd < 0)
        return read;
    // Read up to one byte past the limit: a file growing meanwhile is still refused.
    const qint64 cap = maxBytes >= 0 ? maxBytes + 1 : std::numeric_limits<qint64>::max();
    // The size is just a hint for the reservation; the loop below reads until the end whatever
    // fstat() reported.
    read.bytes.reserve(qsizetype(qMin<qint64>(size, cap)));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Interrupted by a signal before any byte came: ask again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(&read, Problem::Unreadable, systemError(errno));
            break;
        }
        if (n == 0)
            break;
        read.bytes.append(buffer, n);
        // With a limit of 10 the cap is 11: 10 bytes pass, an eleventh means the file is too
        // large.
        if (read.bytes.size() >= cap) {
            fail(&read, Problem::TooLarge, u"larger than %1 bytes"_s.arg(maxBytes));
            break;
        }
    }
    ::close(fd);
    // A failed read hands out no partial content.
    if (!read.ok())
        read.bytes.clear();
    return read;
}

// Does not test read permission or size: a file this process may not read can still pass here.
Read checkUnopened(const QString &path)
{
    Read read;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        fail(&read, errno == ENOENT ? Problem::Missing : Problem::Unreadable, systemError(errno));
    else if (!S_ISREG(st.st_mode))
        fail(&read, Problem::NotRegular, u"not a regular file"_s);
    return read;
}

Read check(const QString &path, qint64 maxBytes)
{
    Read read;
    qint64 size = 0;
    // On failure openRegular() has already closed the descriptor.
    const int fd = openRegular(path, maxBytes, &read, &size);
    if (fd >= 0)
        ::close(fd);
    return read;
}

} // namespace regularfile
