#include "PictureWorker.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace imaging {
namespace {

// A disk that cannot keep up must not fill the memory with frames waiting
// to be written; but a full queue makes the window thread wait, so it must
// not fill in an ordinary burst of presses. A capture waits as the device's
// own frame (a full HD YUV frame is 3 MB; it becomes an 8 MB picture only
// when its job runs): 64 queued hold about 200 MB, and a job takes about
// 25 ms, so only more than 64 presses faster than the disk ever wait.
constexpr std::size_t kMaxQueuedJobs = 64;

#ifdef Q_OS_LINUX
constexpr int kWorkerNiceness = 5;
#endif

} // namespace

PictureWorker::PictureWorker(QObject *parent)
    : QObject(parent)
    , m_thread([this] { run(); })
{
}

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PictureWorker::post(std::function<void()> work, std::function<void()> done)
{
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_jobs.size() < kMaxQueuedJobs; });
        m_jobs.push_back({std::move(work), std::move(done)});
    }
    m_wake.notify_one();
}

void PictureWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void PictureWorker::run()
{
#ifdef Q_OS_LINUX
    // Writing pictures yields to the window thread when both want a core
    // (the ordinary scheduler's niceness, per thread on Linux).
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, and every job has run
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        m_room.notify_all();
        lock.unlock();

        job.work();
        job.work = nullptr; // its pictures are released here, not on the window thread
        if (job.done) {
            // Dropped if this object is gone by then.
            QMetaObject::invokeMethod(this, std::move(job.done), Qt::QueuedConnection);
        }

        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace imaging
