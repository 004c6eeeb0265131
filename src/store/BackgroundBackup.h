#pragma once
// The daily backup of the database in use, made a slice at a time between
// the window's other events, so that a login never waits for a copy of a
// large file: today's copy into the backup folder ("备份" beside the
// database unless another is set), named and thinned out as BackupPlan.h
// decides. Old backups are deleted only once today's exists. Closing the
// database cancels a copy that is under way (nothing is left half-written).
#include "RecordFile.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class BackgroundBackup : public QObject {
    Q_OBJECT
public:
    static constexpr int kPagesPerSlice = 256;
    static constexpr int kFlushPollMs = 20;

    explicit BackgroundBackup(RecordFile &db, QObject *parent = nullptr);
    ~BackgroundBackup() override;

    // Starts today's backup of the current database when one is due.
    // `folder` empty means "备份" beside the database file. False (logged)
    // when it cannot start; true when started or not due.
    bool start(const QDate &today, const QString &folder = QString());
    bool running() const { return m_copy != nullptr; }

signals:
    // The backup under way ended: made (and old ones thinned out) or not.
    void finished(bool ok, const QString &reason);

private:
    void slice();
    void end(bool ok, const QString &reason);

    RecordFile &m_db;
    QTimer m_timer;
    std::unique_ptr<RecordFile::SteppedCopy> m_copy;
    QString m_folder;
    QStringList m_toDelete;
};
