/*
 * Turns a button click into a spreadsheet export done in slices. start() collects the filter and
 * the target path, giving up silently if one is missing, then creates the job and the progress
 * dialog and starts the timer. Each tick() runs one step of the job and shows how far it is, until
 * the state is neither Reading nor Writing; finish() then restores the buttons and reports the
 * outcome. m_job is the shared switch: while it is set an export is running and start() refuses
 * another.
 */
#include "ExportButtons.h"

#include "ControlLookup.h"
#include "ExaminationExportJob.h"
#include "RecordFile.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records read per timer tick: a few milliseconds' work.
constexpr int kSlice = 500;

} // namespace

// The window is also the QObject parent and deletes this object. `db` and `dialogs` are kept by
// reference and must outlive it.
ExportButtons::ExportButtons(QWidget *window, RecordFile &db, Dialogs &dialogs, WindowHooks hooks)
    : QObject(window)
    , m_window(window)
    , m_db(db)
    , m_dialogs(dialogs)
    , m_hooks(std::move(hooks))
{
    m_allButton = ui::find<QPushButton>(window, "导出全员按钮");
    m_patientButton = ui::find<QPushButton>(window, "导出此人按钮");
    if (m_allButton)
        connect(m_allButton, &QPushButton::clicked, this, &ExportButtons::exportAll);
    if (m_patientButton)
        connect(m_patientButton, &QPushButton::clicked, this, &ExportButtons::exportPatient);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ExportButtons::tick);
}

// Defined here because the header only forward-declares ExaminationExportJob, and unique_ptr needs
// the complete type to delete it.
ExportButtons::~ExportButtons() = default;

void ExportButtons::exportAll() { start(false); }

void ExportButtons::exportPatient() { start(true); }

void ExportButtons::start(bool thisPatient)
{
    if (m_job)
        return;
    ExportFilter filter;
    if (thisPatient) {
        auto *name = ui::find<QLineEdit>(m_window, "姓名记录编辑框");
        auto *sex = ui::find<QLineEdit>(m_window, "性别记录编辑框");
        // No examination shown: nothing to export.
        if (!name || !sex || name->text().isEmpty())
            return;
        filter.patient = ExportPatient{name->text(), ExaminationExport::patientSexCode(sex->text())};
    }
    auto *from = ui::find<QDateTimeEdit>(m_window, "时间段日期框1");
    auto *to = ui::find<QDateTimeEdit>(m_window, "时间段日期框2");
    auto *department = ui::find<QComboBox>(m_window, "导出科组合框");
    if (!from || !to || !department)
        return;
    filter.from = from->date();
    filter.to = to->date();
    filter.department = ExaminationExport::departmentFilter(department->currentText());
    if (!m_dialogs.chooseSpreadsheet)
        return;
    const QString path = m_dialogs.chooseSpreadsheet(m_window, u"导出EXCEL"_s, {});
    if (path.isEmpty())
        return;

    m_job = std::make_unique<ExaminationExportJob>(filter, path);
    for (QPushButton *button : {m_allButton, m_patientButton}) {
        if (button)
            button->setEnabled(false);
    }
    m_progress = new QProgressDialog(u"正在导出检查记录……"_s, u"取消"_s, 0, 0, m_window);
    m_progress->setObjectName(u"导出进度窗口"_s);
    m_progress->setWindowTitle(u"导出EXCEL"_s);
    m_progress->setWindowModality(Qt::WindowModal);
    // The dialog waits half a second before it appears, so a short export shows just the hint
    // line. Closing and resetting are left to finish(), not to the bar's value.
    m_progress->setMinimumDuration(500);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // Cancelling only tells the job. The timer keeps running, and a later tick() sees the changed
    // state and cleans up through finish().
    connect(m_progress, &QProgressDialog::canceled, this, [this] {
        if (m_job)
            m_job->cancel();
    });
    m_hooks.showHint(u"正在导出检查记录……"_s);
    m_timer.start();
}

void ExportButtons::tick()
{
    if (!m_job) {
        m_timer.stop();
        return;
    }
    const ExaminationExportJob::State state = m_job->step(m_db, kSlice);
    if (state == ExaminationExportJob::State::Reading) {
        // How many match is known only at the end of the reading: the bar stays busy.
        if (m_progress)
            m_progress->setLabelText(u"正在读取检查记录……已读取%1条"_s.arg(m_job->rowsRead()));
        return;
    }
    if (state == ExaminationExportJob::State::Writing) {
        if (m_progress) {
            m_progress->setLabelText(u"正在写入表格……"_s);
            // With 1200 records read the bar runs from 0 to at most 1199, so it is not full before
            // the job is done. With none read the maximum is 1, because 0 would turn it back into
            // a busy bar.
            m_progress->setMaximum(std::max(1, m_job->rowsRead()));
            m_progress->setValue(std::min(m_progress->maximum() - 1, m_job->rowsWritten()));
        }
        return;
    }
    finish();
}

void ExportButtons::finish()
{
    m_timer.stop();
    // Taken out of the member first, so running() is already false when the message box below
    // opens; the local keeps state and error text alive until the end.
    const std::unique_ptr<ExaminationExportJob> job = std::move(m_job);
    if (m_progress)
        m_progress->deleteLater();
    for (QPushButton *button : {m_allButton, m_patientButton}) {
        if (button)
            button->setEnabled(true);
    }
    switch (job->state()) {
    case ExaminationExportJob::State::Done:
        m_hooks.showHint(u"已导出%1条检查记录至%2"_s.arg(job->rowsRead()).arg(job->target()));
        break;
    case ExaminationExportJob::State::Cancelled:
        m_hooks.showHint(u"导出已取消，文件未改动。"_s);
        break;
    // tick() returns early on Reading and Writing, so what arrives here is a failure.
    default: {
        const QString text = u"导出失败："_s + job->error();
        m_hooks.showHint(text);
        if (m_dialogs.inform)
            m_dialogs.inform(m_window, u"提示"_s, text);
        break;
    }
    }
}
