#include "GbkText.h"
#include "IniFile.h"
#include "NameList.h"
#include "Settings.h"

#include <QSignalSpy>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace settings;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("set.dll")); }

    void writeFile(const QString &text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(text));
    }

    QString fileText() const
    {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return gbk::decode(f.readAll());
    }

    StoredSettings load()
    {
        Settings settings(path());
        return settings.load();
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
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(StoredSettingsTest, CaptureRegionIsClampedAndWrittenBack)
{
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
    EXPECT_EQ(splitNames(QStringLiteral("甲§乙§")), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(splitNames(QStringLiteral("甲§§乙§")), (QStringList{QStringLiteral("甲"), QString(), QStringLiteral("乙")}));
    EXPECT_EQ(splitNames(QString()), QStringList());
    EXPECT_EQ(splitNames(QStringLiteral("甲")), QStringList{QStringLiteral("甲")});
    const QStringList names{QStringLiteral("王医生"), QStringLiteral("李医生")};
    EXPECT_EQ(joinNames(names), QStringLiteral("王医生§李医生§"));
    EXPECT_EQ(splitNames(joinNames(names)), names);
    EXPECT_EQ(joinNames({}), QString());
}

TEST(DatabasePathDisplay, AppendsEdbOnlyWhenMissing)
{
    EXPECT_EQ(databasePathDisplay(QStringLiteral("/d/库")), QStringLiteral("/d/库.edb"));
    EXPECT_EQ(databasePathDisplay(QStringLiteral("/d/库.edb")), QStringLiteral("/d/库.edb"));
}

} // namespace

namespace {

TEST(Schema, EveryKeyIsDeclaredOnceWithItsOwnName)
{
    QSet<QString> names;
    for (const KeySpec &row : schema()) {
        const QString name = QString::fromUtf8(row.section).toLower() + u'/' + QString::fromUtf8(row.name).toLower();
        EXPECT_FALSE(names.contains(name)) << row.name;
        names.insert(name);
        EXPECT_EQ(&spec(row.key), &row) << row.name;
    }
    EXPECT_FALSE(names.contains(QStringLiteral("sjks")));
}

TEST_F(StoredSettingsTest, ChangesAreWrittenAtOnceHeldAndAnnounced)
{
    writeFile(QStringLiteral("[set]\r\nztdx=12\r\n[dz]\r\ndzh=0\r\n"));
    Settings settings(path());
    settings.load();
    QSignalSpy changed(&settings, &Settings::changed);

    ASSERT_TRUE(settings.setFontSize(14));
    ASSERT_TRUE(settings.setAddressKind(3));
    ASSERT_TRUE(settings.setVideoBoxCapture(true));
    ASSERT_TRUE(settings.setRegion({10, 200, 0, 343}, {Key::RegionLeft, Key::RegionWidth}));
    ASSERT_TRUE(settings.setDatabasePath(QStringLiteral("/data/库.edb")));

    EXPECT_EQ(settings.values().fontSize, 14);
    EXPECT_EQ(settings.values().addressKind, QStringLiteral("3"));
    EXPECT_TRUE(settings.values().videoBoxCapture);
    EXPECT_EQ(settings.values().region, (CaptureRegion{10, 200, 0, 343}));
    EXPECT_EQ(settings.values().databasePath, QStringLiteral("/data/库.edb"));
    // Only the keys of the moved edge are written.
    EXPECT_EQ(fileText(), QStringLiteral("[set]\r\nztdx=14\r\ncjfs=1\r\njtqzb=10\r\njtqkd=200\r\n[dz]\r\ndzh=3\r\n"
                                         "[sjk]\r\nsjkdz=/data/库.edb\r\n"));
    QList<Key> keys;
    for (const QList<QVariant> &signal : changed)
        keys << signal.at(0).value<Key>();
    EXPECT_EQ(keys, (QList<Key>{Key::FontSize, Key::AddressKind, Key::CaptureMode, Key::RegionLeft, Key::RegionWidth,
                                Key::DatabasePath}));
    // A fresh start-up reads what was written.
    const StoredSettings again = load();
    EXPECT_EQ(again.fontSize, 14);
    EXPECT_EQ(again.region, (CaptureRegion{10, 200, 0, 343}));
}

TEST_F(StoredSettingsTest, DepartmentAndDoctorListsGrowInOrder)
{
    writeFile(QStringLiteral("[sjks]\r\n内科=张三§\r\n[jcys]\r\njcysxm=王医生§\r\n"));
    Settings settings(path());
    settings.load();
    QSignalSpy departments(&settings, &Settings::departmentsChanged);
    QSignalSpy doctors(&settings, &Settings::referringDoctorsChanged);
    QSignalSpy changed(&settings, &Settings::changed);

    EXPECT_TRUE(settings.addDepartment(QStringLiteral("外科"), {QStringLiteral("李四")}));
    EXPECT_TRUE(settings.addDepartment(QStringLiteral("儿科"), {}));
    EXPECT_FALSE(settings.addDepartment(QStringLiteral("内科"), {})); // already listed
    EXPECT_TRUE(settings.addReferringDoctor(QStringLiteral("内科"), QStringLiteral("赵六")));
    EXPECT_FALSE(settings.addReferringDoctor(QStringLiteral("内科"), QStringLiteral("张三"))); // already listed
    EXPECT_TRUE(settings.addDoctor(QStringLiteral("李医生")));
    EXPECT_FALSE(settings.addDoctor(QStringLiteral("王医生")));

    EXPECT_EQ(settings.values().departments,
              (QStringList{QStringLiteral("内科"), QStringLiteral("外科"), QStringLiteral("儿科")}));
    EXPECT_EQ(settings.values().doctors, (QStringList{QStringLiteral("王医生"), QStringLiteral("李医生")}));
    EXPECT_EQ(settings.referringDoctors(QStringLiteral("内科")), (QStringList{QStringLiteral("张三"), QStringLiteral("赵六")}));
    EXPECT_EQ(fileText(), QStringLiteral("[sjks]\r\n内科=张三§赵六§\r\n外科=李四§\r\n儿科=\r\n"
                                         "[jcys]\r\njcysxm=王医生§李医生§\r\n"));
    EXPECT_EQ(departments.count(), 2);
    ASSERT_EQ(doctors.count(), 2);
    EXPECT_EQ(doctors.at(0).at(0).toString(), QStringLiteral("外科"));
    EXPECT_EQ(doctors.at(1).at(0).toString(), QStringLiteral("内科"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Key>(), Key::DoctorList);
}

TEST(Settings, AWriteThatFailsKeepsTheHeldValueAndSaysSo)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("没有的文件夹/set.dll")));
    settings.load();
    QSignalSpy changed(&settings, &Settings::changed);
    EXPECT_FALSE(settings.setFontSize(14));
    EXPECT_EQ(settings.values().fontSize, 10);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
