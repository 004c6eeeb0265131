#include "AtomicFile.h"
#include "IniFile.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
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
