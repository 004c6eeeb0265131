// The capture worker: jobs in order on another thread, follow-ups in order
// on the owner's thread, and waiting until everything posted has run.
#include "PictureWorker.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace imaging;

TEST(PictureWorker, RunsJobsInOrderAndFollowsUpOnTheOwnersThread)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    std::vector<int> ran;      // worker thread only, until idle
    std::vector<int> followed; // owner's thread
    std::atomic<bool> offTheOwnersThread{true};
    QThread *owner = QThread::currentThread();
    {
        PictureWorker worker;
        for (int i = 0; i < 40; ++i) {
            worker.post(
                [&, i] {
                    if (QThread::currentThread() == owner)
                        offTheOwnersThread = false;
                    if (i == 0) // a slow first job: the others wait their turn
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ran.push_back(i);
                },
                [&, i] {
                    EXPECT_EQ(QThread::currentThread(), owner);
                    followed.push_back(i);
                });
        }
        worker.waitUntilIdle();
        ASSERT_EQ(ran.size(), 40u);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(ran[i], i);
        EXPECT_TRUE(offTheOwnersThread);
        QCoreApplication::processEvents();
        ASSERT_EQ(followed.size(), 40u);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(followed[i], i);

        // Jobs still queued when the worker goes are run; their follow-ups are not.
        worker.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ran.push_back(40);
        }, [&] { followed.push_back(40); });
    }
    EXPECT_EQ(ran.size(), 41u);
    QCoreApplication::processEvents();
    EXPECT_EQ(followed.size(), 40u);
}
