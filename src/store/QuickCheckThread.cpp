#include "QuickCheckThread.h"

#include "SqliteSupport.h"

#include <chrono>

namespace recordstore {

QuickCheckThread::QuickCheckThread(sqlite3 *db)
    : m_db(db)
    , m_thread([this] { run(); })
{
}

QuickCheckThread::~QuickCheckThread() { stop(); }

void QuickCheckThread::run()
{
    QStringList rows;
    Stmt check;
    int rc = SQLITE_ERROR;
    if (m_stopping) {
        rc = SQLITE_INTERRUPT;
    } else if (check.prepare(m_db, QStringLiteral("PRAGMA quick_check"))) {
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
            rows.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0))));
    }
    // A stop that came while the statement was being prepared makes the
    // preparing fail: that is an interruption too, not a finding.
    if (m_stopping && rc != SQLITE_DONE)
        rc = SQLITE_INTERRUPT;
    if ((rc & 0xff) == SQLITE_INTERRUPT) {
        m_state = State::Interrupted;
    } else if (rc != SQLITE_DONE) {
        // A damaged page can stop the check itself: that too is damage.
        m_state = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB ? State::Damaged : State::Failed;
        m_problems = {errorText(m_db)};
    } else if (rows == QStringList{QStringLiteral("ok")}) {
        m_state = State::Sound;
    } else {
        m_state = State::Damaged;
        m_problems = rows;
    }
    check = Stmt(); // finalized here, on the thread that used it
    m_ended = true;
}

void QuickCheckThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void QuickCheckThread::stop()
{
    m_stopping = true;
    // An interrupt that comes before the check's statement has started is
    // forgotten when it starts, so it is repeated until the thread has ended.
    while (!m_ended) {
        sqlite3_interrupt(m_db);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    join();
}

QuickCheckThread::State QuickCheckThread::state()
{
    if (!m_ended)
        return State::Running;
    join();
    return m_state;
}

} // namespace recordstore
