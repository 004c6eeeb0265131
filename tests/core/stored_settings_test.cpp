/*
 * Checks how the stored settings are read from a GBK-encoded INI file. The fixture writes such a
 * file into a temporary folder, loads it through IniFile and loadStoredSettings, and compares both
 * the resulting values and the text left on disk, since loading may correct the file. GoogleTest
 * builds a new fixture for each test, so no file passes from one to the next. The last two tests
 * need no file: they cover the conversion of name lists and the database path as displayed.
 */
#include "GbkText.h"
#include "IniFile.h"
#include "StoredSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("set.dll")); }

    // Opening with WriteOnly truncates, so each call replaces the whole file; the font size test
    // relies on this in its loop. A failed ASSERT leaves this helper but not the test that called
    // it.
    void writeFile(const QString &text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(text));
    }

    QString fileText() const
    {
        QFile f(path());
        // A file that cannot be opened reads as empty text, so a test that cares whether the file
        // exists has to ask QFile::exists.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return gbk::decode(f.readAll());
    }

    StoredSettings load()
    {
        // The IniFile lives only for this call. Whatever fileText() reads afterwards is what
        // loading left on disk.
        IniFile file(path());
        return loadStoredSettings(file);
    }

    QTemporaryDir dir;
};

TEST_F(StoredSettingsTest, MissingFileGivesEveryDefaultAndWritesNothing)
{
    const StoredSettings s = load();
    EXPECT_TRUE(s.departments.isEmpty());
    EXPECT_TRUE(s.doctors.isEmpty());
    EXPECT_TRUE(s.storedPassword.isEmpty());
    EXPECT_TRUE(s.databasePath.isEmpty());
    EXPECT_EQ(s.addressKind, QStringLiteral("0"));
    EXPECT_EQ(s.fontSize, 10);
    EXPECT_EQ(s.reportTitle, QStringLiteral("XX医院超声影像报告单"));
    EXPECT_FALSE(s.a4Paper);
    EXPECT_TRUE(s.colourReport);
    EXPECT_FALSE(s.videoBoxCapture);
    EXPECT_EQ(s.region.left, 0);
    EXPECT_EQ(s.region.width, 458);
    EXPECT_EQ(s.region.top, 0);
    EXPECT_EQ(s.region.height, 343);
    EXPECT_EQ(s.templateButtonMode, QStringLiteral("默认"));
    EXPECT_EQ(s.logoChoice, QStringLiteral("默认"));
    EXPECT_EQ(s.logoRemembered, QStringLiteral("默认"));
    EXPECT_EQ(s.logoOwnFlag, QStringLiteral("默认"));
    // Taking defaults must not create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(StoredSettingsTest, CaptureRegionIsClampedAndWrittenBack)
{
    // Each value lies just outside its limit: -5 and -1 are raised to 0, 600 is lowered to 458 and
    // 400 to 343. The corrected numbers also replace the old ones in the file, with the order of
    // the keys unchanged.
    writeFile(QStringLiteral("[set]\r\njtqzb=-5\r\njtqkd=600\r\njtqdb=-1\r\njtqgd=400\r\n"));
    const StoredSettings s = load();
    EXPECT_EQ(s.region.left, 0);
    EXPECT_EQ(s.region.width, 458);
    EXPECT_EQ(s.region.top, 0);
    EXPECT_EQ(s.region.height, 343);
    EXPECT_EQ(fileText(), QStringLiteral("[set]\r\njtqzb=0\r\njtqkd=458\r\njtqdb=0\r\njtqgd=343\r\n"));
}

TEST_F(StoredSettingsTest, RegionIsClampedOnlyInOneDirectionPerEdge)
{
    // The far directions are kept in range while dragging, not here.
    const QString text = QStringLiteral("[set]\r\njtqzb=500\r\njtqkd=10\r\njtqdb=400\r\njtqgd=20\r\n");
    // Left 500 and top 400 are above their lower limit of 0, width 10 and height 20 below their
    // upper limits of 458 and 343. No value is changed, so the file must stay as it was, character
    // for character.
    writeFile(text);
    const StoredSettings s = load();
    EXPECT_EQ(s.region.left, 500);
    EXPECT_EQ(s.region.width, 10);
    EXPECT_EQ(s.region.top, 400);
    EXPECT_EQ(s.region.height, 20);
    EXPECT_EQ(fileText(), text);
}

TEST_F(StoredSettingsTest, FontSizeValues)
{
    // Zero, an empty value, text that is no number and an absent key all fall back to 10, while 13
    // and 14 are kept. The last case leaves just a blank line under the section.
    const struct {
        const char *stored;
        int size;
    } cases[] = {{"ztdx=0", 10}, {"ztdx=", 10}, {"ztdx=abc", 10}, {"ztdx=13", 13}, {"ztdx=14", 14}, {"", 10}};
    for (const auto &c : cases) {
        writeFile(QStringLiteral("[set]\r\n") + QString::fromUtf8(c.stored) + QStringLiteral("\r\n"));
        EXPECT_EQ(load().fontSize, c.size) << c.stored;
    }
}

TEST_F(StoredSettingsTest, ListsAndFlagsAsStored)
{
    // Departments are the keys of their section in file order, whatever their values, so 外科 counts
    // although nothing follows its equals sign. Doctors come from one value split at §. The empty
    // bgdbt gives the default title, and bgdlx=1 switches colour off, which is on when the key is
    // absent.
    writeFile(QStringLiteral("[SJKS]\r\n内科=张三§\r\n外科=\r\n儿科=\r\n"
                             "[jcys]\r\nJCYSXM=王医生§李医生§\r\ndlmm=x\r\n"
                             "[set]\r\nbgdzz=1\r\nbgdlx=1\r\ncjfs=1\r\nbgdbt=\r\nxsanniu=显示\r\n"
                             "[sjk]\r\nsjkdz=/data/超声\r\n[dz]\r\ndzh=1\r\n"));
    const StoredSettings s = load();
    EXPECT_EQ(s.departments, (QStringList{QStringLiteral("内科"), QStringLiteral("外科"), QStringLiteral("儿科")}));
    EXPECT_EQ(s.doctors, (QStringList{QStringLiteral("王医生"), QStringLiteral("李医生")}));
    EXPECT_EQ(s.storedPassword, QStringLiteral("x"));
    EXPECT_TRUE(s.a4Paper);
    EXPECT_FALSE(s.colourReport);
    EXPECT_TRUE(s.videoBoxCapture);
    EXPECT_EQ(s.reportTitle, QStringLiteral("XX医院超声影像报告单"));
    EXPECT_EQ(s.templateButtonMode, QStringLiteral("显示"));
    EXPECT_EQ(s.databasePath, QStringLiteral("/data/超声"));
    EXPECT_EQ(s.addressKind, QStringLiteral("1"));
}

TEST(NameList, SplitDropsOnlyThePieceAfterTheLastSeparator)
{
    // Splitting at § leaves 甲, 乙 and an empty piece, and the empty one is dropped. Joining puts §
    // after each name, the last included, so a joined list splits back into the same names.
    EXPECT_EQ(splitNameList(QStringLiteral("甲§乙§")), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(splitNameList(QString()), QStringList());
    EXPECT_EQ(splitNameList(QStringLiteral("甲")), QStringList{QStringLiteral("甲")});
    const QStringList names{QStringLiteral("王医生"), QStringLiteral("李医生")};
    EXPECT_EQ(joinNameList(names), QStringLiteral("王医生§李医生§"));
    EXPECT_EQ(splitNameList(joinNameList(names)), names);
    EXPECT_EQ(joinNameList({}), QString());
}

TEST(DatabasePathDisplay, AppendsEdbOnlyWhenMissing)
{
    EXPECT_EQ(databasePathDisplay(QStringLiteral("/d/库")), QStringLiteral("/d/库.edb"));
    EXPECT_EQ(databasePathDisplay(QStringLiteral("/d/库.edb")), QStringLiteral("/d/库.edb"));
}

} // namespace
