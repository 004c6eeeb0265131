/*
 * Offers record operations on several open SQLite databases, one of which can be current. Each
 * Entry owns an OpenDatabase with its cursor; calls that use the connection fetch it through
 * current(), which first ends a quick check running there. Conditions become SQL with bound
 * parameters, and a found rowid is handed back to the cursor. Calls that restructure the data stop
 * the cursor beforehand and set the position afterwards. New files are built under a temporary
 * name beside the target and renamed when complete. Failures leave a text in m_lastError and come
 * back as false, -1, null or an invalid value.
 */
#include "RecordFile.h"

#include "ConditionSql.h"
#include "FieldValues.h"
#include "OpenDatabase.h"
#include "QuickCheckThread.h"
#include "RecordCopy.h"
#include "RecordFileFormat.h"
#include "SqliteSupport.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <unistd.h>

using namespace recordstore;

// One open database. m_databases holds it by unique_ptr, so its address stays put when the list
// grows and m_current and SteppedCopy can point at it.
struct RecordFile::Entry
{
    QString alias;
    QString path;     // as given
    QString fullPath; // absolute, for look-up by path
    std::unique_ptr<OpenDatabase> db;
    // Not owned: the caller of startCopy() holds the copy, which takes itself off this list when
    // its pages are done or it is cancelled.
    std::vector<SteppedCopy *> copies; // reading from this database
    std::unique_ptr<QuickCheckThread> check; // the last quick check, running or ended

    // Before any use of the connection: it is the check thread's meanwhile.
    void stopCheck()
    {
        if (check)
            check->stop();
    }
    // state() joins an ended thread, so false also means that the thread has let go of the
    // connection.
    bool checkRunning() const { return check && check->state() == QuickCheckThread::State::Running; }

    // A copy must let go of its source, and a check of the connection, before
    // the source closes.
    ~Entry()
    {
        stopCheck();
        for (SteppedCopy *copy : copies)
            copy->cancel(QStringLiteral("the database was closed"));
    }
};

namespace {

// Flushes a closed file to disk; run on a thread of its own, since for a
// large copy this alone can take a second.
bool syncToDisk(const QString &path)
{
    // Reading rights are enough here: fsync() flushes the file, whichever descriptor wrote the
    // data.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Passes through two phases while state is More: copying, with source, out and backup set, then
// flushing, with those cleared and synced set. Done or Failed ends it.
struct RecordFile::SteppedCopy::Data
{
    Entry *source = nullptr;
    Connection out;
    sqlite3_backup *backup = nullptr;
    std::future<bool> synced; // the finished copy on its way to the disk
    QString temp;
    QString target;
    QString error;
    State state = State::More;
};

RecordFile::SteppedCopy::SteppedCopy()
    : d(std::make_unique<Data>())
{
}

// Dropping an unfinished copy discards its temporary file; a finished one is untouched, since its
// state is no longer More.
RecordFile::SteppedCopy::~SteppedCopy()
{
    cancel(QString());
}

void RecordFile::SteppedCopy::cancel(const QString &why)
{
    // The flushing thread works on the temporary file, so it has to end before that file is
    // removed.
    if (d->synced.valid())
        d->synced.wait();
    // The backup is finished ahead of closing out, because SQLite requires the destination
    // connection to outlive the backup.
    if (d->backup) {
        sqlite3_backup_finish(d->backup);
        d->backup = nullptr;
    }
    if (d->source) {
        std::erase(d->source->copies, this);
        d->source = nullptr;
    }
    // A copy that has already ended keeps its state and its first error text, so a repeated cancel
    // changes nothing.
    if (d->state == State::More) {
        d->state = State::Failed;
        d->error = why;
        d->out.reset();
        removeWithJournal(d->temp);
    }
}

// Does one slice of work and is called until the state is no longer More. After the last page it
// detaches from the source and starts the flush; later calls poll that through finish().
RecordFile::SteppedCopy::State RecordFile::SteppedCopy::step(int pages)
{
    if (d->state != State::More)
        return d->state;
    if (d->synced.valid())
        return finish();
    // The backup reads through the source's connection, which belongs to the check thread while a
    // check runs.
    d->source->stopCheck();
    const int rc = sqlite3_backup_step(d->backup, pages);
    // Busy and locked are passing conditions: the pages copied so far stand and a later call tries
    // again.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return State::More;
    if (rc != SQLITE_DONE) {
        // Read before cancel() closes the connection that is asked for the message.
        const QString why = errorText(d->out.get());
        cancel(why.isEmpty() ? QStringLiteral("copy step failed (%1)").arg(rc) : why);
        return d->state;
    }
    sqlite3_backup_finish(d->backup);
    d->backup = nullptr;
    // With the source released here, its database can be closed while the flush goes on.
    std::erase(d->source->copies, this);
    d->source = nullptr;
    d->out.reset();
    // The copy was written without waiting for the disk; it is named only
    // once it is there.
    d->synced = std::async(std::launch::async, syncToDisk, d->temp);
    return State::More;
}

RecordFile::SteppedCopy::State RecordFile::SteppedCopy::finish()
{
    if (d->synced.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return State::More;
    // get() empties the future, which makes flushing() false whichever way this ends.
    const bool synced = d->synced.get();
    // Naming comes last, so the target name does not appear before the data is on disk. A target
    // created meanwhile makes the rename fail and is kept.
    if (!synced || !renameNoReplace(d->temp, d->target)) {
        d->state = State::Failed;
        d->error = synced ? QStringLiteral("cannot name the copy %1").arg(d->target)
                          : QStringLiteral("cannot write the copy %1 to disk").arg(d->temp);
        removeWithJournal(d->temp);
        return d->state;
    }
    d->state = State::Done;
    return d->state;
}

bool RecordFile::SteppedCopy::flushing() const { return d->synced.valid(); }

const QString &RecordFile::SteppedCopy::error() const { return d->error; }
const QString &RecordFile::SteppedCopy::targetPath() const { return d->target; }

namespace {

QString noCurrent() { return QStringLiteral("no current database"); }

} // namespace

RecordFile::RecordFile() = default;

RecordFile::~RecordFile() { closeAll(); }

QString RecordFile::lastError() const { return m_lastError; }

// create(), open() and find() clear m_lastError near their start; other calls leave an older text
// standing, so a text there does not prove that the latest call failed.
bool RecordFile::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

// Adds SQLite's message for the latest call on the current connection, so it has to run before
// anything else uses that connection.
bool RecordFile::failSql(const QString &what)
{
    return fail(m_current ? what + QStringLiteral(": ") + m_current->db->error() : what);
}

// The way to the current database for calls that use its connection. It ends a running quick
// check, which then reports Interrupted; const queries go to m_current directly and leave the
// check alone. Null, without an error text, when nothing is current.
OpenDatabase *RecordFile::current()
{
    if (!m_current)
        return nullptr;
    m_current->stopCheck();
    return m_current->db.get();
}

// Aliases are tried for every database before paths, so an alias equal to another database's path
// wins. Paths are compared in absolute form: "a.db" finds the entry opened by its full path in the
// working directory.
RecordFile::Entry *RecordFile::findEntry(const QString &aliasOrPath) const
{
    for (const auto &entry : m_databases) {
        if (entry->alias == aliasOrPath)
            return entry.get();
    }
    const QString full = QFileInfo(aliasOrPath).absoluteFilePath();
    for (const auto &entry : m_databases) {
        if (entry->fullPath == full)
            return entry.get();
    }
    return nullptr;
}

// ------------------------------------------------------------ files

bool RecordFile::create(const QString &path, const QList<FieldSpec> &fields, bool replace, bool synced)
{
    m_lastError.clear();
    if (const QString why = validateFields(fields); !why.isEmpty())
        return fail(why);
    // Built beside the target and renamed over it, so a failure leaves an
    // existing file as it was.
    const QString temp = siblingTempFile(path);
    if (temp.isEmpty())
        return fail(QStringLiteral("cannot create a file beside %1").arg(path));
    QString error;
    {
        // The block closes the connection before the rename below, so the finished file is what
        // gets its name.
        Connection db = openConnection(temp, SQLITE_OPEN_READWRITE);
        if (!db)
            error = QStringLiteral("cannot open a new file");
        else if (!synced && !exec(db.get(), QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF")))
            error = errorText(db.get());
        else if (!createSchema(db.get(), fields))
            error = errorText(db.get());
    }
    if (error.isEmpty() && replace && !replaceFile(temp, path))
        error = QStringLiteral("cannot replace %1").arg(path);
    // Without replace an existing file makes the rename itself fail, so there is no earlier check
    // that could go stale; exists() is asked just to word the error.
    if (error.isEmpty() && !replace && !renameNoReplace(temp, path))
        error = QFile::exists(path) ? QStringLiteral("the file exists") : QStringLiteral("cannot name the new file");
    if (!error.isEmpty()) {
        removeWithJournal(temp);
        return fail(QStringLiteral("cannot create %1: %2").arg(path, error));
    }
    return true;
}

bool RecordFile::open(const QString &path, const QString &alias, bool exclusive)
{
    m_lastError.clear();
    QString why;
    std::unique_ptr<OpenDatabase> db = OpenDatabase::open(path, exclusive, why);
    if (!db)
        return fail(why);
    auto entry = std::make_unique<Entry>();
    entry->alias = alias.isEmpty() ? path : alias;
    entry->path = path;
    entry->fullPath = QFileInfo(path).absoluteFilePath();
    entry->db = std::move(db);

    // The alias is taken over only now that the new database is usable.
    for (auto it = m_databases.begin(); it != m_databases.end(); ++it) {
        if ((*it)->alias == entry->alias) {
            // The entry is about to be destroyed, so m_current must not go on pointing at it.
            if (m_current == it->get())
                m_current = nullptr;
            m_databases.erase(it);
            break;
        }
    }
    // The database losing its place keeps its position; its cursor stops so that it holds no read
    // lock while idle.
    if (m_current) {
        m_current->stopCheck();
        m_current->db->stopCursor();
    }
    m_current = entry.get();
    m_databases.push_back(std::move(entry));
    return true;
}

// Closing the current database leaves none current; another has to be chosen with setCurrent() or
// open().
bool RecordFile::close(const QString &aliasOrPath)
{
    Entry *entry = findEntry(aliasOrPath);
    if (!entry)
        return fail(QStringLiteral("no open database \"%1\"").arg(aliasOrPath));
    if (entry == m_current)
        m_current = nullptr;
    std::erase_if(m_databases, [entry](const auto &e) { return e.get() == entry; });
    return true;
}

void RecordFile::closeAll()
{
    m_current = nullptr;
    m_databases.clear();
}

// On an unknown name the current database stays as it was. Each database keeps its own record
// position, so switching away and back resumes on the same record.
bool RecordFile::setCurrent(const QString &aliasOrPath)
{
    Entry *entry = findEntry(aliasOrPath);
    if (!entry)
        return fail(QStringLiteral("no open database \"%1\"").arg(aliasOrPath));
    // An idle cursor would keep its read lock on the other file.
    if (m_current && m_current != entry) {
        m_current->stopCheck();
        m_current->db->stopCursor();
    }
    m_current = entry;
    return true;
}

bool RecordFile::isOpen(const QString &aliasOrPath) const { return findEntry(aliasOrPath) != nullptr; }

QString RecordFile::currentAlias() const { return m_current ? m_current->alias : QString(); }

QString RecordFile::currentPath() const { return m_current ? m_current->path : QString(); }

// ------------------------------------------------------------ fields

QList<FieldSpec> RecordFile::fields() const { return m_current ? m_current->db->table().fields : QList<FieldSpec>(); }

bool RecordFile::fieldExists(const QString &name) const { return m_current && m_current->db->table().indexOf(name) >= 0; }

// Changes the name in _fields and, for a column field, in _records, both inside one savepoint. A
// byte set's table is named by field id, so its rename touches _fields alone.
bool RecordFile::renameField(const QString &oldName, const QString &newName)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    const FieldTable &table = db->table();
    const int index = table.indexOf(oldName);
    if (index < 0)
        return fail(QStringLiteral("no field \"%1\"").arg(oldName));
    if (!validFieldName(newName))
        return fail(QStringLiteral("invalid field name \"%1\"").arg(newName));
    // Compared case-folded because SQLite treats column names that differ in ASCII case as one.
    // The field itself is skipped, so "name" can become "Name".
    for (int i = 0; i < table.fields.size(); ++i) {
        if (i != index && table.fields[i].name.toCaseFolded() == newName.toCaseFolded())
            return fail(QStringLiteral("field \"%1\" exists already").arg(newName));
    }
    const bool byteSet = table.fields[index].type == FieldType::ByteSet;
    const qint64 id = table.idAt(index);
    db->stopCursor();
    bool ok;
    {
        // A savepoint also nests in a transaction opened with begin(), where a second BEGIN would
        // fail.
        Savepoint step(db->handle());
        ok = step.ok();
        if (ok && !byteSet)
            ok = exec(db->handle(), QStringLiteral("ALTER TABLE _records RENAME COLUMN %1 TO %2").arg(quoted(oldName), quoted(newName)));
        if (ok) {
            Stmt set;
            const SqlValue name = SqlValue::ofText(newName);
            ok = set.prepare(db->handle(), QStringLiteral("UPDATE _fields SET name = ? WHERE id = ?"));
            if (ok) {
                bind(set.get(), 1, name);
                sqlite3_bind_int64(set.get(), 2, id);
                ok = sqlite3_step(set.get()) == SQLITE_DONE;
            }
        }
        // Asked before the savepoint ends, while SQLite's message still belongs to the failed
        // step.
        if (!ok)
            failSql(QStringLiteral("cannot rename field \"%1\"").arg(oldName));
        ok = ok && step.release();
    }
    // Done after a failure too: the statements and the field list are rebuilt from what the file
    // now holds.
    QString why;
    if (!db->reload(why))
        return fail(QStringLiteral("cannot read the field list again: ") + why);
    db->resync();
    return ok;
}

bool RecordFile::widenField(const QString &name, int width)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    const FieldTable &table = db->table();
    const int index = table.indexOf(name);
    if (index < 0)
        return fail(QStringLiteral("no field \"%1\"").arg(name));
    // The width may grow or stay, up to the limit: a field of 20 accepts 20 to 255. Texts stored
    // under the smaller width still fit, so changing the number in _fields is enough.
    if (table.fields[index].type != FieldType::Text || width < table.fields[index].width || width > recordstore::kMaxTextWidth)
        return fail(QStringLiteral("field \"%1\" cannot be given width %2").arg(name).arg(width));
    const qint64 id = table.idAt(index);
    db->stopCursor();
    Stmt set;
    bool ok = set.prepare(db->handle(), QStringLiteral("UPDATE _fields SET width = ? WHERE id = ?"));
    if (ok) {
        sqlite3_bind_int(set.get(), 1, width);
        sqlite3_bind_int64(set.get(), 2, id);
        ok = sqlite3_step(set.get()) == SQLITE_DONE;
    }
    if (!ok)
        failSql(QStringLiteral("cannot widen field \"%1\"").arg(name));
    QString why;
    if (!db->reload(why))
        return fail(QStringLiteral("cannot read the field list again: ") + why);
    db->resync();
    return ok;
}

// ------------------------------------------------------------ moving

int RecordFile::recordCount()
{
    // Counts records marked deleted as well, until pack() takes them out.
    OpenDatabase *db = current();
    return db ? db->count() : 0;
}

// Asks the connection, because SQLite falls back to reading alone when a file opened for writing
// is write-protected.
bool RecordFile::isReadOnly()
{
    OpenDatabase *db = current();
    return db && sqlite3_db_readonly(db->handle(), "main") == 1;
}

int RecordFile::recordNumber() const { return m_current ? m_current->db->recordNumber() : 0; }

bool RecordFile::eof() const { return !m_current || m_current->db->eof(); }

bool RecordFile::isDeleted()
{
    OpenDatabase *db = current();
    return db && db->isDeleted();
}

bool RecordFile::goTo(int number)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    if (!db->goTo(number))
        return fail(QStringLiteral("no record %1").arg(number));
    return true;
}

bool RecordFile::first()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    // An empty database gives false without an error text.
    return db->first();
}

bool RecordFile::last()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    return db->last();
}

bool RecordFile::next()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    bool failed = false;
    if (db->next(failed))
        return true;
    // Reaching the end is no error: m_lastError is left alone and eof() becomes true.
    if (failed)
        failSql(QStringLiteral("cannot read the next record"));
    return false;
}

// ------------------------------------------------------------ record values

bool RecordFile::addBlank()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    if (!db->addBlank())
        return failSql(QStringLiteral("cannot add a record"));
    return true;
}

QVariant RecordFile::read(const QString &field)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(noCurrent());
        return {};
    }
    const int index = db->table().indexOf(field);
    if (index < 0) {
        fail(QStringLiteral("no field \"%1\"").arg(field));
        return {};
    }
    // Field numbers start at 1 here, while the table and OpenDatabase count from 0.
    return read(index + 1);
}

QVariant RecordFile::read(int index)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(noCurrent());
        return {};
    }
    if (index < 1 || index > db->table().fields.size()) {
        fail(QStringLiteral("no field number %1").arg(index));
        return {};
    }
    // OpenDatabase::read() relies on a record being current, so that is settled here.
    if (db->recordNumber() == 0) {
        fail(QStringLiteral("no current record"));
        return {};
    }
    bool failed = false;
    QVariant value = db->read(index - 1, failed);
    if (failed)
        failSql(QStringLiteral("cannot read the current record"));
    return value;
}

bool RecordFile::write(const QString &field, const QVariant &value)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    const int index = db->table().indexOf(field);
    if (index < 0)
        return fail(QStringLiteral("no field \"%1\"").arg(field));
    if (db->recordNumber() == 0)
        return fail(QStringLiteral("no current record"));
    const auto stored = toStored(db->table().fields[index], value);
    if (!stored)
        return fail(QStringLiteral("value does not suit field \"%1\"").arg(field));
    if (!db->write(index, *stored))
        return failSql(QStringLiteral("cannot write field \"%1\"").arg(field));
    return true;
}

// ------------------------------------------------------------ conditions

bool RecordFile::find(const Condition &condition)
{
    // Searches from the current record on, that one included: to visit every match call first(),
    // then find() and next() in turn. Without a match the position stays and the error text is
    // empty, which tells it from a failed search.
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    m_lastError.clear();
    ConditionSql where;
    QString error;
    if (!conditionSql(db->table(), condition, where, error))
        return fail(error);
    if (db->recordNumber() == 0)
        return false;
    // Values are bound as parameters, so conditions that give the same SQL text share one cached
    // statement.
    const auto stmt = db->statement(
        QStringLiteral("SELECT _rid FROM _records WHERE _rid >= ? AND (%1) ORDER BY _rid LIMIT 1").arg(where.sql));
    if (!stmt)
        return failSql(QStringLiteral("cannot search"));
    qint64 found = 0;
    {
        ResetOnExit done(*stmt);
        // Parameter 1 is the starting rowid, so the condition's own start at 2.
        sqlite3_bind_int64(stmt->get(), 1, db->rowid());
        bindAll(stmt->get(), 2, where.params);
        const int rc = sqlite3_step(stmt->get());
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            return failSql(QStringLiteral("cannot search"));
        found = sqlite3_column_int64(stmt->get(), 0);
    }
    if (!db->moveToRow(found))
        return failSql(QStringLiteral("cannot read the found record"));
    return true;
}

// Returns -1 on failure, as 0 is a valid count. The cursor is not moved.
int RecordFile::count(const Condition &condition)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(noCurrent());
        return -1;
    }
    ConditionSql where;
    QString error;
    if (!conditionSql(db->table(), condition, where, error)) {
        fail(error);
        return -1;
    }
    const auto stmt = db->statement(QStringLiteral("SELECT count(*) FROM _records WHERE %1").arg(where.sql));
    if (!stmt) {
        failSql(QStringLiteral("cannot count"));
        return -1;
    }
    ResetOnExit done(*stmt);
    bindAll(stmt->get(), 1, where.params);
    if (sqlite3_step(stmt->get()) != SQLITE_ROW) {
        failSql(QStringLiteral("cannot count"));
        return -1;
    }
    return static_cast<int>(sqlite3_column_int64(stmt->get(), 0));
}

QVariant RecordFile::maximum(const QString &field, const Condition &condition) { return extreme(field, condition, true); }

QVariant RecordFile::minimum(const QString &field, const Condition &condition) { return extreme(field, condition, false); }

// Finds the record with the highest or lowest value, makes it current and returns its field. Empty
// counts as the zero of the type, so among 5, empty and 3 the lowest is the empty one; among
// equals the lowest rowid wins. With no match the result is 0 for every comparable type and the
// position stays.
QVariant RecordFile::extreme(const QString &field, const Condition &condition, bool highest)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(noCurrent());
        return {};
    }
    const int index = db->table().indexOf(field);
    if (index < 0 || db->table().fields[index].type == FieldType::ByteSet) {
        fail(QStringLiteral("no comparable field \"%1\"").arg(field));
        return {};
    }
    ConditionSql where;
    QString error;
    if (!conditionSql(db->table(), condition, where, error)) {
        fail(error);
        return {};
    }
    const auto stmt = db->statement(QStringLiteral("SELECT _rid FROM _records WHERE %1 ORDER BY %2 %3, _rid LIMIT 1")
                                        .arg(where.sql, comparedColumn(db->table().fields[index]),
                                             highest ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    if (!stmt) {
        failSql(QStringLiteral("cannot search"));
        return {};
    }
    qint64 holder = 0;
    {
        ResetOnExit done(*stmt);
        bindAll(stmt->get(), 1, where.params);
        const int rc = sqlite3_step(stmt->get());
        if (rc == SQLITE_DONE)
            return QVariant(0);
        if (rc != SQLITE_ROW) {
            failSql(QStringLiteral("cannot search"));
            return {};
        }
        holder = sqlite3_column_int64(stmt->get(), 0);
    }
    if (!db->moveToRow(holder)) {
        failSql(QStringLiteral("cannot read the found record"));
        return {};
    }
    return read(index + 1);
}

// ------------------------------------------------------------ delete and pack

int RecordFile::remove(const Condition &condition)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(noCurrent());
        return -1;
    }
    ConditionSql where;
    QString error;
    if (!conditionSql(db->table(), condition, where, error)) {
        fail(error);
        return -1;
    }
    // Records are marked here and not deleted, so their numbers and byte sets stay until pack().
    db->stopCursor();
    const auto stmt = db->statement(QStringLiteral("UPDATE _records SET _deleted = 1 WHERE %1").arg(where.sql));
    if (!stmt) {
        failSql(QStringLiteral("cannot mark records"));
        return -1;
    }
    ResetOnExit done(*stmt);
    bindAll(stmt->get(), 1, where.params);
    if (sqlite3_step(stmt->get()) != SQLITE_DONE) {
        failSql(QStringLiteral("cannot mark records"));
        return -1;
    }
    // Counts the rows the UPDATE matched, including those already marked: three matches with one
    // marked before give 3.
    return sqlite3_changes(db->handle());
}

bool RecordFile::pack()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    db->stopCursor();
    bool ok;
    {
        Savepoint step(db->handle());
        ok = step.ok();
        const FieldTable &table = db->table();
        // Byte sets go first: which rows to drop is read from the deletion marks in _records, and
        // those vanish with the next statement.
        for (int i = 0; ok && i < table.fields.size(); ++i) {
            if (table.fields[i].type == FieldType::ByteSet)
                ok = exec(db->handle(), QStringLiteral("DELETE FROM %1 WHERE rid IN (SELECT _rid FROM _records WHERE _deleted <> 0)")
                                            .arg(bytesTable(table.idAt(i))));
        }
        // Renumbering closes the gaps, since count() takes the highest number for the count: of
        // records 1, 2, 3 with 2 deleted, the last becomes 2. Rows whose number is right are left
        // unwritten.
        ok = ok && exec(db->handle(), QStringLiteral("DELETE FROM _records WHERE _deleted <> 0")) &&
             exec(db->handle(), QStringLiteral("UPDATE _records SET _recno = n.number"
                                               " FROM (SELECT _rid AS id, row_number() OVER (ORDER BY _rid) AS number FROM _records) AS n"
                                               " WHERE _records._rid = n.id AND _records._recno <> n.number"));
        if (!ok)
            failSql(QStringLiteral("cannot pack"));
        ok = ok && step.release();
    }
    // The old current record may be gone, so the position returns to the first one, after a
    // failure too.
    db->first();
    return ok;
}

// ------------------------------------------------------------ whole files

bool RecordFile::sortInto(const QString &targetPath, const QString &field, bool ascending)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    const FieldTable &table = db->table();
    const int index = table.indexOf(field);
    if (index < 0 || table.fields[index].type == FieldType::ByteSet)
        return fail(QStringLiteral("no sortable field \"%1\"").arg(field));
    if (QFileInfo(targetPath).absoluteFilePath() == m_current->fullPath)
        return fail(QStringLiteral("cannot sort a database into itself"));
    const QString temp = siblingTempFile(targetPath);
    if (temp.isEmpty())
        return fail(QStringLiteral("cannot create a file beside %1").arg(targetPath));

    // The new file gets field ids by position, as create() gives them.
    FieldTable target = table;
    for (size_t i = 0; i < target.ids.size(); ++i)
        target.ids[i] = static_cast<qint64>(i) + 1;
    // The rowid settles ties, so records with equal values keep their order in both directions.
    const QString order = QStringLiteral("%1 %2, _rid").arg(comparedColumn(table.fields[index]),
                                                           ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    QString error;
    {
        // Records are numbered from 1 in sorted order within one transaction. If copying fails it
        // has filled error, and the connection closes without a commit.
        Connection out = openConnection(temp, SQLITE_OPEN_READWRITE);
        if (!out)
            error = QStringLiteral("cannot open a new file");
        else if (!createSchema(out.get(), table.fields) || !exec(out.get(), QStringLiteral("BEGIN")))
            error = errorText(out.get());
        else if (copyRecords(db->handle(), out.get(), planRecordCopy(table, target), order, 1, error) &&
                 !exec(out.get(), QStringLiteral("COMMIT")))
            error = errorText(out.get());
    }
    if (error.isEmpty() && !replaceFile(temp, targetPath))
        error = QStringLiteral("cannot replace %1").arg(targetPath);
    if (!error.isEmpty()) {
        removeWithJournal(temp);
        return fail(QStringLiteral("cannot sort into %1: %2").arg(targetPath, error));
    }
    return true;
}

bool RecordFile::appendFrom(const QString &alias)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    Entry *source = findEntry(alias);
    if (!source)
        return fail(QStringLiteral("no open database \"%1\"").arg(alias));
    if (source == m_current)
        return fail(QStringLiteral("cannot append a database to itself"));

    db->stopCursor();
    // current() has freed the target's connection from a check; the source needs the same.
    source->stopCheck();
    source->db->stopCursor();
    QString error;
    bool ok;
    {
        Savepoint step(db->handle());
        // Numbers continue the target's: after 10 records the first appended one is 11. The
        // savepoint makes the append whole or not at all.
        ok = step.ok() && copyRecords(source->db->handle(), db->handle(), planRecordCopy(source->db->table(), db->table()),
                                      QStringLiteral("_rid"), db->count() + 1, error);
        if (!ok && error.isEmpty())
            error = db->error();
        ok = ok && step.release();
    }
    // The current record stays current; a target that was empty lands on its first record.
    db->resync();
    if (!ok)
        return fail(QStringLiteral("cannot append from \"%1\": %2").arg(alias, error));
    return true;
}

bool RecordFile::copyTo(const QString &targetPath)
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    // SQLite refuses to back up from a connection that is in the middle of writing.
    if (inTransaction())
        return fail(QStringLiteral("cannot copy while a transaction is open"));
    if (QFileInfo(targetPath).absoluteFilePath() == m_current->fullPath)
        return fail(QStringLiteral("cannot copy a database onto itself"));
    const QString temp = siblingTempFile(targetPath);
    if (temp.isEmpty())
        return fail(QStringLiteral("cannot create a file beside %1").arg(targetPath));
    db->stopCursor();
    QString error;
    {
        Connection out = openConnection(temp, SQLITE_OPEN_READWRITE);
        sqlite3_backup *backup = out ? sqlite3_backup_init(out.get(), "main", db->handle(), "main") : nullptr;
        if (!backup) {
            error = out ? errorText(out.get()) : QStringLiteral("cannot open a new file");
        } else {
            // -1 copies all remaining pages in one step, so the call blocks until the copy is
            // complete.
            const int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = errorText(out.get());
        }
    }
    if (error.isEmpty() && !replaceFile(temp, targetPath))
        error = QStringLiteral("cannot replace %1").arg(targetPath);
    if (!error.isEmpty()) {
        removeWithJournal(temp);
        return fail(QStringLiteral("cannot copy to %1: %2").arg(targetPath, error));
    }
    return true;
}

std::unique_ptr<RecordFile::SteppedCopy> RecordFile::startCopy(const QString &targetPath)
{
    OpenDatabase *db = current();
    if (!db) {
        fail(noCurrent());
        return nullptr;
    }
    // Unlike copyTo() this keeps an existing file; the rename at the end checks again, since the
    // copy can take a while.
    if (QFileInfo::exists(targetPath)) {
        fail(QStringLiteral("cannot copy to %1: the file exists").arg(targetPath));
        return nullptr;
    }
    const QString temp = siblingTempFile(targetPath);
    if (temp.isEmpty()) {
        fail(QStringLiteral("cannot create a file beside %1").arg(targetPath));
        return nullptr;
    }
    db->stopCursor();
    std::unique_ptr<SteppedCopy> copy(new SteppedCopy);
    SteppedCopy::Data &c = *copy->d;
    c.temp = temp;
    c.target = targetPath;
    c.out = openConnection(temp, SQLITE_OPEN_READWRITE);
    // Synced once as a whole at the end, off the window's thread (step()).
    if (c.out)
        exec(c.out.get(), QStringLiteral("PRAGMA synchronous = OFF"));
    c.backup = c.out ? sqlite3_backup_init(c.out.get(), "main", db->handle(), "main") : nullptr;
    if (!c.backup) {
        const QString why = c.out ? errorText(c.out.get()) : QStringLiteral("cannot open a new file");
        c.out.reset();
        removeWithJournal(temp);
        // Marks the copy as ended, so that its destructor has nothing left to undo.
        c.state = SteppedCopy::State::Failed;
        fail(QStringLiteral("cannot copy to %1: %2").arg(targetPath, why));
        return nullptr;
    }
    c.source = m_current;
    m_current->copies.push_back(copy.get());
    return copy;
}

// True means the check ran, not that the file is sound: damage shows as entries in problems, and
// an empty list is a sound file. Findings gathered before a failure are dropped.
bool RecordFile::checkIntegrity(QStringList &problems)
{
    problems.clear();
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    db->stopCursor();
    Stmt check;
    if (!check.prepare(db->handle(), QStringLiteral("PRAGMA integrity_check")))
        return failSql(QStringLiteral("cannot check the file"));
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
        problems.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0))));
    if (rc != SQLITE_DONE) {
        problems.clear();
        return failSql(QStringLiteral("cannot check the file"));
    }
    // A sound file answers one row "ok".
    if (problems == QStringList{QStringLiteral("ok")})
        problems.clear();
    return true;
}

// Once started, the check replaces an earlier one of this database and its result. The database
// need not be current, but using it through current() later interrupts the check.
bool RecordFile::startQuickCheck(const QString &alias)
{
    Entry *entry = findEntry(alias);
    if (!entry)
        return fail(QStringLiteral("no open database \"%1\"").arg(alias));
    entry->stopCheck();
    sqlite3 *handle = entry->db->handle();
    if (sqlite3_get_autocommit(handle) == 0)
        return fail(QStringLiteral("cannot check during a transaction"));
    // The check must be the only statement in progress: an interrupt stays in
    // force until every running statement of the connection has ended.
    entry->db->stopCursor();
    // A statement is busy when it has been stepped but has neither run to its end nor been reset;
    // one such statement is enough to refuse.
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(handle, nullptr); stmt; stmt = sqlite3_next_stmt(handle, stmt)) {
        if (sqlite3_stmt_busy(stmt))
            return fail(QStringLiteral("cannot check while a statement is in progress"));
    }
    entry->check = std::make_unique<QuickCheckThread>(handle);
    return true;
}

// Polls by way of the entry and not current(), so asking does not interrupt the check. None stands
// for an unknown name as well as for no check started.
RecordFile::QuickCheck RecordFile::quickCheckState(const QString &alias, QStringList *problems) const
{
    Entry *entry = findEntry(alias);
    if (problems)
        problems->clear();
    if (!entry || !entry->check)
        return QuickCheck::None;
    const QuickCheckThread::State state = entry->check->state();
    if (problems && state != QuickCheckThread::State::Running)
        *problems = entry->check->problems(); // the thread has ended: no longer written
    switch (state) {
    case QuickCheckThread::State::Running:
        return QuickCheck::Running;
    case QuickCheckThread::State::Interrupted:
        return QuickCheck::Interrupted;
    case QuickCheckThread::State::Sound:
        return QuickCheck::Sound;
    case QuickCheckThread::State::Damaged:
        return QuickCheck::Damaged;
    case QuickCheckThread::State::Failed:
        return QuickCheck::Failed;
    }
    return QuickCheck::None;
}

// ------------------------------------------------------------ transactions

bool RecordFile::begin()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    if (inTransaction())
        return fail(QStringLiteral("a transaction is open already"));
    db->stopCursor();
    // IMMEDIATE takes the write lock now, so a rival writer shows here and not at the first
    // change.
    if (!exec(db->handle(), QStringLiteral("BEGIN IMMEDIATE")))
        return failSql(QStringLiteral("cannot begin a transaction"));
    return true;
}

bool RecordFile::commit()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    if (!inTransaction())
        return fail(QStringLiteral("no transaction is open"));
    db->stopCursor();
    // A commit refused because another connection is busy leaves the transaction open, so it can
    // be tried again.
    if (!exec(db->handle(), QStringLiteral("COMMIT")))
        return failSql(QStringLiteral("cannot commit"));
    return true;
}

bool RecordFile::rollback()
{
    OpenDatabase *db = current();
    if (!db)
        return fail(noCurrent());
    if (!inTransaction())
        return fail(QStringLiteral("no transaction is open"));
    db->stopCursor();
    if (!exec(db->handle(), QStringLiteral("ROLLBACK")))
        return failSql(QStringLiteral("cannot roll back"));
    // A field renamed inside the transaction has its old name again.
    QString why;
    if (!db->reload(why))
        return fail(QStringLiteral("cannot read the field list again: ") + why);
    // A record added in the transaction is gone now; if it was current, the position falls back to
    // the first.
    db->resync();
    return true;
}

bool RecordFile::inTransaction() const
{
    // A check runs only outside a transaction, and nothing else may touch the
    // connection meanwhile.
    return m_current && !m_current->checkRunning() && sqlite3_get_autocommit(m_current->db->handle()) == 0;
}
