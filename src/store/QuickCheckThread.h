#pragma once
// SQLite's quick check of one connection on a thread of its own. The owner
// guarantees that nothing else uses the connection while the check runs:
// before any other use it calls stop(), which interrupts the check (SQLite
// answers an interrupt within a page or so) and waits for the thread.
#include <QStringList>

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace recordstore {

class QuickCheckThread
{
public:
    enum class State { Running, Interrupted, Sound, Damaged, Failed };

    // Starts the check on `db`, which must have no statement in progress.
    explicit QuickCheckThread(sqlite3 *db);
    ~QuickCheckThread(); // stops it
    QuickCheckThread(const QuickCheckThread &) = delete;
    QuickCheckThread &operator=(const QuickCheckThread &) = delete;

    void stop();
    // Running until the thread has ended; then what it found.
    State state();
    // Once state() is no longer Running. Damaged: SQLite's findings; Failed:
    // why the check could not run.
    const QStringList &problems() const { return m_problems; }

private:
    void run();
    void join();

    sqlite3 *m_db;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_ended{false};
    State m_state = State::Running; // written by the thread, read after join()
    QStringList m_problems;
    std::thread m_thread;
};

} // namespace recordstore
