/*
 * Builds a small folder tree with known file sizes and checks the total that folderSizeBytes()
 * gives for it, with links leading to a large file outside the tree.
 */
#include "FolderSize.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(FolderSize, SumsFilesRecursivelyWithoutFollowingLinksOut)
{
    QTemporaryDir root;
    const QString folder = root.filePath(u"超声检查图片"_s);
    const QString outside = root.filePath(u"outside"_s);
    ASSERT_TRUE(QDir().mkpath(folder + u"/2024/05 月"_s));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(writeBytes(folder + u"/a.bmp"_s, QByteArray(1000, 'x')));
    ASSERT_TRUE(writeBytes(folder + u"/.hidden"_s, QByteArray(20, 'x')));
    ASSERT_TRUE(writeBytes(folder + u"/empty.txt"_s, QByteArray()));
    ASSERT_TRUE(writeBytes(folder + u"/2024/05 月/图.bmp"_s, QByteArray(300, 'x')));
    ASSERT_TRUE(writeBytes(outside + u"/big.bin"_s, QByteArray(50000, 'x')));
    ASSERT_TRUE(QFile::link(outside, folder + u"/linked folder"_s));
    ASSERT_TRUE(QFile::link(outside + u"/big.bin"_s, folder + u"/2024/linked.bin"_s));

    // 1000 + 20 (hidden) + 0 + 300 (two folders down) = 1320. Following either link would add
    // 50000.
    EXPECT_EQ(folderSizeBytes(folder), 1320);
    // A missing folder and a path that names a file both count as 0 rather than as an error.
    EXPECT_EQ(folderSizeBytes(root.filePath(u"missing"_s)), 0);
    EXPECT_EQ(folderSizeBytes(folder + u"/a.bmp"_s), 0);
}

} // namespace
