/*
 * Runs report jobs one after another on a worker thread. submit() raises the count and emits
 * queued(), the worker passes the job to printReport(), and done() brings the result back to the
 * queue's thread, where the count drops and finished() goes out. m_pending is a plain int without
 * a lock, so submit() and pending() must be called on that same thread.
 */
#include "PrintQueue.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(lcPrinting, "usw.printing")

namespace printing {

namespace {

// Lives on the print thread.
class PrintWorker : public QObject {
    Q_OBJECT
public:
    void print(const PrintJob &job) { emit done(job, printReport(job)); }

signals:
    void done(const printing::PrintJob &job, const QString &problem);
};

} // namespace

QString printReport(const PrintJob &job)
{
    // A job with a PDF path never looks for a printer, so it also works where none is installed.
    if (!job.pdfPath.isEmpty()) {
        QString error;
        if (writeReportPdf(job.pdfPath, job.values, job.paper, &error))
            return {};
        qCWarning(lcPrinting).noquote() << "report not written as PDF:" << error;
        return u"PDF文件无法写入：%1"_s.arg(job.pdfPath);
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        qCWarning(lcPrinting) << "report not printed: no default printer";
        return u"未找到打印机，报告未打印。"_s;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(job.values.name.isEmpty() ? job.values.title : job.values.name);
    setUpPage(printer, job.paper);
    // Declared after the printer so that it is destroyed first on every return; a painter must not
    // outlive its device.
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcPrinting).noquote() << "report not printed: cannot open a job on" << info.printerName();
        return u"打印机%1无法打印，报告未打印。"_s.arg(info.printerName());
    }
    paintReport(painter, printer, job.values, job.paper);
    // A job can still fail after begin() succeeded, so both end() and the printer's state are
    // checked before success is reported.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        qCWarning(lcPrinting).noquote() << "report not printed: the job failed on" << info.printerName();
        return u"打印机%1无法打印，报告未打印。"_s.arg(info.printerName());
    }
    qCInfo(lcPrinting).noquote() << "report printed on" << info.printerName();
    return {};
}

PrintQueue::PrintQueue(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<PrintJob>();
    auto *worker = new PrintWorker;
    m_worker = worker;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &PrintQueue::queued, worker, &PrintWorker::print, Qt::QueuedConnection);
    connect(worker, &PrintWorker::done, this, [this](const PrintJob &job, const QString &problem) {
        // Lowered before the signal, so a slot that reads pending() no longer counts this job.
        --m_pending;
        emit finished(job, problem);
    }, Qt::QueuedConnection);
    m_thread.setObjectName(u"print worker"_s);
    m_thread.start();
}

PrintQueue::~PrintQueue()
{
    // Queued behind the jobs already asked for, so that they all run first.
    QMetaObject::invokeMethod(m_worker, [this] { m_thread.quit(); }, Qt::QueuedConnection);
    // Results posted during this wait are discarded with the queue: those jobs run, but finished()
    // is not emitted for them.
    m_thread.wait();
}

void PrintQueue::submit(const PrintJob &job)
{
    ++m_pending;
    emit queued(job);
}

} // namespace printing

#include "PrintQueue.moc"
