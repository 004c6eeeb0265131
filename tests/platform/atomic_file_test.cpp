#include "AtomicFile.h"
#include "IniFile.h"
#include "RegularFile.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class AtomicFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"set.dll"_s);

    // Everything in the folder: a failed write leaves no temporary file.
    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }
};

// A 9 KiB settings file: a change that makes it longer, under limits from
// "nothing more can be written" to "all but the last bytes".
TEST_F(AtomicFileTest, FullDiskLeavesTheOldFileByteForByteAndFails)
{
    QByteArray before("[set]\r\n");
    for (int i = 0; before.size() < 9 * 1024; ++i)
        before += "key" + QByteArray::number(i) + "=" + QByteArray(40, 'x') + "\r\n";
    ASSERT_TRUE(writeBytes(path, before));
    const QByteArray tooLarge = QByteArray(std::strerror(EFBIG));

    struct Case
    {
        const char *what;
        rlim_t limit;
        std::function<bool(QString *)> change;
    };
    const Case cases[] = {
        {"ini value, nothing free", 0,
         [&](QString *why) {
             IniFile f(path);
             const bool ok = f.writeValue(u"set"_s, u"ztdx"_s, u"12"_s);
             *why = f.lastError();
             return ok;
         }},
        {"ini value, 4 KiB free", 4096,
         [&](QString *why) {
             IniFile f(path);
             const bool ok = f.writeValue(u"set"_s, u"ztdx"_s, u"12"_s);
             *why = f.lastError();
             return ok;
         }},
        {"ini rename, all but the end fits", rlim_t(before.size()),
         [&](QString *why) {
             IniFile f(path);
             const bool ok = f.renameKey(u"set"_s, u"key1"_s, u"a-longer-name-than-before"_s);
             *why = f.lastError();
             return ok;
         }},
        {"whole file", 4096,
         [&](QString *why) {
             const atomicfile::Result r = atomicfile::replaceFile(path, before + before);
             *why = r.detail;
             return r.ok || !r.diskFull();
         }},
    };
    for (const Case &c : cases) {
        // 0: failed for lack of room, 1: reported success, 2: failed for another reason
        const int status = runWithFileSizeLimit(c.limit, [&] {
            QString why;
            if (c.change(&why))
                return 1;
            return why.contains(QString::fromLocal8Bit(tooLarge)) ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(readBytes(path), before) << c.what;
        EXPECT_EQ(folder(), QStringList{u"set.dll"_s}) << c.what;
    }

    // Without the limit the same change goes through.
    IniFile f(path);
    EXPECT_TRUE(f.writeValue(u"set"_s, u"ztdx"_s, u"12"_s));
    EXPECT_EQ(f.readValue(u"set"_s, u"ztdx"_s), u"12"_s);
    EXPECT_EQ(folder(), QStringList{u"set.dll"_s});
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheReplacedFile)
{
    ASSERT_TRUE(writeBytes(path, "old"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    ASSERT_TRUE(atomicfile::replaceFile(path, "new"));
    EXPECT_EQ(readBytes(path), QByteArray("new"));
    struct stat st;
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileTest, TemporaryNamesAreRecognisedExactly)
{
    EXPECT_TRUE(atomicfile::isTemporaryNameOf(u"set.dll.a1B2c3.part"_s, u"set.dll"_s));
    EXPECT_FALSE(atomicfile::isTemporaryNameOf(u"set.dll.a1B2c.part"_s, u"set.dll"_s));
    EXPECT_FALSE(atomicfile::isTemporaryNameOf(u"set.dll.a1B2c3.part.x"_s, u"set.dll"_s));
    EXPECT_FALSE(atomicfile::isTemporaryNameOf(u"set.dl.a1B2c3.part"_s, u"set.dll"_s));
    EXPECT_FALSE(atomicfile::isTemporaryNameOf(u"set.dll.a1-2c3.part"_s, u"set.dll"_s));
}

} // namespace

namespace {

// Whatever stands at the name, reading never blocks: only a regular file
// within the limit is read. A FIFO without a writer would block a plain open().
TEST_F(AtomicFileTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    const QString fifo = dir.filePath(u"pipe"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString linkToFifo = dir.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString big = dir.filePath(u"big"_s);
    ASSERT_TRUE(writeBytes(big, QByteArray(101, 'x')));
    const QString small = dir.filePath(u"small"_s);
    ASSERT_TRUE(writeBytes(small, QByteArray(100, 'y')));

    using regularfile::Problem;
    const struct
    {
        QString path;
        Problem problem;
    } cases[] = {
        {fifo, Problem::NotRegular},      {linkToFifo, Problem::NotRegular}, {u"/dev/zero"_s, Problem::NotRegular},
        {dir.path(), Problem::NotRegular}, {big, Problem::TooLarge},         {dir.filePath(u"none"_s), Problem::Missing},
        {small, Problem::None},
    };
    for (const auto &c : cases) {
        const regularfile::Read read = regularfile::readAll(c.path, 100);
        EXPECT_EQ(read.problem, c.problem) << c.path.toStdString();
        EXPECT_EQ(read.bytes, c.problem == Problem::None ? QByteArray(100, 'y') : QByteArray()) << c.path.toStdString();
        EXPECT_EQ(regularfile::check(c.path, 100).problem, c.problem) << c.path.toStdString();
        // Without opening the file there is no size limit.
        EXPECT_EQ(regularfile::checkUnopened(c.path).problem, c.problem == Problem::TooLarge ? Problem::None : c.problem)
            << c.path.toStdString();
    }

    // A settings file that is a FIFO reads as defaults and is never written.
    IniFile pipe(fifo);
    EXPECT_EQ(pipe.readValue(u"set"_s, u"ztdx"_s, u"9"_s), u"9"_s);
    EXPECT_FALSE(pipe.writeValue(u"set"_s, u"ztdx"_s, u"12"_s));
    EXPECT_FALSE(IniFile::refusal(fifo).isEmpty());
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Writing replaces a link at the name (read as what it points at); the file
// it pointed at stays as it was.
TEST_F(AtomicFileTest, ALinkIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(u"target"_s);
    ASSERT_TRUE(writeBytes(target, "someone else's"));
    ASSERT_TRUE(QFile::link(target, path));
    IniFile f(path);
    ASSERT_TRUE(f.writeValue(u"set"_s, u"ztdx"_s, u"12"_s));
    EXPECT_EQ(readBytes(target), QByteArray("someone else's"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readBytes(path), QByteArray("someone else's\r\n[set]\r\nztdx=12\r\n"));
}

} // namespace
