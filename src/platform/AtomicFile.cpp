/*
 * Replaces files by way of a temporary file in the same folder. Two routes meet in finish():
 * replaceFile() writes the bytes itself, while makeTemporaryBeside() gives a name to an outside
 * writer and commitTemporary() takes the filled file up again. finish() sets the permissions,
 * syncs, closes and renames, in that order. Failures come back as a Result with the errno of the
 * step that failed.
 */
#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace atomicfile {

namespace {

Result failed(int error, const QString &step, const QString &path)
{
    // All three texts go into one arg() call, which fills them in a single pass; a path that
    // itself contains "%3" is not expanded.
    return {false, error, u"%1 %2: %3"_s.arg(step, path, QString::fromLocal8Bit(std::strerror(error)))};
}

QString randomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return part;
}

// A new file of mode 0666 less the umask, opened for writing; -1 with
// `result` set when none can be made.
int createBeside(const QString &target, QString *temp, Result *result)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = info.absolutePath() + u'/' + info.fileName() + u'.' + randomPart() + u".part"_s;
        // O_EXCL makes the open fail if the name exists, even as a link, so no existing file is
        // ever opened here. Only that case, EEXIST, is worth another name; other errors would
        // recur.
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temp = name;
            return fd;
        }
        if (errno != EEXIST) {
            *result = failed(errno, u"cannot create a file in"_s, info.absolutePath());
            return -1;
        }
    }
    *result = failed(EEXIST, u"no free temporary name beside"_s, target);
    return -1;
}

// The permission bits of the regular file at `target`, or -1 when there is
// none (missing, or a link or anything else that is being replaced).
int modeOf(const QString &target)
{
    struct stat st;
    // lstat() looks at a link itself instead of following it, so the bits of the file behind a
    // link are not taken over.
    if (::lstat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100640
    // becomes 0640.
    return int(st.st_mode & 07777);
}

void syncFolderOf(const QString &path)
{
    // The rename is only durable once the folder entry is on disk too.
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here isn't reported: the rename has already happened and the target holds the new
    // content.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write() may take fewer bytes than offered. If 4096 of 10000 are taken, p moves on by
        // 4096 and 5904 are left for the next round.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller's message;
            // going on could loop forever.
            errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Syncs and closes `fd` (always closed), then renames `temp` over `target`.
Result finish(int fd, const QString &temp, const QString &target)
{
    const QByteArray tempName = QFile::encodeName(temp);
    const int mode = modeOf(target);
    if (mode >= 0 && ::fchmod(fd, mode_t(mode)) != 0) {
        // Saved first, since close() and unlink() may overwrite errno; the other failure branches
        // do the same.
        const int e = errno;
        ::close(fd);
        ::unlink(tempName.constData());
        return failed(e, u"cannot set the permissions of"_s, temp);
    }
    // Must come before the rename, or a crash could leave the target's name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(tempName.constData());
        return failed(e, u"cannot sync"_s, temp);
    }
    // Some file systems report a write error only at close, so the old file is still kept at this
    // point.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tempName.constData());
        return failed(e, u"cannot close"_s, temp);
    }
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
        const int e = errno;
        ::unlink(tempName.constData());
        return failed(e, u"cannot rename the new file over"_s, target);
    }
    syncFolderOf(target);
    return {true, 0, {}};
}

} // namespace

bool Result::diskFull() const
{
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

Result replaceFile(const QString &path, const QByteArray &bytes)
{
    Result result;
    QString temp;
    const int fd = createBeside(path, &temp, &result);
    if (fd < 0)
        return result;
    if (!writeAll(fd, bytes)) {
        const int e = errno;
        ::close(fd);
        ::unlink(QFile::encodeName(temp).constData());
        return failed(e, u"cannot write"_s, temp);
    }
    return finish(fd, temp, path);
}

QString makeTemporaryBeside(const QString &target, Result *result)
{
    Result local;
    QString temp;
    const int fd = createBeside(target, &temp, &local);
    // If no file was made, neither branch runs: `local` already holds the reason and `temp` is
    // still empty.
    if (fd >= 0 && ::close(fd) != 0) {
        local = failed(errno, u"cannot close"_s, temp);
        ::unlink(QFile::encodeName(temp).constData());
        temp.clear();
    } else if (fd >= 0) {
        local = {true, 0, {}};
    }
    if (result)
        *result = local;
    return temp;
}

Result commitTemporary(const QString &temp, const QString &target)
{
    // The outside writer worked by name, so the file is opened again here; a read-only descriptor
    // is enough for fchmod() and fsync().
    const int fd = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        ::unlink(QFile::encodeName(temp).constData());
        return failed(e, u"cannot open"_s, temp);
    }
    return finish(fd, temp, target);
}

// Both arguments must be given in the same form, with or without the folder. For "a.bmp", the
// candidate "a.bmp.Ab12Cd.part" leaves ".Ab12Cd.part" and matches; "a.bmp.part" leaves ".part" and
// doesn't.
bool isTemporaryNameOf(const QString &candidate, const QString &fileName)
{
    static const QRegularExpression tail(u"^\\.[A-Za-z0-9]{6}\\.part$"_s);
    return candidate.startsWith(fileName) && tail.match(candidate.mid(fileName.size())).hasMatch();
}

} // namespace atomicfile
