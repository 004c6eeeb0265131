// The desktop picture folder: its note, and names and captions from the time.
#include "PictureFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace imaging;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(PictureFolder, NoteIsTwoHundredGbkBytes)
{
    const QByteArray bytes = readmeBytes();
    EXPECT_EQ(bytes.size(), 200);
    // "说明：" in GBK, then an empty line, then the ten-space indents.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xcb\xb5\xc3\xf7\xa3\xba\r\n\r\n          \xc8\xed\xbc\xfe")));
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n          \r\n          \xb1\xbe")));
    // "框。" at the end, no line break after it.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\xbf\xf2\xa1\xa3")));
}

TEST(PictureFolder, CreatedWithItsNoteOnlyWhenMissing)
{
    QTemporaryDir desktop;
    const QString folder = ensurePictureFolder(desktop.path());
    ASSERT_EQ(folder, desktop.filePath(u"超声检查图片"_s));
    const QString note = folder + u"/说明.txt"_s;
    EXPECT_EQ(fileBytes(note), readmeBytes());

    // An existing folder is left as it is, even without its note.
    ASSERT_TRUE(QFile::remove(note));
    EXPECT_EQ(ensurePictureFolder(desktop.path()), folder);
    EXPECT_FALSE(QFile::exists(note));

    // Deleted while running: made again with the note.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(ensurePictureFolder(desktop.path()), folder);
    EXPECT_EQ(fileBytes(note), readmeBytes());

    // A desktop that cannot hold it.
    QFile blocker(desktop.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(ensurePictureFolder(blocker.fileName()).isEmpty());
}

TEST(PictureFolder, NamesAndCaptionsFromTheLocalTime)
{
    struct Case {
        QDateTime time;
        const char *name;
        const char *caption;
    };
    const Case cases[] = {
        {{QDate(2021, 6, 6), QTime(9, 5, 3)}, "2021-6-6 9-5-3.bmp", " 9-5-3"},
        {{QDate(2023, 12, 31), QTime(23, 59, 59)}, "2023-12-31 23-59-59.bmp", " 23-59-59"},
        {{QDate(2024, 1, 1), QTime(0, 0, 0)}, "2024-1-1 0-0-0.bmp", " 0-0-0"},
    };
    for (const Case &c : cases) {
        const QString name = pictureFileName(c.time);
        EXPECT_EQ(name.toStdString(), c.name);
        EXPECT_EQ(pictureCaption(u"/home/用户 甲/桌面/超声检查图片/"_s + name).toStdString(), c.caption);
    }
}

TEST(PictureFolder, ATakenNameGetsANumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime t(QDate(2021, 6, 6), QTime(9, 5, 3));
    const QString first = dir.filePath(u"2021-6-6 9-5-3.bmp"_s);
    EXPECT_EQ(freePicturePath(dir.path(), t, {}), first);
    // Taken on disk, then also by pictures still being written.
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(freePicturePath(dir.path(), t, {}), dir.filePath(u"2021-6-6 9-5-3 (2).bmp"_s));
    EXPECT_EQ(freePicturePath(dir.path(), t, {dir.filePath(u"2021-6-6 9-5-3 (2).bmp"_s)}),
              dir.filePath(u"2021-6-6 9-5-3 (3).bmp"_s));
    // The caption keeps the number.
    EXPECT_EQ(pictureCaption(dir.filePath(u"2021-6-6 9-5-3 (3).bmp"_s)), u" 9-5-3 (3)"_s);
    EXPECT_EQ(pictureCaption(u"/a/2021-6-6 9-5-3 (12).bmp"_s), u" 9-5-3 (12)"_s);
}
