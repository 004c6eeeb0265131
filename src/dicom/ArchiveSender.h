#pragma once
// The archive outbox at work: on the window thread it picks the examination
// due first from the side table, takes its package (a quick read), and
// hands composing and sending to a thread of its own; the result is written
// back to the side table on the window thread when it arrives, outside any
// other transaction. Failed sends are tried again with back-off
// (retryDelaySeconds); the examination's records are never touched. One
// send at a time; the window never waits for the network.
//
// Destroying the sender waits for a send in progress to end (at most the
// network timeouts); its result is then written at the next start.
#include "ArchiveJob.h"
#include "NetworkConfig.h"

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

signals:
    // The row of the examination changed (queued, archived, failed).
    void stateChanged(qint64 itemNumber);
    // One send ended.
    void sent(qint64 itemNumber, bool ok, const QString &reason);

private:
    void tick();
    void finish(qint64 itemNumber, const QString &path, const dicom::ArchiveResult &result);
    void scheduleAt(const QDateTime &when);

    RecordFile &m_db;
    settings::Settings &m_settings;
    std::function<bool()> m_mayWrite;
    QTimer m_timer;
    QThread *m_thread = nullptr;
    bool m_running = false;
};

} // namespace dicom
