/*
 * A repeating timer drives a small state machine: while m_waiting is set, poll() counts quiet time
 * until it may try a start, otherwise it asks the record file how the running check stands. An
 * interrupted check goes back to waiting; a finished one stops the timer before finished() is
 * emitted, so a slot may call start() again.
 */
#include "BackgroundCheck.h"

#include "StoreLog.h"

BackgroundCheck::BackgroundCheck(RecordFile &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &BackgroundCheck::poll);
}

void BackgroundCheck::start(const QString &alias)
{
    m_alias = alias;
    // A refused start is not reported here: it only sets m_waiting, and poll() tries again later.
    m_waiting = !m_db.startQuickCheck(alias);
    m_idleMs = 0;
    m_timer.start();
}

void BackgroundCheck::stop()
{
    m_timer.stop();
}

void BackgroundCheck::poll()
{
    if (m_waiting) {
        // Restarted only after a quiet spell: a check that every click of
        // the doctor interrupts would never end anyway.
        m_idleMs += kPollMs;
        // Each tick adds 100, so the 20th tick after an interruption reaches 2000 and tries the
        // start.
        if (m_idleMs < kRestartAfterMs)
            return;
        m_idleMs = 0;
        m_waiting = !m_db.startQuickCheck(m_alias);
        return;
    }
    QStringList problems;
    switch (m_db.quickCheckState(m_alias, &problems)) {
    case RecordFile::QuickCheck::Running:
        return;
    case RecordFile::QuickCheck::Interrupted:
    case RecordFile::QuickCheck::None: // the database was closed and opened again
        m_waiting = true;
        m_idleMs = 0;
        return;
    case RecordFile::QuickCheck::Sound:
        m_timer.stop();
        qCInfo(lcStore).noquote() << QStringLiteral("quick check of %1: sound").arg(m_alias);
        emit finished({});
        return;
    case RecordFile::QuickCheck::Failed:
    case RecordFile::QuickCheck::Damaged:
        m_timer.stop();
        // An empty list means a sound file to the receivers of finished(), so a failure must carry
        // at least one line.
        if (problems.isEmpty())
            problems << QStringLiteral("the check gave no reason");
        qCWarning(lcStore).noquote() << QStringLiteral("quick check of %1 found: %2").arg(m_alias, problems.join(u"; "));
        emit finished(problems);
        return;
    }
}
