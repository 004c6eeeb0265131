#pragma once
// The record file engine: typed record databases, each one SQLite file, open
// under aliases, with a current database and in it a current record.
// RecordFileFormat.h describes the file layout.
//
// Values: a text field holds at most its width in GB18030 bytes; longer
// values are cut at a character boundary. Date-times keep their local date
// and time to the millisecond. An empty field reads as a null QVariant; an
// empty text, an empty byte array or a null QVariant written empties it.
// Integers read as qlonglong, logicals as bool, date-times as QDateTime,
// texts and memos as QString, byte sets as QByteArray.
//
// Moving: first/last/goTo/next; next() on the last record returns false, sets
// eof() and stays on the last record. eof() is also true in an empty
// database, where recordNumber() is 0. Records marked by remove() stay in the
// numbering until pack(). Failures return false (or -1 / a null value) and set
// lastError(); nothing throws.
//
// While a database is open, nothing else in the process may open and close
// its file (QFile and the like): on POSIX, closing any descriptor of a file
// drops every lock the process holds on it, the exclusive lock included.
#include "Condition.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace recordstore {
class OpenDatabase;
}
struct sqlite3_stmt;

enum class FieldType {
    Integer = 3,
    Logical = 7,
    DateTime = 8,
    Text = 10,
    ByteSet = 11,
    Memo = 12,
};

struct FieldSpec
{
    QString name;
    FieldType type = FieldType::Integer;
    int width = 0; // text fields only: maximum length in GB18030 bytes, 1..255

    bool operator==(const FieldSpec &) const = default;
};

class RecordFile
{
public:
    RecordFile();
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Creates an empty database, replacing a file at `path` only once the new
    // one is complete. Does not open it. With `replace` false an existing
    // file is never replaced: the call fails and the file stays as it is.
    // With `synced` false nothing is flushed to disk (a file that only has
    // to last while the program runs): no journal and no sync.
    bool create(const QString &path, const QList<FieldSpec> &fields, bool replace = true, bool synced = true);

    // Opens a database of ours under `alias` (the path when empty) and makes it
    // current. An alias already in use is taken over once the new open has
    // succeeded. `exclusive` locks the file against every other connection
    // until it is closed. A file that is not one of ours is left untouched.
    bool open(const QString &path, const QString &alias = {}, bool exclusive = false);
    bool close(const QString &aliasOrPath);
    void closeAll();
    bool setCurrent(const QString &aliasOrPath);
    bool isOpen(const QString &aliasOrPath) const;
    QString currentAlias() const;
    QString currentPath() const;

    // Field list of the current database.
    QList<FieldSpec> fields() const;
    bool fieldExists(const QString &name) const;
    bool renameField(const QString &oldName, const QString &newName);
    // A text field holds up to `width` bytes from now on (never narrower:
    // a smaller width is refused, as stored values would not fit).
    bool widenField(const QString &name, int width);

    int recordCount();
    // The current database was opened read-only (the file cannot be written).
    bool isReadOnly();
    int recordNumber() const;
    bool eof() const;
    bool isDeleted();

    bool goTo(int number);
    bool first();
    bool last();
    bool next();
    bool addBlank();

    QVariant read(const QString &field);
    QVariant read(int index); // 1-based field position
    bool write(const QString &field, const QVariant &value);

    // Searches from the current record (inclusive) towards the end; the found
    // record becomes current, otherwise the current record stays. Not found
    // leaves lastError() empty; a bad condition sets it.
    bool find(const Condition &condition);
    int count(const Condition &condition = Condition::all()); // -1 on a bad condition
    // Extreme value over the qualifying records (an empty field counting as in
    // conditions); the first record holding it becomes current. With no record
    // qualifying the result is 0 and the current record stays.
    QVariant maximum(const QString &field, const Condition &condition = Condition::all());
    QVariant minimum(const QString &field, const Condition &condition = Condition::all());

    // Reads `fields` of the current database's records in record order, a
    // slice of at most `limit` records at a time, straight from the file,
    // for walks over every record (search, export) that must not cost a
    // QVariant per field. Only records satisfying `where` are read. `visit`
    // gets each record as a ScanRow whose values are read only when asked
    // for. `from` is what the previous slice returned (0 to start); the
    // result is where to go on, 0 after the last record, -1 on failure.
    // Deleted records are passed over; byte set fields cannot be read this
    // way. No statement stays open between slices, so the database may change
    // in between.
    class ScanRow;
    using ScanVisitor = std::function<void(const ScanRow &row)>;
    qint64 scan(const QStringList &fields, qint64 from, int limit, const ScanVisitor &visit,
                const Condition &where = Condition::all());
    // The same walk over a query of the caller's own, for tables kept beside
    // the records: `select` gives the row id and a record number (or 0)
    // first, then the values the visitor reads by position from 0; ?1 is
    // `from` and ?2 `limit`, and rows come in row id order. Results as scan().
    qint64 scanQuery(const QString &select, qint64 from, int limit, const ScanVisitor &visit);
    // Runs statements of the caller's own on the current database as one
    // atomic step, joining an open transaction.
    bool execute(const QString &sql);
    // The first value of the first row of `sql` on the current database;
    // null when there is no row, and on failure with lastError().
    QVariant queryValue(const QString &sql);
    // The same for statements with parameters (?1, ?2 … bound from
    // `params`: integers, texts, byte arrays, null), so that values from
    // outside never become SQL text. query() gives every row, each value an
    // integer (qlonglong), a text, a byte array or null; `ok` is false on
    // failure, with lastError().
    bool execute(const QString &sql, const QVariantList &params);
    // Runs `step` (changes of the caller's own) under a savepoint of the
    // current database: kept when it returns true, undone when false;
    // `kept` tells which. False, with lastError(), only when the savepoint
    // itself cannot be made or ended.
    bool undoable(const std::function<bool()> &step, bool *kept);
    QList<QVariantList> query(const QString &sql, const QVariantList &params, bool *ok = nullptr);

    int remove(const Condition &condition); // marks; number marked, -1 on failure
    bool pack();                            // afterwards the first record is current

    // Removes the records numbered `first`..`last` for good and renumbers
    // the records after them, as remove() and pack() would for that run
    // alone, and changes integer fields of those later records in the same
    // pass: each shift adds `by` to its field in the records satisfying
    // `when` (tested on the values before the change; an empty field
    // counting as in conditions). One atomic step that joins an open
    // transaction; records marked elsewhere stay as they are. `step`, when
    // given, is called once the run is removed and after each later record
    // is changed; returning false breaks the step off and undoes it.
    // Afterwards the first record is current.
    struct FieldShift
    {
        QString field;
        qint64 by = 0;
        Condition when = Condition::all();
    };
    bool removeRun(int first, int last, const QList<FieldShift> &shifts,
                   const std::function<bool()> &step = {});

    // A new database at `targetPath` with the same fields, records ordered by
    // `field` (empty first when ascending), equal values keeping record order.
    bool sortInto(const QString &targetPath, const QString &field, bool ascending = true);
    // Appends every record of the open database `alias` to the current one;
    // fields are matched by name and compatible type (same type, or text and
    // memo either way, cut to the width), the others stay empty.
    bool appendFrom(const QString &alias);
    // Writes a copy of the current database to `targetPath`, replacing it.
    // Not while a transaction is open.
    bool copyTo(const QString &targetPath);

    // The same copy made a little at a time (see SteppedCopy), for a copy of
    // a large database that must not hold up the window. `targetPath` must
    // not exist: the copy never replaces a file. Null, with lastError(), when
    // it cannot start.
    class SteppedCopy;
    std::unique_ptr<SteppedCopy> startCopy(const QString &targetPath);
    // SQLite's integrity check of the current database: `problems` receives
    // its findings, empty when the file is sound. False when the check could
    // not run. Reads only.
    bool checkIntegrity(QStringList &problems);

    // SQLite's quick check of the open database `alias` on a thread of its
    // own, so that a large file is checked without holding up the window.
    // Any other use of that database first interrupts it (within a
    // millisecond or so), and so does closing it; the caller starts it again
    // when the database is idle. Reads only. False, with lastError(), when it
    // cannot start now (in a transaction, a statement in progress).
    enum class QuickCheck { None, Running, Interrupted, Sound, Damaged, Failed };
    bool startQuickCheck(const QString &alias);
    // The last check of `alias`; `problems` gets SQLite's findings when
    // Damaged, the reason when Failed.
    QuickCheck quickCheckState(const QString &alias, QStringList *problems = nullptr) const;

    // One transaction at a time on the current database. pack, appendFrom and
    // renameField are each atomic on their own and join an open transaction.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    QString lastError() const;

private:
    struct Entry;
    Entry *findEntry(const QString &aliasOrPath) const;
    recordstore::OpenDatabase *current();
    bool fail(const QString &message);
    bool failSql(const QString &what);
    QVariant extreme(const QString &field, const Condition &condition, bool highest);
    qint64 stepSlice(sqlite3_stmt *stmt, const FieldType *types, int limit, const ScanVisitor &visit);

    std::vector<std::unique_ptr<Entry>> m_databases;
    Entry *m_current = nullptr;
    QString m_lastError;
};

// One record of RecordFile::scan, its values by their position in the field
// list asked for. A text is a view into SQLite's buffer, valid only during the
// visit; date-times read as stored, "yyyy-MM-ddTHH:mm:ss.zzz". An empty
// value reads as 0 or an empty text.
class RecordFile::ScanRow
{
public:
    int number() const { return m_number; }
    qint64 rowId() const;
    bool isNull(int field) const;
    qint64 integer(int field) const;    // integer and logical fields
    QStringView text(int field) const;  // text, memo and date-time fields
    QVariant value(int field) const;    // as read() gives it

private:
    friend class RecordFile;
    ScanRow(sqlite3_stmt *stmt, const FieldType *types, int number) : m_stmt(stmt), m_types(types), m_number(number) {}
    sqlite3_stmt *m_stmt;
    const FieldType *m_types;
    int m_number;
};

// An online copy of one open database, made `pages` at a time. Between steps
// the database stays in use, writes through the same RecordFile included: the
// copy follows them. Built beside the target without waiting for the disk,
// then flushed on a thread of its own and named only once it is on disk.
// Closing the source database cancels it; destroying it unfinished removes
// the partial file.
class RecordFile::SteppedCopy
{
public:
    enum class State { More, Done, Failed };
    ~SteppedCopy();
    State step(int pages);
    // Every page is copied and the copy is being flushed to disk: steps only
    // look whether that has ended.
    bool flushing() const;
    const QString &error() const;
    const QString &targetPath() const;

private:
    friend class RecordFile;
    struct Data;
    SteppedCopy();
    State finish();
    void cancel(const QString &why);
    std::unique_ptr<Data> d;
};
