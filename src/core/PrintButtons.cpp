/*
 * Turns clicks and menu choices on two report buttons into print jobs, previews and PDF files.
 * Each route first takes a snapshot of the chosen report's values, then pairs it with the paper
 * held in the settings. Printing and PDF export both go through the queue, whose finished signal
 * leads back here for the message; the preview draws directly. The right-clicked button is
 * remembered in m_menuSource, which the menu's preview and PDF actions read later.
 */
#include "PrintButtons.h"

#include "AppState.h"
#include "CoreLog.h"
#include "FormTexts.h"
#include "MainWindow.h"
#include "ReportSnapshot.h"
#include "Settings.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

PrintButtons::PrintButtons(MainWindow &window, AppState &state, settings::Settings &settings, Dialogs &dialogs,
                           imaging::Imaging *imaging, RecordsPage *records)
    : QObject(&window)
    , m_window(window)
    , m_state(state)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_imaging(imaging)
    , m_records(records)
{
    m_diagnosisButton = window.control<QPushButton>("打印诊断报告按钮");
    m_recordsButton = window.control<QPushButton>("打印记录报告按钮");
    if (m_diagnosisButton)
        connect(m_diagnosisButton, &QPushButton::clicked, this, [this] { print(Source::Diagnosis); });
    if (m_recordsButton)
        connect(m_recordsButton, &QPushButton::clicked, this, [this] { print(Source::Records); });
    // The filter is what brings right clicks here, since clicked is emitted for the left button
    // only. Either button may be absent from the window.
    for (QPushButton *button : {m_diagnosisButton, m_recordsButton}) {
        if (button)
            button->installEventFilter(this);
    }

    m_menu = new QMenu(&window);
    m_menu->setObjectName(u"打印纸张菜单"_s);
    m_menu->addAction(u"用16开纸打印"_s, this, [this] { choosePaper(false); });
    m_menu->addAction(u"用A4纸打印"_s, this, [this] { choosePaper(true); });
    m_menu->addSeparator();
    m_menu->addAction(u"打印预览…"_s, this, [this] { preview(m_menuSource); });
    m_menu->addAction(u"导出PDF…"_s, this, [this] { exportPdf(m_menuSource); });

    connect(&m_queue, &printing::PrintQueue::finished, this, &PrintButtons::finished);
    // Hooked to the settings rather than to the menu, so a paper change made elsewhere also renews
    // the button hints.
    connect(&settings, &settings::Settings::changed, this, [this](settings::Key key) {
        if (key == settings::Key::A4Paper)
            updateHints();
    });
    updateHints();
}

printing::Paper PrintButtons::paper() const
{
    return m_settings.values().a4Paper ? printing::Paper::A4 : printing::Paper::K16;
}

printing::ReportPageValues PrintButtons::snapshot(Source source) const
{
    const QString &title = m_state.reportTitle;
    return source == Source::Diagnosis ? diagnosisReport(m_window, m_imaging, title, m_state.logo)
                                       : recordsReport(m_window, m_records, title, m_state.logo);
}

void PrintButtons::print(Source source)
{
    // The job carries its own values and paper, so later edits to the form don't alter it. The
    // empty path marks a job for the printer, not a PDF file.
    m_queue.submit({snapshot(source), paper(), QString()});
}

void PrintButtons::preview(Source source)
{
    // The page as it would print, drawn by the same composer.
    const printing::ReportPageValues values = snapshot(source);
    const printing::Paper chosen = paper();
    // The dialog doesn't own a printer passed to it, so it is deleted on destroyed. That signal
    // comes from the QObject base destructor, when the dialog's own destructor has already run and
    // no longer needs the printer.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setFullPage(true);
    printing::setUpPage(*printer, chosen);
    auto *dialog = new QPrintPreviewDialog(printer, &m_window);
    dialog->setObjectName(u"打印预览窗口"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    // Captured by value because open() returns at once and painting happens after this method has
    // ended. The signal can come repeatedly, and each time the same snapshot is drawn.
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [values, chosen](QPrinter *device) {
        QPainter painter(device);
        printing::paintReport(painter, *device, values, chosen);
    });
    dialog->open();
}

void PrintButtons::exportPdf(Source source)
{
    // Taken before the file dialog, so the PDF shows the report as it was when the export was
    // chosen.
    printing::ReportPageValues values = snapshot(source);
    QString name = values.name;
    // Ordinary and full-width spaces are dropped, and a slash would be read as a folder separator:
    // "A B/C" becomes "AB_C".
    name.remove(u' ').remove(QChar(0x3000)).replace(u'/', u'_');
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(u"%1_%2.pdf"_s.arg(name, values.date.toString(u"yyyy-MM-dd"_s)));
    if (!m_dialogs.choosePdf)
        return;
    const QString path = m_dialogs.choosePdf(&m_window, u"导出PDF"_s, suggested);
    // An empty path ends the export with nothing queued.
    if (path.isEmpty())
        return;
    m_queue.submit({std::move(values), paper(), path});
}

void PrintButtons::choosePaper(bool a4)
{
    // A failed write is logged by the settings and the held choice stays.
    m_settings.setA4Paper(a4);
    // Read back rather than taken from the argument, so the box and the message show what the
    // settings really hold.
    const bool chosen = m_settings.values().a4Paper;
    // Index 0 is 16K and 1 is A4, the same order ReportOptions uses. Setting the index in code
    // doesn't emit activated, so its choosePaper isn't run a second time.
    if (auto *combo = m_window.control<QComboBox>("报告单纸张组合框"))
        combo->setCurrentIndex(chosen ? 1 : 0);
    m_window.showHint(form::paperMessage(chosen));
}

void PrintButtons::updateHints()
{
    const QString hint = (m_settings.values().a4Paper ? u"当前按A4纸规格打印，"_s : u"当前按16开纸规格打印，"_s)
                         + u"右击<打印报告>按钮可以设置打印纸张大小。"_s;
    for (QPushButton *button : {m_diagnosisButton, m_recordsButton}) {
        if (button)
            m_window.setHint(button, hint);
    }
}

bool PrintButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
        && (watched == m_diagnosisButton || watched == m_recordsButton)) {
        // Must be set before the menu opens, because popup() returns at once and the actions run
        // later.
        m_menuSource = watched == m_diagnosisButton ? Source::Diagnosis : Source::Records;
        m_menu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        // The release is consumed here; other events go on to the button as usual.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Reports a finished job on the hint line. A failure comes first, for printer and PDF jobs alike;
// a successful PDF names its file, and a successful print leaves the hint line as it is.
void PrintButtons::finished(const printing::PrintJob &job, const QString &problem)
{
    if (!problem.isEmpty()) {
        qCWarning(lcCore).noquote() << "report not printed:" << problem;
        m_window.showHint(problem);
    } else if (!job.pdfPath.isEmpty()) {
        m_window.showHint(u"报告已保存为PDF文件：%1"_s.arg(QDir::toNativeSeparators(job.pdfPath)));
    }
}
