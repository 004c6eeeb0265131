/*
 * Reads the matching records slice by slice into m_rows, then hands the finished list to a thread
 * that writes the file. The state moves from Reading to Writing to a final state, and m_rows
 * belongs to the writer thread from startWriter() until collectWriter() has joined it. m_cancel
 * and m_written are atomic because both threads use them meanwhile.
 */
#include "ExaminationExportJob.h"

#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsLog.h"
#include "TextSheetFile.h"

using namespace Qt::Literals::StringLiterals;

// What the writer thread leaves for the caller: the result may be read once the flag is seen set
// or the thread is joined.
struct ExaminationExportJob::Writer
{
    std::thread thread;
    std::atomic<bool> finished{false};
    TextSheetResult result;
};

ExaminationExportJob::ExaminationExportJob(const ExportFilter &filter, QString target)
    : m_target(std::move(target))
    , m_scan(ExaminationExport::fields(), ExaminationExport::condition(filter))
{
    m_rows.append(ExaminationExport::headings());
}

ExaminationExportJob::~ExaminationExportJob()
{
    // The flag is set first, so that the writer can stop early. The join is needed because the
    // thread uses members of this object.
    m_cancel = true;
    if (m_writer && m_writer->thread.joinable())
        m_writer->thread.join();
}

void ExaminationExportJob::cancel() { m_cancel = true; }

ExaminationExportJob::State ExaminationExportJob::fail(const QString &error, const QString &detail)
{
    qCWarning(lcRecords).noquote() << "export to" << m_target << "failed:" << detail;
    m_error = error;
    m_rows.clear();
    return m_state = State::Failed;
}

ExaminationExportJob::State ExaminationExportJob::step(RecordFile &db, int records)
{
    if (m_state == State::Reading) {
        if (m_cancel)
            return m_state = State::Cancelled;
        if (!db.setCurrent(RecordSchema::MainAlias))
            return fail(u"没有打开的数据库"_s, db.lastError());
        QList<QVariantList> values;
        if (!m_scan.next(db, records, values))
            return fail(u"读取数据库出错（%1）"_s.arg(m_scan.error()), m_scan.error());
        for (const QVariantList &record : values)
            m_rows.append(ExaminationExport::row(record));
        m_read += static_cast<int>(values.size());
        if (m_scan.atEnd())
            startWriter();
        return m_state;
    }
    // The acquire pairs with the release in startWriter() and makes the writer's result visible
    // here.
    if (m_state == State::Writing && m_writer->finished.load(std::memory_order_acquire))
        return collectWriter();
    return m_state;
}

ExaminationExportJob::State ExaminationExportJob::run(RecordFile &db)
{
    while (step(db, 10000) == State::Reading) {
    }
    if (m_state == State::Writing) {
        // Waits for the thread itself instead of polling the flag through step().
        m_writer->thread.join();
        return collectWriter();
    }
    return m_state;
}

void ExaminationExportJob::startWriter()
{
    m_state = State::Writing;
    m_writer = std::make_unique<Writer>();
    Writer *writer = m_writer.get();
    writer->thread = std::thread([this, writer] {
        writer->result = writeTextSheet(m_target, m_rows, m_cancel, m_written, {0}); // "日期"
        writer->finished.store(true, std::memory_order_release);
    });
}

ExaminationExportJob::State ExaminationExportJob::collectWriter()
{
    if (m_writer->thread.joinable())
        m_writer->thread.join();
    const TextSheetResult &result = m_writer->result;
    switch (result.outcome) {
    case TextSheetResult::Outcome::Written:
        qCInfo(lcRecords).noquote() << rowsRead() << "examinations exported to" << m_target;
        m_rows.clear();
        return m_state = State::Done;
    case TextSheetResult::Outcome::Cancelled:
        m_rows.clear();
        return m_state = State::Cancelled;
    case TextSheetResult::Outcome::Failed:
        break;
    }
    return fail(result.error, result.detail);
}
