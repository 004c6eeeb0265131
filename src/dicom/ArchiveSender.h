#pragma once
// The archive outbox at work: on the window thread it picks the examination
// due first from the side table, takes its package (a quick read), and
// hands composing and sending to a thread of its own; the result is written
// back to the side table on the window thread when it arrives, outside any
// other transaction. Failed sends are tried again with back-off
// (retryDelaySeconds), and so is everything when an outcome cannot be
// written back; the examination's records are never touched. A warning that
// recurs is logged once, then counted. One
// send at a time; the window never waits for the network.
//
// Destroying the sender waits for a send in progress to end (at most the
// network timeouts); its result is then written at the next start.
#include "ArchiveJob.h"
#include "NetworkConfig.h"
#include "RepeatedLines.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class QThread;
class RecordFile;
namespace settings {
class Settings;
}

namespace dicom {

class ArchiveSender : public QObject
{
    Q_OBJECT
public:
    // `mayWrite`: the main database is open and may be written (a login
    // happened, not a view-only file); nothing is sent or written otherwise.
    ArchiveSender(RecordFile &db, settings::Settings &settings, std::function<bool()> mayWrite,
                  QObject *parent = nullptr);
    ~ArchiveSender() override;

    // Looks at the outbox now (after a save, a login, a settings change).
    void kick();
    // "重新发送": queues the examination again and sends it; false (with
    // `error`) when it has no archive row or the row cannot be written.
    bool resend(qint64 itemNumber, QString *error = nullptr);
    bool busy() const { return m_running; }
    // Milliseconds until the outbox is looked at again; -1 when no look is
    // planned.
    int msUntilNextLook() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }

signals:
    // The row of the examination changed (queued, archived, failed).
    void stateChanged(qint64 itemNumber);
    // One send ended.
    void sent(qint64 itemNumber, bool ok, const QString &reason);

private:
    void tick();
    void finish(qint64 itemNumber, const QString &path, const dicom::ArchiveResult &result);
    void scheduleAt(const QDateTime &when);
    // The outcome of a send could not be written to the outbox: the row
    // still looks due, so nothing is sent again before the back-off ends.
    void holdOff();
    // The outbox took the outcome: the next due row may go at once.
    void recorded();
    void warn(const QString &line);

    RecordFile &m_db;
    settings::Settings &m_settings;
    std::function<bool()> m_mayWrite;
    QTimer m_timer;
    QThread *m_thread = nullptr;
    bool m_running = false;
    int m_unrecorded = 0;   // sends in a row whose outcome the outbox did not take
    QDateTime m_heldUntil;  // no send before this
    RepeatedLines m_warnings;
};

} // namespace dicom
