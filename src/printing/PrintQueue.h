#pragma once
// One print worker for the whole program: report pages are composed and
// spooled on a thread of their own, one job after another in the order they
// were asked for, so the window never waits for the printer and two prints
// never share one printer object. Each job carries its own snapshot of the
// page's values.
#include "ReportPage.h"

#include <QObject>
#include <QString>
#include <QThread>

namespace printing {

struct PrintJob {
    ReportPageValues values;
    Paper paper = Paper::K16;
    QString pdfPath; // empty: the default printer; otherwise a PDF file written there
};

class PrintQueue : public QObject {
    Q_OBJECT
public:
    explicit PrintQueue(QObject *parent = nullptr);
    ~PrintQueue() override; // waits for the jobs already queued

    // Queued at once; the result comes back through finished().
    void submit(const PrintJob &job);
    int pending() const { return m_pending; }

signals:
    // On the thread that owns the queue. `problem` empty on success,
    // otherwise the system's words for what went wrong.
    void finished(const printing::PrintJob &job, const QString &problem);

    void queued(const printing::PrintJob &job); // to the worker

private:
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    int m_pending = 0;
};

// What the worker does with one job, callable without the queue: the
// problem in the system's words, empty on success.
QString printReport(const PrintJob &job);

} // namespace printing

Q_DECLARE_METATYPE(printing::PrintJob)
