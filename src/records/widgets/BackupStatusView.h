#pragma once
// The daily backup's outcome shown to the doctor: "上次备份：…" on the settings
// page (red when older than two days) and a failure on the hint line, once a
// day.
#include "BackupStatus.h"
#include "WindowHooks.h"

#include <QObject>
#include <QString>

class BackgroundBackup;
class QLabel;
class QWidget;

class BackupStatusView : public QObject {
    Q_OBJECT
public:
    BackupStatusView(QWidget *window, BackgroundBackup *backup, WindowHooks hooks, QObject *parent = nullptr);

    // Today's backup of `databasePath` into `folder` (empty: "备份" beside it)
    // was asked for: `started` false when it could not even start.
    void asked(const QString &databasePath, const QString &folder, bool started);

private:
    void ended(bool ok);

    QLabel *m_label = nullptr;
    BackgroundBackup *m_backup;
    WindowHooks m_hooks;
    BackupFailureNotice m_notice;
    QString m_database;
    QString m_folder;
};
