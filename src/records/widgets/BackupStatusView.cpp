/*
 * Keeps a label and the hint line in step with the background backup. A request stores its paths,
 * and its outcome arrives in ended() either directly or through the finished signal.
 */
#include "BackupStatusView.h"

#include "BackgroundBackup.h"
#include "ControlLookup.h"

#include <QLabel>

BackupStatusView::BackupStatusView(QWidget *window, BackgroundBackup *backup, WindowHooks hooks, QObject *parent)
    : QObject(parent)
    , m_label(ui::find<QLabel>(window, "上次备份标签"))
    , m_backup(backup)
    , m_hooks(std::move(hooks))
{
    connect(m_backup, &BackgroundBackup::finished, this, [this](bool ok, const QString &) { ended(ok); });
}

void BackupStatusView::asked(const QString &databasePath, const QString &folder, bool started)
{
    // Stored before ended() can run, which reads both to look up the last backup.
    m_database = databasePath;
    m_folder = backupFolderOf(databasePath, folder);
    if (!started)
        ended(false);
    else if (!m_backup->running()) // today's exists already
        ended(true);
}

void BackupStatusView::ended(bool ok)
{
    const QDate today = m_hooks.now().date();
    const QDate last = lastBackupDay(m_database, m_folder);
    if (m_label) {
        m_label->setText(lastBackupText(last));
        m_label->setStyleSheet(backupOverdue(last, today) ? QStringLiteral("color: red") : QString());
    }
    // tellOn comes last, so a success or a missing hook does not reach the once-a-day notice.
    if (!ok && m_hooks.showHint && m_notice.tellOn(today))
        m_hooks.showHint(backupFailedHint(m_folder));
}
