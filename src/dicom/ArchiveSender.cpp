/*
 * Runs the archive outbox from a single-shot timer: a tick picks the row due first and reads its
 * package, a worker thread sends it, and finish writes the outcome back and restarts the timer.
 * m_running spans the whole path, including any wait to write the outcome, so sends never overlap.
 * The worker gets its own copies and returns its result as a queued call, which leaves the
 * database and the members to the object's own thread. When an outcome cannot be stored, a hold
 * delays the next look.
 */
#include "ArchiveSender.h"

#include "ArchiveTable.h"
#include "DicomLog.h"
#include "MainDatabaseScope.h"
#include "RecordFile.h"
#include "Settings.h"

#include <QThread>

#include <algorithm>

namespace dicom {

namespace {
constexpr int kBusyRetryMs = 300; // another change holds the database
}

ArchiveSender::ArchiveSender(RecordFile &db, settings::Settings &settings, std::function<bool()> mayWrite,
                             QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_settings(settings)
    , m_mayWrite(std::move(mayWrite))
{
    // Each pass decides whether and when the next one comes; nothing repeats by itself.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ArchiveSender::tick);
}

ArchiveSender::~ArchiveSender()
{
    // The worker's function uses this object to post its result, so it must end before the object
    // goes.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    for (const QString &line : m_warnings.flush())
        qCWarning(lcDicom).noquote() << line;
}

void ArchiveSender::kick()
{
    // A save or a login during the hold must not cut the back-off short, so the timer is set to
    // the end of the hold.
    if (m_heldUntil.isValid() && QDateTime::currentDateTime() < m_heldUntil)
        scheduleAt(m_heldUntil);
    else
        m_timer.start(0);
}

void ArchiveSender::holdOff()
{
    // The first unwritten outcome holds sending for 10 seconds, the second in a row for 20.
    ++m_unrecorded;
    m_heldUntil = QDateTime::currentDateTime().addSecs(retryDelaySeconds(m_unrecorded));
    scheduleAt(m_heldUntil);
}

void ArchiveSender::recorded()
{
    m_unrecorded = 0;
    m_heldUntil = QDateTime();
    m_timer.start(0);
}

void ArchiveSender::warn(const QString &line)
{
    for (const QString &out : m_warnings.take(line))
        qCWarning(lcDicom).noquote() << out;
}

void ArchiveSender::scheduleAt(const QDateTime &when)
{
    // A time already past gives 0, an immediate look. The cap of one day, 86,400,000 ms, keeps the
    // value within int; a look that comes too early finds nothing due and plans the next.
    const qint64 ms = std::clamp<qint64>(QDateTime::currentDateTime().msecsTo(when), 0, 24 * 3600 * 1000);
    m_timer.start(int(ms));
}

bool ArchiveSender::resend(qint64 itemNumber, QString *error)
{
    if (m_db.inTransaction() || (m_mayWrite && !m_mayWrite())) {
        if (error)
            *error = QStringLiteral("数据库正忙或只读");
        return false;
    }
    const MainDatabaseScope main(m_db, error);
    if (!main.ok())
        return false;
    if (!readArchiveRow(m_db, itemNumber, error)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("该检查没有归档记录");
        return false;
    }
    if (!queueAgain(m_db, itemNumber, QDateTime::currentDateTime(), error))
        return false;
    emit stateChanged(itemNumber);
    // During a send no kick is needed: finish restarts the timer and the queued row is found then.
    if (!m_running)
        kick();
    return true;
}

void ArchiveSender::tick()
{
    if (m_running)
        return;
    const NetworkConfig config = readNetworkConfig(m_settings);
    if (!config.archiveOn() || (m_mayWrite && !m_mayWrite()))
        return;
    if (m_db.inTransaction()) {
        m_timer.start(kBusyRetryMs);
        return;
    }
    QString error;
    const MainDatabaseScope main(m_db, &error);
    if (!main.ok())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime earliest;
    const std::optional<ArchiveRow> due = nextDueRow(m_db, now, &earliest);
    if (!due) {
        if (earliest.isValid())
            scheduleAt(earliest);
        return;
    }
    const qint64 item = due->itemNumber;
    std::optional<ArchivePackage> package = readArchivePackage(m_db, item, m_settings, &error);
    // A package that cannot be read is marked failed like a refused send. Left as it was, the row
    // would stay first in line and keep the others waiting.
    if (!package) {
        warn(QStringLiteral("examination %1 not archived: %2").arg(item).arg(error));
        QString why;
        const bool written = markFailed(m_db, item, error, now, &why);
        if (!written)
            warn(QStringLiteral("outbox not updated: %1").arg(why));
        emit stateChanged(item);
        emit sent(item, false, error);
        written ? recorded() : holdOff();
        return;
    }
    m_running = true;
    // Item numbers belong to one file, so the path goes along for finish to compare.
    const QString path = m_db.currentPath();
    m_thread = QThread::create([this, config, package = std::move(*package), item, path] {
        const ArchiveResult result = sendArchivePackage(config, package);
        QMetaObject::invokeMethod(this, [this, item, path, result] { finish(item, path, result); },
                                  Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("archive sender"));
    m_thread->start();
}

void ArchiveSender::finish(qint64 item, const QString &path, const ArchiveResult &result)
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // The result is written outside any other change of the database.
    if (m_db.inTransaction()) {
        // m_running stays true during this wait. The row still looks due, and a tick would
        // otherwise send it a second time.
        QTimer::singleShot(kBusyRetryMs, this, [this, item, path, result] { finish(item, path, result); });
        return;
    }
    m_running = false;
    QString error;
    bool written = true;
    const MainDatabaseScope main(m_db);
    // After a switch to another file the same item number could mean another examination, so
    // nothing is written. `written` stays true in that case, and recorded() looks at once at the
    // outbox of the file now open.
    if (!(m_mayWrite && !m_mayWrite()) && main.ok() && m_db.currentPath() == path) {
        written = result.ok ? markArchived(m_db, item, &error)
                            : markFailed(m_db, item, result.reason, QDateTime::currentDateTime(), &error);
        if (!written)
            warn(QStringLiteral("outbox not updated for examination %1: %2").arg(item).arg(error));
        if (!result.ok)
            warn(QStringLiteral("examination %1 not archived: %2").arg(item).arg(result.reason));
        emit stateChanged(item);
    } else {
        qCInfo(lcDicom).noquote() << "the database changed during the send of examination" << item
                                  << "; it stays in the outbox of" << path;
    }
    emit sent(item, result.ok, result.reason);
    written ? recorded() : holdOff();
}

} // namespace dicom
