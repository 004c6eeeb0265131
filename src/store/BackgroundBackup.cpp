/*
 * Copies the database in small steps driven by a timer on the event loop. start prepares the plan
 * and opens the copy, slice advances it on each timeout, and end clears the state and reports the
 * result. m_copy doubles as the running flag, and m_db is held by reference, so it must outlive
 * this object.
 */
#include "BackgroundBackup.h"

#include "DailyBackup.h"
#include "StoreLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

BackgroundBackup::BackgroundBackup(RecordFile &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    m_timer.setInterval(0); // a slice whenever the window has nothing else to do
    connect(&m_timer, &QTimer::timeout, this, &BackgroundBackup::slice);
}

BackgroundBackup::~BackgroundBackup() = default;

bool BackgroundBackup::start(const QDate &today, const QString &folder)
{
    // A second call during a copy joins the one under way.
    if (m_copy)
        return true;
    const BackupSetup setup = prepareBackup(m_db, today, folder);
    if (!setup.error.isEmpty()) {
        qCWarning(lcStore).noquote() << "no daily backup:" << setup.error;
        return false;
    }
    m_folder = setup.folder;
    const QDir backups(m_folder);
    const BackupPlan &plan = setup.plan;
    // Nothing due also returns true, but no finished signal follows.
    if (!plan.due)
        return true;
    m_copy = m_db.startCopy(backups.filePath(plan.todayName));
    if (!m_copy) {
        qCWarning(lcStore).noquote() << "no daily backup:" << m_db.lastError();
        return false;
    }
    m_toDelete = plan.toDelete;
    m_timer.start();
    return true;
}

void BackgroundBackup::slice()
{
    if (!m_copy) {
        m_timer.stop();
        return;
    }
    switch (m_copy->step(kPagesPerSlice)) {
    case RecordFile::SteppedCopy::State::More:
        // Waiting for the disk needs no turn of every idle moment.
        m_timer.setInterval(m_copy->flushing() ? kFlushPollMs : 0);
        return;
    case RecordFile::SteppedCopy::State::Failed:
        end(false, m_copy->error());
        return;
    case RecordFile::SteppedCopy::State::Done:
        break;
    }
    QString reason = u"backed up to %1"_s.arg(m_copy->targetPath());
    // A file that cannot be deleted only adds to the message; the backup still counts as made.
    for (const QString &name : m_toDelete) {
        if (!QFile::remove(QDir(m_folder).filePath(name)))
            reason += u"; cannot delete %1"_s.arg(name);
    }
    end(true, reason);
}

void BackgroundBackup::end(bool ok, const QString &reason)
{
    m_timer.stop();
    // The flush wait may have left 20 ms here; the next copy starts at full pace again.
    m_timer.setInterval(0);
    // Released before the signal, so a handler sees running() as false and may call start again.
    m_copy.reset();
    m_toDelete.clear();
    if (ok)
        qCInfo(lcStore).noquote() << "daily backup:" << reason;
    else
        qCWarning(lcStore).noquote() << "no daily backup:" << reason;
    emit finished(ok, reason);
}
