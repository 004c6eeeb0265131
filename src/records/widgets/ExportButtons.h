#pragma once
// Window wiring of 导出全员按钮 and 导出此人按钮 on the records tab: the range
// from 时间段日期框1/2, the department from 导出科组合框, for 导出此人 the
// patient of the record view; then the save dialog and an export that runs
// in slices on a timer behind a progress dialog that can cancel it. The
// rules live in ExaminationExport and ExaminationExportJob.
#include "Dialogs.h"
#include "WindowHooks.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class ExaminationExportJob;
class QProgressDialog;
class QPushButton;
class QWidget;
class RecordFile;

class ExportButtons : public QObject {
    Q_OBJECT
public:
    ExportButtons(QWidget *window, RecordFile &db, Dialogs &dialogs, WindowHooks hooks);
    ~ExportButtons() override;

    void exportAll();
    void exportPatient();
    bool running() const { return m_job != nullptr; }

private:
    void start(bool thisPatient);
    void tick();
    void finish();

    QWidget *m_window;
    RecordFile &m_db;
    Dialogs &m_dialogs;
    WindowHooks m_hooks;
    QPushButton *m_allButton = nullptr;
    QPushButton *m_patientButton = nullptr;
    QTimer m_timer;
    std::unique_ptr<ExaminationExportJob> m_job;
    QPointer<QProgressDialog> m_progress;
};
