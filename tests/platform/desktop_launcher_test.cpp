/*
 * Checks the desktop files that start the program: writing one, recognising one that already
 * starts a given program, and creating one only when none does. Each test gets its own temporary
 * folder in place of the user's desktop. createLauncher() writes the file and launcherPointsTo()
 * reads it back, so the two must agree on quoting and escaping. ensureLauncher() joins them, and
 * its tests look at which files exist afterwards.
 */
#include "DesktopLauncher.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kName = u"澄川超声工作站"_s;

class DesktopLauncherTest : public ::testing::Test
{
protected:
    QTemporaryDir desk;
    // The launcher's file name is the display name plus ".desktop". This member is built from
    // desk, so it must stay declared after it.
    QString ours = desk.filePath(kName + u".desktop"_s);
};

TEST_F(DesktopLauncherTest, CreatedLauncherPointsToTheProgram)
{
    // Blanks, Chinese letters, quotes, a dollar sign, backticks, a backslash and a percent sign
    // all have a meaning in an Exec line or need quoting there. Each path must survive being
    // written and read back.
    const QString paths[] = {
        u"/opt/usw/uswkstn"_s,
        u"/home/医生 甲/澄川 超声/uswkstn"_s,
        u"/srv/odd \"q\" $HOME `x` back\\slash 100%/uswkstn"_s,
    };
    for (const QString &exe : paths) {
        // Removing the launcher of the previous path leaves just this round's file for the checks
        // to find.
        QFile::remove(ours);
        const QString workDir = QFileInfo(exe).path();
        ASSERT_TRUE(desktop::createLauncher(desk.path(), kName, exe, workDir)) << exe.toStdString();

        EXPECT_TRUE(desktop::launcherPointsTo(desk.path(), exe)) << exe.toStdString();
        // The match is on the whole path: neither a longer name that starts with exe nor the
        // folder holding it counts.
        EXPECT_FALSE(desktop::launcherPointsTo(desk.path(), exe + u"2"_s)) << exe.toStdString();
        EXPECT_FALSE(desktop::launcherPointsTo(desk.path(), QFileInfo(exe).path()))
            << exe.toStdString();
        EXPECT_TRUE(QFileInfo(ours).permissions() & QFileDevice::ExeOwner);
        const QString text = QString::fromUtf8(readBytes(ours));
        EXPECT_TRUE(text.startsWith(u"[Desktop Entry]\n"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"\nType=Application\n"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"\nName=澄川超声工作站\n"_s)) << text.toStdString();
    }
    // The plain case spelt out, as a desktop reads it.
    ASSERT_TRUE(desktop::createLauncher(desk.path(), kName, u"/home/医生 甲/uswkstn"_s,
                                        u"/home/医生 甲"_s));
    EXPECT_EQ(QString::fromUtf8(readBytes(ours)),
              u"[Desktop Entry]\nType=Application\nName=澄川超声工作站\n"
              u"Exec=\"/home/医生 甲/uswkstn\"\nPath=/home/医生 甲\n"_s);
}

TEST_F(DesktopLauncherTest, ReadsExecWrittenByOthers)
{
    struct Case
    {
        QByteArray content;
        bool pointsToExe;
    };
    // Blanks around "=", arguments after the program, quotes and CR LF line ends are accepted. A
    // longer file name, the program as a mere argument of env, and an Exec in another group are
    // not: in the sixth case the [Desktop Entry] group itself starts /bin/true.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=/opt/usw/uswkstn\n", true},
        {"[Desktop Entry]\nExec = /opt/usw/uswkstn --full %U\n", true},
        {"[Desktop Entry]\r\nExec=\"/opt/usw/uswkstn\" %f\r\n", true},
        {"[Desktop Entry]\nExec=/opt/usw/uswkstn2\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/env /opt/usw/uswkstn\n", false},
        {"[Desktop Action x]\nExec=/opt/usw/uswkstn\n[Desktop Entry]\nExec=/bin/true\n", false},
        {"[Desktop Entry]\nName=no exec\n", false},
        {"\xFF\xFE garbage \x00\x01", false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeBytes(desk.filePath(u"other.desktop"_s), c.content));
        EXPECT_EQ(desktop::launcherPointsTo(desk.path(), u"/opt/usw/uswkstn"_s), c.pointsToExe)
            << c.content.toStdString();
    }
    // Only "*.desktop" files count.
    ASSERT_TRUE(writeBytes(desk.filePath(u"other.desktop"_s), ""));
    // The text would match in a launcher, so the name alone keeps it out.
    ASSERT_TRUE(writeBytes(desk.filePath(u"notes.txt"_s), "[Desktop Entry]\nExec=/opt/usw/uswkstn\n"));
    EXPECT_FALSE(desktop::launcherPointsTo(desk.path(), u"/opt/usw/uswkstn"_s));
}

TEST_F(DesktopLauncherTest, EnsureCreatesOnlyWhenNoLauncherPointsToTheProgram)
{
    const QString exe = u"/opt/澄川 超声/uswkstn"_s;
    const QString foreign = desk.filePath(u"editor.desktop"_s);
    const QString mine = desk.filePath(u"my shortcut.desktop"_s);

    // A launcher for another program must not stop ours from being created.
    ASSERT_TRUE(writeBytes(foreign, "[Desktop Entry]\nType=Application\nExec=/usr/bin/editor %F\n"));
    ASSERT_TRUE(desktop::ensureLauncher(desk.path(), kName, exe, u"/opt/澄川 超声"_s));
    EXPECT_TRUE(QFile::exists(ours));
    EXPECT_TRUE(desktop::launcherPointsTo(desk.path(), exe));

    ASSERT_TRUE(QFile::remove(ours));
    // Now a launcher under another name starts the program. ensureLauncher() still reports
    // success, yet creates no second file and leaves the user's one byte for byte as it was.
    ASSERT_TRUE(writeBytes(mine, "[Desktop Entry]\nExec=\"/opt/澄川 超声/uswkstn\"\n"));
    ASSERT_TRUE(desktop::ensureLauncher(desk.path(), kName, exe, u"/opt/澄川 超声"_s));
    EXPECT_FALSE(QFile::exists(ours));
    EXPECT_EQ(readBytes(mine), QByteArray("[Desktop Entry]\nExec=\"/opt/澄川 超声/uswkstn\"\n"));
}

TEST_F(DesktopLauncherTest, RefusesTextsThatWouldBreakTheFile)
{
    EXPECT_FALSE(desktop::createLauncher(desk.path(), kName, u"/opt/a\nb"_s, u"/opt"_s));
    EXPECT_FALSE(desktop::createLauncher(desk.path(), u"a/b"_s, u"/opt/x"_s, u"/opt"_s));
    EXPECT_FALSE(desktop::createLauncher(desk.filePath(u"missing"_s), kName, u"/opt/x"_s, u"/opt"_s));
    // A refused call leaves no half-written file behind and does not create the missing folder.
    EXPECT_TRUE(QDir(desk.path()).isEmpty());
}

} // namespace
