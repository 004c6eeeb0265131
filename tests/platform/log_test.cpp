/*
 * Checks the log file and two helpers that feed it. uslog::install() sends Qt's log messages to a
 * file of limited size, and the tests read that file back as text. ui::find() logs the name of a
 * control it cannot find. RepeatedLines thins out recurring lines before they are logged: it
 * writes nothing itself but returns the lines to log.
 */
#include "ControlLookup.h"
#include "Log.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcTest, "usw.test")

QString fileText(const QString &path)
{
    // A file that cannot be opened reads as empty text, so checks for wanted text fail on it.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Log, KeptAcrossRunsInAFileOfCappedSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"数据/uswkstn.log"_s); // the folder is made as needed
    ASSERT_TRUE(uslog::install(path, 4096));
    qCWarning(lcTest) << "first run:" << u"记录失败"_s;
    // A later run appends to what the earlier one left.
    ASSERT_TRUE(uslog::install(path, 4096));
    qCWarning(lcTest) << "second run";
    const QString text = fileText(path);
    EXPECT_TRUE(text.contains(u"warning usw.test: first run: \"记录失败\""_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"second run"_s));

    // Past the cap the file starts anew and the older lines move to ".1".
    for (int i = 0; i < 100; ++i)
        qCWarning(lcTest) << "line" << i << QString(60, u'x');
    // Each of the 100 lines holds 60 letters x, so more than 6000 bytes are written against a cap
    // of 4096 and the file must start anew at least once. The newest line has to be in the current
    // file.
    EXPECT_LE(QFile(path).size(), 4096);
    EXPECT_LE(QFile(path + u".1"_s).size(), 4096);
    EXPECT_TRUE(fileText(path).contains(u"line 99 "_s));
    EXPECT_FALSE(fileText(path + u".1"_s).isEmpty());
}

TEST(Log, AMissingControlIsLoggedWithItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"uswkstn.log"_s);
    ASSERT_TRUE(uslog::install(path));
    QObject root;
    root.setObjectName(u"主窗口"_s);
    QObject child(&root);
    child.setObjectName(u"姓名编辑框"_s);
    EXPECT_EQ(ui::find<QObject>(&root, "姓名编辑框"), &child);
    // The name differs from the child's in one character, the kind of slip the log is meant to
    // show.
    EXPECT_EQ(ui::find<QObject>(&root, "姓名编缉框"), nullptr);
    const QString text = fileText(path);
    // Names may appear with or without quotes.
    EXPECT_TRUE(text.contains(u"usw.controls: no control \"姓名编缉框\" of type QObject under \"主窗口\""_s)
                || text.contains(u"usw.controls: no control 姓名编缉框 of type QObject under 主窗口"_s))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"no control 姓名编辑框"_s));
}

} // namespace

#include "RepeatedLines.h"

namespace {

// A failure that recurs 409 times between two others: logged once, then
// counted at 10 and 100 repeats, and the rest when flushed.
TEST(RepeatedLines, ALineIsLoggedOnceThenCounted)
{
    RepeatedLines lines;
    QStringList logged;
    // This extra "b" puts b one ahead of a: 411 calls make 410 repeats, while 410 calls of a make
    // 409. That is why b reaches 10 and 100 first.
    logged << lines.take(QStringLiteral("b"));
    for (int i = 0; i < 410; ++i)
        logged << lines.take(QStringLiteral("a")) << lines.take(QStringLiteral("b"));
    EXPECT_EQ(logged, (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b (repeated 10 times)"),
                                   QStringLiteral("a (repeated 10 times)"), QStringLiteral("b (repeated 100 times)"),
                                   QStringLiteral("a (repeated 100 times)")}));
    QStringList rest = lines.flush();
    // Sorted because the order of the flushed lines is not part of what is checked.
    rest.sort();
    // The count covers all repeats since the line first appeared, 409 and not the 309 since the
    // last report.
    EXPECT_EQ(rest, (QStringList{QStringLiteral("a (repeated 409 times)"), QStringLiteral("b (repeated 410 times)")}));
    EXPECT_TRUE(lines.flush().isEmpty());
    // After a flush the line counts as new and is logged in full again.
    EXPECT_EQ(lines.take(QStringLiteral("a")), QStringList{QStringLiteral("a")});
}

} // namespace
