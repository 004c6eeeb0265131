/*
 * Checks how settings are loaded from a GBK INI file, held in memory, changed and announced. Each
 * fixture test writes its own file, loads it through a Settings object and compares the values,
 * the file text and the recorded signals. A successful setter changes the held value, the file and
 * the signal list together, while a failed write must change none of them. Helpers for name lists,
 * the displayed database path and the key table are tested on their own.
 */
#include "GbkText.h"
#include "IniFile.h"
#include "NameList.h"
#include "Settings.h"

#include <QSignalSpy>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace settings;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    // Plain INI text in spite of the ending.
    QString path() const { return dir.filePath(QStringLiteral("set.dll")); }

    // Opening for writing only empties the file first, so a test can call this again to replace
    // the content.
    void writeFile(const QString &text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(text));
    }

    // A file that cannot be opened reads as an empty string.
    QString fileText() const
    {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return gbk::decode(f.readAll());
    }

    // Uses a new Settings object each time, which stands for a program start: nothing held by an
    // earlier object can leak into the result.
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
    EXPECT_EQ(s.reportTitle, u"XX医院超声影像报告单"_s);
    EXPECT_FALSE(s.a4Paper);
    EXPECT_TRUE(s.colourReport);
    EXPECT_FALSE(s.videoBoxCapture);
    EXPECT_EQ(s.region.left, 0);
    EXPECT_EQ(s.region.width, 458);
    EXPECT_EQ(s.region.top, 0);
    EXPECT_EQ(s.region.height, 343);
    EXPECT_EQ(s.templateButtonMode, u"默认"_s);
    EXPECT_EQ(s.logoChoice, u"默认"_s);
    EXPECT_EQ(s.logoRemembered, u"默认"_s);
    EXPECT_EQ(s.logoOwnFlag, u"默认"_s);
    // Loading must not create the file merely because defaults were filled in.
    EXPECT_FALSE(QFile::exists(path()));
}

// Left and top are raised to 0, width is cut from 600 to 458 and height from 400 to 343. Loading
// also corrects the file, so the bad numbers are gone at the next start.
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

// Left and top have only a lower limit here, width and height only an upper one. Left 500 is
// therefore kept although it exceeds the full width of 458, and the file stays as it was.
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

// Zero, an empty value, a value that is no number and a missing key all fall back to 10.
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
    // Section and key names are found whatever their case, as [SJKS] and JCYSXM show. The
    // department names are the keys of their section, so 外科 counts although its value is empty.
    writeFile(QStringLiteral("[SJKS]\r\n内科=张三§\r\n外科=\r\n儿科=\r\n"
                             "[jcys]\r\nJCYSXM=王医生§李医生§\r\ndlmm=x\r\n"
                             "[set]\r\nbgdzz=1\r\nbgdlx=1\r\ncjfs=1\r\nbgdbt=\r\nxsanniu=显示\r\n"
                             "[sjk]\r\nsjkdz=/data/超声\r\n[dz]\r\ndzh=1\r\n"));
    const StoredSettings s = load();
    EXPECT_EQ(s.departments, (QStringList{u"内科"_s, u"外科"_s, u"儿科"_s}));
    EXPECT_EQ(s.doctors, (QStringList{u"王医生"_s, u"李医生"_s}));
    EXPECT_EQ(s.storedPassword, QStringLiteral("x"));
    EXPECT_TRUE(s.a4Paper);
    // The three flags are all stored as 1, yet this one comes out false: its 1 means a report
    // without colour.
    EXPECT_FALSE(s.colourReport);
    EXPECT_TRUE(s.videoBoxCapture);
    // The title key is present but empty, which gives the default title just as a missing key
    // does.
    EXPECT_EQ(s.reportTitle, u"XX医院超声影像报告单"_s);
    EXPECT_EQ(s.templateButtonMode, u"显示"_s);
    EXPECT_EQ(s.databasePath, u"/data/超声"_s);
    EXPECT_EQ(s.addressKind, QStringLiteral("1"));
}

TEST(NameList, SplitDropsOnlyThePieceAfterTheLastSeparator)
{
    EXPECT_EQ(splitNames(u"甲§乙§"_s), (QStringList{u"甲"_s, u"乙"_s}));
    // An empty name in the middle is kept; only the empty piece behind the final separator goes.
    EXPECT_EQ(splitNames(u"甲§§乙§"_s), (QStringList{u"甲"_s, QString(), u"乙"_s}));
    EXPECT_EQ(splitNames(QString()), QStringList());
    // With no separator at all, the text is one name.
    EXPECT_EQ(splitNames(u"甲"_s), QStringList{u"甲"_s});
    const QStringList names{u"王医生"_s, u"李医生"_s};
    // The separator follows each name, the last one too, so splitting the result gives back the
    // same list without an empty extra entry.
    EXPECT_EQ(joinNames(names), u"王医生§李医生§"_s);
    EXPECT_EQ(splitNames(joinNames(names)), names);
    EXPECT_EQ(joinNames({}), QString());
}

TEST(DatabasePathDisplay, AppendsEdbOnlyWhenMissing)
{
    EXPECT_EQ(databasePathDisplay(u"/d/库"_s), u"/d/库.edb"_s);
    EXPECT_EQ(databasePathDisplay(u"/d/库.edb"_s), u"/d/库.edb"_s);
}

} // namespace

namespace {

TEST(Schema, EveryKeyIsDeclaredOnceWithItsOwnName)
{
    QSet<QString> names;
    for (const KeySpec &row : schema()) {
        // Section and name are lowered before they are compared, because the file lookup ignores
        // case: two rows that differ only in case would mean the same entry.
        const QString name = QString::fromUtf8(row.section).toLower() + u'/' + QString::fromUtf8(row.name).toLower();
        EXPECT_FALSE(names.contains(name)) << row.name;
        names.insert(name);
        // Compares addresses, not contents. If two rows used the same Key, spec could return only
        // one of them and the other would fail here.
        EXPECT_EQ(&spec(row.key), &row) << row.name;
    }
    EXPECT_FALSE(names.contains(QStringLiteral("sjks")));
}

TEST_F(StoredSettingsTest, ChangesAreWrittenAtOnceHeldAndAnnounced)
{
    writeFile(QStringLiteral("[set]\r\nztdx=12\r\n[dz]\r\ndzh=0\r\n"));
    Settings settings(path());
    settings.load();
    // Created after load, so it records only what the setters announce.
    QSignalSpy changed(&settings, &Settings::changed);

    ASSERT_TRUE(settings.setFontSize(14));
    // Passed as a number but held as text, hence the "3" expected below.
    ASSERT_TRUE(settings.setAddressKind(3));
    ASSERT_TRUE(settings.setVideoBoxCapture(true));
    // The second argument names the keys to store; top and height are held but not written.
    ASSERT_TRUE(settings.setRegion({10, 200, 0, 343}, {Key::RegionLeft, Key::RegionWidth}));
    ASSERT_TRUE(settings.setDatabasePath(u"/data/库.edb"_s));
    ASSERT_TRUE(settings.setExaminingDoctor(u"乙医生"_s));

    EXPECT_EQ(settings.values().fontSize, 14);
    EXPECT_EQ(settings.values().addressKind, QStringLiteral("3"));
    EXPECT_TRUE(settings.values().videoBoxCapture);
    EXPECT_EQ(settings.values().region, (CaptureRegion{10, 200, 0, 343}));
    EXPECT_EQ(settings.values().databasePath, u"/data/库.edb"_s);
    EXPECT_EQ(settings.values().examiningDoctor, u"乙医生"_s);
    // Only the keys of the moved edge are written.
    EXPECT_EQ(fileText(), QStringLiteral("[set]\r\nztdx=14\r\ncjfs=1\r\njtqzb=10\r\njtqkd=200\r\n[dz]\r\ndzh=3\r\n"
                                         "[sjk]\r\nsjkdz=/data/库.edb\r\n[jcys]\r\ndqys=乙医生\r\n"));
    // One signal per stored key, in call order: six calls give seven signals, because the region
    // call stores two keys.
    QList<Key> keys;
    for (const QList<QVariant> &signal : changed)
        keys << signal.at(0).value<Key>();
    EXPECT_EQ(keys, (QList<Key>{Key::FontSize, Key::AddressKind, Key::CaptureMode, Key::RegionLeft, Key::RegionWidth,
                                Key::DatabasePath, Key::ExaminingDoctor}));
    // A fresh start-up reads what was written.
    const StoredSettings again = load();
    EXPECT_EQ(again.fontSize, 14);
    EXPECT_EQ(again.region, (CaptureRegion{10, 200, 0, 343}));
    EXPECT_EQ(again.examiningDoctor, u"乙医生"_s);
}

TEST_F(StoredSettingsTest, DepartmentAndDoctorListsGrowInOrder)
{
    writeFile(u"[sjks]\r\n内科=张三§\r\n[jcys]\r\njcysxm=王医生§\r\n"_s);
    Settings settings(path());
    settings.load();
    QSignalSpy departments(&settings, &Settings::departmentsChanged);
    QSignalSpy doctors(&settings, &Settings::referringDoctorsChanged);
    QSignalSpy changed(&settings, &Settings::changed);

    EXPECT_TRUE(settings.addDepartment(u"外科"_s, {u"李四"_s}));
    EXPECT_TRUE(settings.addDepartment(u"儿科"_s, {}));
    EXPECT_FALSE(settings.addDepartment(u"内科"_s, {})); // already listed
    EXPECT_TRUE(settings.addReferringDoctor(u"内科"_s, u"赵六"_s));
    EXPECT_FALSE(settings.addReferringDoctor(u"内科"_s, u"张三"_s)); // already listed
    EXPECT_FALSE(settings.addReferringDoctor(u"眼科"_s, u"张三"_s)); // no such department
    EXPECT_TRUE(settings.addDoctor(u"李医生"_s));
    EXPECT_FALSE(settings.addDoctor(u"王医生"_s));

    // A refused duplicate leaves the list alone, so 内科 appears once and the new names follow in
    // the order they were added.
    EXPECT_EQ(settings.values().departments,
              (QStringList{u"内科"_s, u"外科"_s, u"儿科"_s}));
    EXPECT_EQ(settings.values().doctors, (QStringList{u"王医生"_s, u"李医生"_s}));
    EXPECT_EQ(settings.referringDoctors(u"内科"_s), (QStringList{u"张三"_s, u"赵六"_s}));
    EXPECT_EQ(fileText(), QStringLiteral("[sjks]\r\n内科=张三§赵六§\r\n外科=李四§\r\n儿科=\r\n"
                                         "[jcys]\r\njcysxm=王医生§李医生§\r\n"));
    EXPECT_EQ(departments.count(), 2);
    // Adding 外科 with a doctor announces its doctors as well; adding 儿科 with none does not. The
    // second signal comes from the doctor added to 内科.
    ASSERT_EQ(doctors.count(), 2);
    EXPECT_EQ(doctors.at(0).at(0).toString(), u"外科"_s);
    EXPECT_EQ(doctors.at(1).at(0).toString(), u"内科"_s);
    // Changes to departments and their doctors have signals of their own; only the examining
    // doctors' list goes through the general one.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Key>(), Key::DoctorList);
}

TEST_F(StoredSettingsTest, RemovalsRewriteTheListsAndAnnounceThem)
{
    // 张三 is listed twice on purpose: a single removal has to drop both entries.
    writeFile(u"[sjks]\r\n内科=张三§赵六§张三§\r\n外科=李四§\r\n[jcys]\r\njcysxm=王医生§李医生§周医生§\r\n"_s);
    Settings settings(path());
    settings.load();
    QSignalSpy departments(&settings, &Settings::departmentsChanged);
    QSignalSpy doctors(&settings, &Settings::referringDoctorsChanged);
    QSignalSpy changed(&settings, &Settings::changed);

    EXPECT_TRUE(settings.removeDoctor(u"李医生"_s));
    EXPECT_FALSE(settings.removeDoctor(u"李医生"_s));
    EXPECT_TRUE(settings.removeReferringDoctor(u"内科"_s, u"张三"_s));
    EXPECT_FALSE(settings.removeReferringDoctor(u"内科"_s, u"李四"_s));
    EXPECT_TRUE(settings.removeDepartment(u"外科"_s));
    EXPECT_FALSE(settings.removeDepartment(u"外科"_s));

    EXPECT_EQ(settings.values().doctors, (QStringList{u"王医生"_s, u"周医生"_s}));
    EXPECT_EQ(settings.values().doctorListText, u"王医生§周医生§"_s);
    EXPECT_EQ(settings.values().departments, QStringList{u"内科"_s});
    EXPECT_EQ(fileText(), u"[sjks]\r\n内科=赵六§\r\n[jcys]\r\njcysxm=王医生§周医生§\r\n"_s);
    EXPECT_EQ(changed, QList<QList<QVariant>>{{QVariant::fromValue(Key::DoctorList)}});
    // Removing a department also announces its doctor list, since that list is now gone.
    EXPECT_EQ(doctors, (QList<QList<QVariant>>{{u"内科"_s}, {u"外科"_s}}));
    EXPECT_EQ(departments, QList<QList<QVariant>>{{}});
}

TEST_F(StoredSettingsTest, ARemovalTheFileRefusesKeepsTheLists)
{
    writeFile(u"[sjks]\r\n内科=张三§\r\n[jcys]\r\njcysxm=王医生§\r\n"_s);
    Settings settings(path());
    const StoredSettings before = settings.load();
    // Something that is no settings file took its place: it is never written.
    ASSERT_TRUE(QFile::remove(path()) && QDir().mkdir(path()));
    QSignalSpy departments(&settings, &Settings::departmentsChanged);
    QSignalSpy changed(&settings, &Settings::changed);

    EXPECT_FALSE(settings.removeDoctor(u"王医生"_s));
    EXPECT_FALSE(settings.removeDepartment(u"内科"_s));
    // The held lists must still match what was loaded, and no signal may go out, so listeners are
    // not told of a removal that the file did not take.
    EXPECT_EQ(settings.values().doctors, before.doctors);
    EXPECT_EQ(settings.values().doctorListText, before.doctorListText);
    EXPECT_EQ(settings.values().departments, before.departments);
    EXPECT_TRUE(departments.isEmpty());
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(StoredSettingsTest, EveryDepartmentIsListedHoweverLongTheList)
{
    // Forty names of eight bytes: far beyond the 255 bytes the old list held.
    QString text = QStringLiteral("[sjks]\r\n");
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        // Padding to two digits keeps each name at eight GBK bytes: three characters of two bytes
        // and two digits. Forty of them make 320 bytes.
        names << QStringLiteral("第%1科室").arg(i, 2, 10, QLatin1Char('0'));
        text += names.last() + QStringLiteral("=\r\n");
    }
    writeFile(text);
    EXPECT_EQ(load().departments, names);
}

TEST(Settings, AWriteThatFailsKeepsTheHeldValueAndSaysSo)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the file can be neither read nor created. Loading gives
    // the defaults, which is why the size held after the failed write is 10.
    Settings settings(dir.filePath(u"没有的文件夹/set.dll"_s));
    settings.load();
    QSignalSpy changed(&settings, &Settings::changed);
    EXPECT_FALSE(settings.setFontSize(14));
    EXPECT_EQ(settings.values().fontSize, 10);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
