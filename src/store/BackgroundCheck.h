#pragma once
// The check of the database in use after login: SQLite's quick check on a
// thread of its own (RecordFile::startQuickCheck). Every use of the database
// interrupts it, so it is started again once the database has been left
// alone for a while; on a sound file it ends by itself, on a damaged one it
// says what SQLite found.
#include "RecordFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class BackgroundCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    // How long the database must stay untouched before an interrupted check
    // starts again.
    static constexpr int kRestartAfterMs = 2000;

    explicit BackgroundCheck(RecordFile &db, QObject *parent = nullptr);

    // Checks the open database `alias` from the start.
    void start(const QString &alias);
    void stop();
    bool running() const { return m_timer.isActive(); }

signals:
    // The check went through: `problems` empty for a sound file, otherwise
    // SQLite's findings (or why the check could not run).
    void finished(const QStringList &problems);

private:
    void poll();

    RecordFile &m_db;
    QString m_alias;
    QTimer m_timer;
    int m_idleMs = 0; // since the check was last interrupted or could not start
    bool m_waiting = false;
};
