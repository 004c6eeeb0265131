#include "InstanceLock.h"

#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

int runHelperTry(const QString &folder)
{
    QProcess helper;
    helper.start(QStringLiteral(LOCK_HELPER_PATH), {folder, QStringLiteral("try")});
    if (!helper.waitForFinished(60000) || helper.exitStatus() != QProcess::NormalExit)
        return -1;
    return helper.exitCode();
}

TEST(InstanceLock, SecondProcessIsRefusedWhileTheFirstHoldsTheLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("uswkstn.txt")), "left over"));
    {
        InstanceLock lock(dir.path());
        ASSERT_TRUE(lock.acquire());
        EXPECT_EQ(readBytes(lock.filePath()), QByteArray::number(qint64(::getpid())) + '\n');
        EXPECT_EQ(runHelperTry(dir.path()), 1);
        EXPECT_TRUE(lock.isHeld());
    }
    EXPECT_EQ(runHelperTry(dir.path()), 0);
}

TEST(InstanceLock, LockIsFreeAgainWhenTheHoldingProcessEnds)
{
    QTemporaryDir dir;
    QProcess holder;
    holder.start(QStringLiteral(LOCK_HELPER_PATH), {dir.path(), QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForStarted(60000));
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    InstanceLock refused(dir.path());
    EXPECT_FALSE(refused.acquire());
    EXPECT_FALSE(refused.isHeld());

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    ASSERT_EQ(holder.exitCode(), 0);

    InstanceLock next(dir.path());
    EXPECT_TRUE(next.acquire());
}

TEST(InstanceLock, FolderThatCannotHoldTheFileRefuses)
{
    QTemporaryDir dir;
    InstanceLock lock(dir.filePath(QStringLiteral("no/such/folder")));
    EXPECT_FALSE(lock.acquire());
    EXPECT_FALSE(lock.isHeld());
}

} // namespace

namespace {

TEST(InstanceLock, APlantedLinkIsNeitherFollowedNorTruncated)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("database.edb"));
    ASSERT_TRUE(writeBytes(victim, "examinations"));
    ASSERT_TRUE(QFile::link(victim, dir.filePath(QStringLiteral("uswkstn.txt"))));
    InstanceLock lock(dir.path());
    EXPECT_FALSE(lock.acquire());
    EXPECT_EQ(readBytes(victim), QByteArray("examinations"));
    EXPECT_TRUE(QFileInfo(lock.filePath()).isSymLink());
}

} // namespace
