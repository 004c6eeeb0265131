// The screenshot tool, run as the guide's retake script runs it (here without
// a display): every picture is the window at its own size, pixel for pixel,
// even where the screen asks for scaling, and the working folder, whose path
// the login page shows, has its fixed readable name and is gone afterwards.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ScreenshotTool, GuidePicturesAtTheWindowsOwnSizeFromAReadableFolder)
{
    QTemporaryDir out;
    QTemporaryDir temp; // the tool's temporary folder
    ASSERT_TRUE(out.isValid() && temp.isValid());
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"QT_SCALE_FACTOR"_s, u"2"_s); // a high-density screen
    env.insert(u"TMPDIR"_s, temp.path());
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(USWKSTN_SCREENSHOTS), {out.path(), u"--help-pages"_s});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QString output = QString::fromUtf8(tool.readAll());
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << output.toStdString();

    // The database the login page shows lies in the folder of the fixed name.
    const QString work = temp.filePath(u"超声工作站示例"_s);
    EXPECT_TRUE(output.contains(work + u"/超声检查.edb"_s)) << output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work));

    for (const QString name : {u"login"_s, u"diagnosis"_s, u"diseases"_s, u"records"_s, u"search"_s, u"settings"_s}) {
        const QImage picture(out.filePath(name + u".png"_s));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(picture.size(), QSize(994, 687)) << name.toStdString(); // the main window's client area
    }
}

} // namespace
