#pragma once
// A worker thread for the heavy part of capturing: cutting full-size frames
// and writing BMP files, so a capture never waits for the disk or for
// megabytes of pixels on the window thread. Jobs run one after another in
// the order posted; each job's follow-up runs on the owner's thread.
#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace imaging {

class PictureWorker : public QObject {
    Q_OBJECT
public:
    explicit PictureWorker(QObject *parent = nullptr);
    // Finishes what is queued, then ends the thread (follow-ups are dropped).
    ~PictureWorker() override;

    // Runs `work` on the worker thread after every job posted before it,
    // then `done` (if any) on this object's thread. Waits only while the
    // disk is so far behind that many jobs are queued.
    void post(std::function<void()> work, std::function<void()> done = {});

    // Returns when every posted job has run (before this thread writes a
    // file a job may be writing too).
    void waitUntilIdle();

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::condition_variable m_room;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread; // last: starts when the rest exists
};

} // namespace imaging
