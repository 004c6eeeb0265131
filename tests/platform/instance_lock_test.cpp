/*
 * Checks the lock file that lets one running program at a time use a folder. A second process is
 * played by a helper program, which either tries the lock and reports by its exit code or holds it
 * until its input is closed. Further tests plant something else at the lock's path, or a file of
 * another user, and check that acquire() refuses, leaves it alone and names the reason. A lock
 * that is merely held is told apart from these by failure() and notOurs().
 */
#include "InstanceLock.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the helper's exit code, 0 when it got the lock and 1 when it was refused. A helper that
// does not start, hangs for a minute or crashes gives -1, so it cannot pass for either answer.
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
    // A file left by an earlier run does not count as a lock; its text is replaced by the new
    // holder's process number.
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("uswkstn.txt")), "left over"));
    {
        // The inner block ends the lock's life: its destructor releases it, and the helper's try
        // after the block then succeeds.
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
    // The helper writes this line once it holds the lock. Trying before that would be a race
    // between the two processes.
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    InstanceLock refused(dir.path());
    EXPECT_FALSE(refused.acquire());
    EXPECT_FALSE(refused.isHeld());

    // The end of its input lets the helper finish by itself, and its exit must free the lock.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    ASSERT_EQ(holder.exitCode(), 0);

    // A new object is used, and it succeeds although the lock file has had an earlier holder.
    InstanceLock next(dir.path());
    EXPECT_TRUE(next.acquire());
}

TEST(InstanceLock, FolderThatCannotHoldTheFileRefuses)
{
    QTemporaryDir dir;
    // Missing folders are not created for the lock.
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
    // The lock's name leads to a file with content. Opening it through the link and writing the
    // process number would destroy that content.
    ASSERT_TRUE(QFile::link(victim, dir.filePath(QStringLiteral("uswkstn.txt"))));
    InstanceLock lock(dir.path());
    EXPECT_FALSE(lock.acquire());
    EXPECT_EQ(readBytes(victim), QByteArray("examinations"));
    // The link itself also stays; it is not replaced by a lock file.
    EXPECT_TRUE(QFileInfo(lock.filePath()).isSymLink());
}

} // namespace

namespace {

// What sits at the lock's place, and how a failed acquire() names it.
TEST(InstanceLock, WhatIsNotOursIsNamed)
{
    struct Case {
        const char *what;
        // Puts the obstacle at the lock's own path and tells whether that worked, since a case
        // without its obstacle would prove nothing.
        std::function<bool(const QString &path)> plant;
        InstanceLock::Failure failure;
        const char *reason;
    };
    // The pipe has nobody at its other end, so acquire() must come back with a refusal instead of
    // waiting for one.
    const Case cases[] = {
        {"link", [](const QString &p) { return QFile::link(p + QStringLiteral(".target"), p); },
         InstanceLock::Failure::Link, "symbolic link"},
        {"dangling link", [](const QString &p) { return QFile::link(QStringLiteral("/nonexistent/x"), p); },
         InstanceLock::Failure::Link, "symbolic link"},
        {"folder", [](const QString &p) { return QDir().mkdir(p); }, InstanceLock::Failure::Folder, "folder"},
        {"pipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         InstanceLock::Failure::NotAFile, "not a regular file"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        InstanceLock lock(dir.path());
        ASSERT_TRUE(c.plant(lock.filePath())) << c.what;
        EXPECT_FALSE(lock.acquire()) << c.what;
        EXPECT_EQ(lock.failure(), c.failure) << c.what;
        EXPECT_TRUE(lock.notOurs()) << c.what;
        EXPECT_TRUE(lock.failureReason().contains(QString::fromLatin1(c.reason))) << c.what;
        // The spare lock beside it is ours.
        InstanceLock spare(dir.path(), InstanceLock::kSpareFileName);
        // The obstacle blocks one file name, not the folder: a lock under the spare name can still
        // be had.
        EXPECT_TRUE(spare.acquire()) << c.what;
    }
}

TEST(InstanceLock, AFileOfAnotherUserIsNotOurs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    InstanceLock lock(dir.path());
    ASSERT_TRUE(writeBytes(lock.filePath(), "4242\n"));
    // The file is a regular one with a plausible process number; its owner alone makes it foreign.
    // The number 65534 returns in the reason text below.
    ASSERT_EQ(::chown(QFile::encodeName(lock.filePath()).constData(), 65534, 65534), 0);
    EXPECT_FALSE(lock.acquire());
    EXPECT_EQ(lock.failure(), InstanceLock::Failure::OtherUsers);
    EXPECT_TRUE(lock.failureReason().contains(QStringLiteral("user 65534")));
    EXPECT_EQ(readBytes(lock.filePath()), QByteArray("4242\n"));
}

TEST(InstanceLock, AHeldLockIsNotANotOursFailure)
{
    QTemporaryDir dir;
    InstanceLock first(dir.path());
    ASSERT_TRUE(first.acquire());
    // flock locks belong to the open file: a second open in this process is refused too.
    InstanceLock second(dir.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_EQ(second.failure(), InstanceLock::Failure::Held);
    // Held means that another instance is running, so it must not be reported as a foreign file.
    EXPECT_FALSE(second.notOurs());
}

} // namespace
