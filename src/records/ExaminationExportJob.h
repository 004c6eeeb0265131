#pragma once
// One export of examinations to a spreadsheet file, in steps so that a large
// one holds up nobody: the caller reads the matching records of "超声库" a
// slice per step (SQL, one pass over the record table); once all are read
// the workbook is written on a thread of its own while further steps only
// look whether it has ended. The file at the target is replaced only by a
// complete workbook: a failure or a cancel leaves it as it was. Failures are
// logged; error() gives the reason in the user's words.
#include "ExaminationExport.h"
#include "RecordScan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

class RecordFile;

class ExaminationExportJob
{
public:
    enum class State { Reading, Writing, Done, Cancelled, Failed };

    ExaminationExportJob(const ExportFilter &filter, QString target);
    // Cancels an unfinished export and waits for its writer.
    ~ExaminationExportJob();
    ExaminationExportJob(const ExaminationExportJob &) = delete;
    ExaminationExportJob &operator=(const ExaminationExportJob &) = delete;

    // Reading: up to `records` further records (makes "超声库" current).
    // Writing: whether the workbook is done. Otherwise the final state.
    State step(RecordFile &db, int records);
    // Steps to the end, waiting for the writer.
    State run(RecordFile &db);
    // Takes effect at the next step (a writer stops at its next row).
    void cancel();

    State state() const { return m_state; }
    int rowsRead() const { return m_read; }
    int rowsWritten() const { return std::max(0, m_written.load() - 1); }
    const QString &target() const { return m_target; }
    const QString &error() const { return m_error; }

private:
    State fail(const QString &error, const QString &detail);
    void startWriter();
    State collectWriter();

    QString m_target;
    RecordScan m_scan;
    QList<QStringList> m_rows; // the headings first
    State m_state = State::Reading;
    int m_read = 0;
    QString m_error;

    struct Writer;
    std::unique_ptr<Writer> m_writer;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_written{0};
};
