#pragma once
// The record file engine: typed record databases, each one SQLite file, open
// under aliases, with a current database and in it a current record.
//
// Layout of a file: table "_fields" (name, type, width, position) lists the
// fields and, together with the application id in the header, marks a file as
// one of ours. Table "_records" holds one row per record: a stable rowid
// "_rid", the dense 1-based record number "_recno" (rewritten only by pack),
// the deletion mark "_deleted", then every field that is not a byte set.
// Records are only ever appended and pack keeps their order, so "_rid" rises
// with "_recno" and a scan in rowid order is a scan in record order. Each byte
// set field has its own side table "_bytes_<field id>" keyed by "_rid", so
// walking the text fields never reads picture bytes.
//
// Values: text and memo are stored as Unicode text; a text field holds at most
// its width in GB18030 bytes and longer values are cut at a character
// boundary. Date-times are stored as "yyyy-MM-ddTHH:mm:ss.zzz" (local time) so
// that they sort. An empty field is NULL and reads as a null QVariant; an
// empty text, an empty byte array or a null QVariant written empties it.
//
// Moving: first/last/goTo/next; next() on the last record returns false, sets
// eof() and stays on the last record. eof() is also true in an empty
// database, where recordNumber() is 0. Records marked by remove() stay in the
// numbering until pack(). Failures return false (or -1 / a null value) and set
// lastError(); nothing throws.
#include "Condition.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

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
    // one is complete. Does not open it.
    bool create(const QString &path, const QList<FieldSpec> &fields);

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

    int recordCount();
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
    // record becomes current, otherwise the current record stays.
    bool find(const Condition &condition);
    int count(const Condition &condition = Condition::all()); // -1 on a bad condition
    // Extreme value over the qualifying records (an empty field counting as in
    // conditions); the first record holding it becomes current. With no record
    // qualifying the result is 0 and the current record stays.
    QVariant maximum(const QString &field, const Condition &condition = Condition::all());
    QVariant minimum(const QString &field, const Condition &condition = Condition::all());

    int remove(const Condition &condition); // marks; number marked, -1 on failure
    bool pack();                            // afterwards the first record is current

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

    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    QString lastError() const;

    struct Database;

private:
    Database *current() const;
    Database *findDatabase(const QString &aliasOrPath) const;
    bool fail(const QString &message);
    bool failSql(Database &db, const QString &what);
    QVariant extreme(const QString &field, const Condition &condition, bool highest);

    std::vector<std::unique_ptr<Database>> m_databases;
    Database *m_current = nullptr;
    QString m_lastError;
};
