/*
 * Stores records of typed fields in SQLite files and moves through them with a cursor. Each open
 * file is a Database with its own connection, statements and position; the record operations work
 * on the one m_current points to. Conditions are compiled to SQL with bound values, and their
 * statements are cached. Changes stop the cursor first, while _rid and _recno keep the position so
 * that ensureRow() can find it again. New files are built beside their target and renamed over it
 * once complete.
 */
#include "RecordFile.h"

#include "GbkText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

namespace {

// "USWR": lets open() tell our files from other SQLite files by the header
// alone, before SQLite touches the file.
constexpr quint32 kApplicationId = 0x55535752;
// Written to user_version by createSchema().
constexpr int kFormatVersion = 1;
// The widest text field validateFields() accepts, in the bytes gbk::cutToBytes() counts.
constexpr int kMaxTextWidth = 255;
// How long SQLite keeps trying on a file locked by another connection before the call fails.
constexpr int kBusyTimeoutMs = 250;
// Bounds the statement cache of each database; statement() empties the whole cache when it is
// reached.
constexpr int kMaxCachedConditions = 64;

// ---------------------------------------------------------------- SQLite glue

class Stmt
{
public:
    Stmt() = default;
    // Finalizing a null statement does nothing, so unprepared and moved-from objects need no test.
    ~Stmt() { sqlite3_finalize(m_stmt); }
    // The source is left null, so that the handle has one owner and is finalized once.
    Stmt(Stmt &&other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}
    Stmt &operator=(Stmt &&other) noexcept
    {
        // Without this test a self-assignment would finalize the very handle it is about to keep.
        if (this != &other) {
            sqlite3_finalize(m_stmt);
            m_stmt = std::exchange(other.m_stmt, nullptr);
        }
        return *this;
    }

    bool prepare(sqlite3 *db, const QString &sql)
    {
        // An object can be prepared again, as prepareStatements() does after a rename; the old
        // handle has to go first or it would leak and keep the connection in use. After a failure
        // the handle is null.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        // The persistent flag tells SQLite that the statement will be kept and run many times,
        // which holds for the members of Database and the cache.
        return sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()),
                                  SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt *get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    // Ends the running query and drops the bound values. Clearing matters because texts and blobs
    // are bound by pointer: once their buffers are gone, no binding may still point to them.
    void reset() const
    {
        if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Resets a statement when the operation using it ends, so that no read stays
// open by accident.
class ResetOnExit
{
public:
    explicit ResetOnExit(const Stmt &stmt) : m_stmt(stmt) {}
    ~ResetOnExit() { m_stmt.reset(); }

private:
    // A reference, so the statement has to outlive the guard. Users of a cached statement
    // therefore hold its shared pointer in a local variable declared before the guard.
    const Stmt &m_stmt;
};

// Runs several statements separated by semicolons and stops at the first one that fails. The
// message stays in the connection for the caller to fetch.
bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Makes any field name usable as an SQL identifier by doubling the quotes inside it: a"b becomes
// "a""b".
QString quoted(const QString &identifier)
{
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The table holding the contents of one byte set field. It is named after the field's id, such as
// "_bytes_3", and not after its name, so renaming the field leaves the table alone.
QString bytesTable(qint64 fieldId)
{
    return QStringLiteral("\"_bytes_%1\"").arg(fieldId);
}

// A value on its way into SQLite. Bound without copying: it must outlive the
// step of the statement it is bound to.
struct SqlValue
{
    enum class Kind { Null, Integer, Text, Blob };
    Kind kind = Kind::Null;
    // Used by the Integer kind, which also carries logical values as 0 and 1; texts and blobs use
    // the bytes.
    qint64 integer = 0;
    QByteArray bytes;

    static SqlValue null() { return {}; }
    static SqlValue ofInteger(qint64 v) { return {Kind::Integer, v, {}}; }
    static SqlValue ofText(QByteArray utf8) { return {Kind::Text, 0, std::move(utf8)}; }
    static SqlValue ofBlob(QByteArray data) { return {Kind::Blob, 0, std::move(data)}; }
};

int bind(sqlite3_stmt *stmt, int index, const SqlValue &v)
{
    switch (v.kind) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(stmt, index, v.integer);
    case SqlValue::Kind::Text:
        return sqlite3_bind_text(stmt, index, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                                 SQLITE_STATIC);
    case SqlValue::Kind::Blob:
        return sqlite3_bind_blob(stmt, index, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                                 SQLITE_STATIC);
    }
    return SQLITE_MISUSE;
}

// Binds the values in order from the given parameter on. SQLite counts parameters from 1; find()
// starts at 2 because its first parameter is the row to start from.
bool bindAll(sqlite3_stmt *stmt, int firstIndex, const std::vector<SqlValue> &values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        if (bind(stmt, firstIndex + static_cast<int>(i), values[i]) != SQLITE_OK)
            return false;
    }
    return true;
}

// ------------------------------------------------------------- value mapping

QByteArray formatDateTime(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second(), t.msec());
    return QByteArray(buf, n);
}

QVariant parseDateTime(const char *s, int size)
{
    // Fixed layout "yyyy-MM-ddTHH:mm:ss.zzz"; anything else reads as empty.
    if (size != 23)
        return {};
    // Reads a run of digits and clears the flag at any other character. It does not set the flag,
    // so one flag can gather the outcome of all seven calls below.
    auto num = [s](int from, int len, bool &ok) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            if (s[i] < '0' || s[i] > '9')
                ok = false;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    // The size was tested above, so all these positions exist.
    bool ok = s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' && s[16] == ':' && s[19] == '.';
    const QDate date(num(0, 4, ok), num(5, 2, ok), num(8, 2, ok));
    const QTime time(num(11, 2, ok), num(14, 2, ok), num(17, 2, ok), num(20, 3, ok));
    // Digits in the right places are not enough: "2021-02-30" has the layout but is no date, and
    // reads as empty too.
    if (!ok || !date.isValid() || !time.isValid())
        return {};
    // Built as local time, the same reading formatDateTime() stored, since the text carries no
    // time zone.
    return QDateTime(date, time);
}

// Accepts a date with time, a plain date or an ISO text. No result means the value cannot be
// stored or compared as a time.
std::optional<QDateTime> toDateTime(const QVariant &value)
{
    QDateTime dt;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // Brought to local time because the stored text has no zone to tell the difference.
        dt = value.toDateTime().toLocalTime();
        break;
    case QMetaType::QDate:
        dt = value.toDate().startOfDay();
        break;
    case QMetaType::QString:
        dt = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        break;
    default:
        return std::nullopt;
    }
    // A year outside four digits would break both the fixed length and the text order of stored
    // times.
    if (!dt.isValid() || dt.date().year() < 1 || dt.date().year() > 9999)
        return std::nullopt;
    return dt;
}

// Converts without losing anything: a value that is no exact 64-bit integer gives no result
// instead of a rounded or wrapped one.
std::optional<qint64> toInteger(const QVariant &value)
{
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // The upper half of the unsigned range would turn negative in the cast.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        const qint64 i = static_cast<qint64>(d);
        // The way there and back shows a lost fraction: 2.0 gives 2 and passes, 2.5 gives 2 and is
        // refused.
        if (static_cast<double>(i) != d)
            return std::nullopt;
        return i;
    }
    case QMetaType::QString: {
        // Spaces around the number are allowed, so " 12 " gives 12, while "12a" and a text of
        // spaces are refused.
        const qint64 i = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return i;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> toLogical(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Refused before toInteger() sees it, which would otherwise accept the text "1" as true.
    if (value.typeId() == QMetaType::QString)
        return std::nullopt;
    if (const auto i = toInteger(value))
        return *i != 0;
    return std::nullopt;
}

// Tells what counts as no value: an invalid or null variant, an empty text or an empty byte array.
// The number 0 and the logical false are values, so write() stores them as such and not as NULL.
bool isEmptyValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().isEmpty();
    return false;
}

// Value as stored by write(): empty becomes NULL, text is cut to the width.
std::optional<SqlValue> toStored(const FieldSpec &field, const QVariant &value)
{
    // Comes before the types are looked at, so emptying works for a field of any type. NULL is
    // what an IsEmpty condition looks for.
    if (isEmptyValue(value))
        return SqlValue::null();
    switch (field.type) {
    case FieldType::Integer:
        if (const auto i = toInteger(value))
            return SqlValue::ofInteger(*i);
        // No result means the value does not fit the field; that differs from the null value
        // above, which is a valid thing to store.
        return std::nullopt;
    case FieldType::Logical:
        if (const auto b = toLogical(value))
            return SqlValue::ofInteger(*b ? 1 : 0);
        return std::nullopt;
    case FieldType::DateTime:
        if (const auto dt = toDateTime(value))
            return SqlValue::ofText(formatDateTime(*dt));
        return std::nullopt;
    case FieldType::Text: {
        if (!value.canConvert<QString>())
            return std::nullopt;
        const QString cut = gbk::cutToBytes(value.toString(), field.width);
        // If nothing is left after the cut the field is stored as NULL, so that it counts as empty
        // like one that was never filled.
        if (cut.isEmpty())
            return SqlValue::null();
        return SqlValue::ofText(cut.toUtf8());
    }
    case FieldType::Memo:
        if (!value.canConvert<QString>())
            return std::nullopt;
        // Memo fields have no width, so the text is kept whole.
        return SqlValue::ofText(value.toString().toUtf8());
    case FieldType::ByteSet:
        // Only a byte array will do here; a text is not converted, since its encoding would be a
        // guess.
        if (value.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        return SqlValue::ofBlob(value.toByteArray());
    }
    return std::nullopt;
}

// Value as compared in a condition: never NULL, an empty value is the zero of
// the field's type (matching the coalesce() around the column).
std::optional<SqlValue> toCompared(const FieldSpec &field, const QVariant &value)
{
    const bool empty = isEmptyValue(value);
    switch (field.type) {
    case FieldType::Integer:
        if (empty)
            return SqlValue::ofInteger(0);
        if (const auto i = toInteger(value))
            return SqlValue::ofInteger(*i);
        return std::nullopt;
    case FieldType::Logical:
        if (empty)
            return SqlValue::ofInteger(0);
        if (const auto b = toLogical(value))
            return SqlValue::ofInteger(*b ? 1 : 0);
        return std::nullopt;
    case FieldType::DateTime:
        // The empty text sorts before every stored time, so a "less than" comparison also takes
        // records without a date, and a "greater or equal" one with a real time leaves them out.
        if (empty)
            return SqlValue::ofText(QByteArray(""));
        if (const auto dt = toDateTime(value))
            return SqlValue::ofText(formatDateTime(*dt));
        return std::nullopt;
    case FieldType::Text:
    case FieldType::Memo:
        if (!empty && !value.canConvert<QString>())
            return std::nullopt;
        // The text is compared as given, without the cut to the field's width that toStored()
        // makes.
        return SqlValue::ofText(empty ? QByteArray("") : value.toString().toUtf8());
    case FieldType::ByteSet:
        // Contents of byte sets live in tables of their own and cannot be compared; IsEmpty is the
        // condition that works on them.
        return std::nullopt;
    }
    return std::nullopt;
}

QString emptyAs(FieldType type)
{
    return (type == FieldType::Integer || type == FieldType::Logical) ? QStringLiteral("0")
                                                                       : QStringLiteral("''");
}

// Reads one column of the row a statement stands on. Texts and bytes are copied into Qt values,
// because SQLite's own buffers end with the next step or reset.
QVariant fromColumn(sqlite3_stmt *stmt, int column, FieldType type)
{
    // An empty field reads as an invalid variant whatever its type, so conversions such as
    // toString() give their empty result.
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::Integer:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case FieldType::Logical:
        return QVariant(sqlite3_column_int64(stmt, column) != 0);
    case FieldType::DateTime:
        return parseDateTime(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
    case FieldType::Text:
    case FieldType::Memo: {
        // The text is asked for before its length, so that the length belongs to the UTF-8 form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
    }
    case FieldType::ByteSet: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return QByteArray(data, sqlite3_column_bytes(stmt, column));
    }
    }
    return {};
}

// Column type for the fields that have a column in _records. Times are TEXT in the layout of
// formatDateTime(); byte sets do not come here, as createSchema() gives them tables.
QString sqlType(FieldType type)
{
    return (type == FieldType::Integer || type == FieldType::Logical) ? QStringLiteral("INTEGER")
                                                                       : QStringLiteral("TEXT");
}

// Tests a number before it is trusted as a FieldType, since loadFields() takes it from the file.
// Every type the engine handles has to be listed here, or files using it will not open.
bool knownType(int type)
{
    switch (static_cast<FieldType>(type)) {
    case FieldType::Integer:
    case FieldType::Logical:
    case FieldType::DateTime:
    case FieldType::Text:
    case FieldType::ByteSet:
    case FieldType::Memo:
        return true;
    }
    return false;
}

// These two types store plain text, so text searches work on both and appendFrom() may carry one
// into the other.
bool textLike(FieldType type) { return type == FieldType::Text || type == FieldType::Memo; }

// Names starting with "_" belong to the engine's own columns and tables.
bool validFieldName(const QString &name)
{
    // The length is counted in UTF-16 units. The ban on a leading underscore keeps names like _rid
    // and _recno free of clashes with fields.
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char('_')))
        return false;
    for (const QChar c : name) {
        // Control characters and DEL are refused; all other characters are fine, as quoted() wraps
        // each name.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Checks a field list and gives the reason it is refused, or an empty text if it is valid. The
// same rules apply when a file is created and when its list is read back.
QString validateFields(const QList<FieldSpec> &fields)
{
    if (fields.isEmpty())
        return QStringLiteral("a database needs at least one field");
    QList<QString> seen;
    for (const FieldSpec &f : fields) {
        if (!validFieldName(f.name))
            return QStringLiteral("invalid field name \"%1\"").arg(f.name);
        if (!knownType(static_cast<int>(f.type)))
            return QStringLiteral("field \"%1\" has an unknown type").arg(f.name);
        if (f.type == FieldType::Text && (f.width < 1 || f.width > kMaxTextWidth))
            return QStringLiteral("text field \"%1\" needs a width of 1 to %2").arg(f.name).arg(kMaxTextWidth);
        // A width on another type is refused rather than ignored, so in a valid list a width of 0
        // marks every type but Text.
        if (f.type != FieldType::Text && f.width != 0)
            return QStringLiteral("only text fields have a width (\"%1\")").arg(f.name);
        // SQLite does not tell column names apart by the case of ASCII letters, so "Name" and
        // "name" could not stand in one table.
        const QString folded = f.name.toCaseFolded();
        if (seen.contains(folded))
            return QStringLiteral("field \"%1\" appears twice").arg(f.name);
        seen.append(folded);
    }
    return {};
}

// ------------------------------------------------------------- file handling

quint32 be32(const QByteArray &b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
           (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
}

// Reads the file header ourselves so that a file of any other kind is turned
// away before SQLite could write to it (journal recovery, WAL files).
QString checkHeader(const QString &path)
{
    QFile file(path);
    // An empty result means the file may be opened; any text is the reason it was turned away.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(path);
    const qint64 size = file.size();
    const QByteArray header = file.read(100);
    // The signature includes its closing zero byte, hence the explicit length of 16.
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("%1 is not a record database").arg(path);
    // The application id that createSchema() set. Other SQLite files are turned away here.
    if (be32(header, 68) != kApplicationId)
        return QStringLiteral("%1 is not a record database").arg(path);
    // The two bytes are the write and read versions: 1 stands for a rollback journal, 2 for WAL.
    // Files in WAL mode are refused because opening them would create further files beside them.
    if (header[18] != 1 || header[19] != 1)
        return QStringLiteral("%1 has an unexpected journal format").arg(path);
    // The size is stored in two bytes: 10 00 gives 4096. The largest size, 65536, does not fit and
    // is stored as 1.
    quint32 pageSize = (quint32(quint8(header[16])) << 8) | quint8(header[17]);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = be32(header, 28);
    // The page count can be relied on only if the change counter equals the counter noted when the
    // count was written; otherwise a program that does not maintain the count changed the file
    // last.
    const bool pagesValid = pages != 0 && be32(header, 24) == be32(header, 92);
    // A hot journal means SQLite will restore the file; leave that to it.
    const bool hotJournal = QFileInfo::exists(path + QStringLiteral("-journal"));
    // Ten pages of 4096 bytes need at least 40960 bytes; a shorter file has lost its end.
    if (!hotJournal && (!pagesValid || qint64(pages) * pageSize > size))
        return QStringLiteral("%1 is truncated or damaged").arg(path);
    return {};
}

// Creates an empty file with a unique name in the folder of the target and returns its path, or an
// empty text on failure. Being in the same folder keeps the later rename within one file system.
// SQLite accepts an empty file as a new database.
QString sameFolderTempFile(const QString &target)
{
    const QFileInfo info(target);
    QTemporaryFile temp(info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".XXXXXX.part"));
    // The file has to survive this object. The caller takes it over and either renames it with
    // replaceFile() or deletes it with removeFileAndJournal().
    temp.setAutoRemove(false);
    if (!temp.open())
        return {};
    return temp.fileName();
}

// Clears away a half-built file. A journal left behind could otherwise be taken for the hot
// journal of a later file with that name.
void removeFileAndJournal(const QString &path)
{
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path);
}

// Puts the finished file in the place of the target. std::filesystem::rename replaces an existing
// file, which QFile::rename refuses to do. Both files have to be closed by then, as Windows does
// not rename over or away an open one.
bool replaceFile(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), ec);
    return !ec;
}

sqlite3 *openConnection(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    // SQLite takes the path in UTF-8 on every platform. Without the create flag in the callers'
    // flags a missing file is an error.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still hand out a connection, which has to be closed as well.
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

struct ConnectionCloser
{
    // With statements still open this call does not fail: SQLite keeps the connection until the
    // last of them is finalized.
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Runs a block of statements as one unit, inside or outside a transaction of
// the caller.
class Savepoint
{
public:
    // Outside a transaction this starts one; inside a transaction it marks a point to return to.
    // If it fails nothing is open, and ok() tells the caller not to go on.
    explicit Savepoint(sqlite3 *db) : m_db(db) { m_open = exec(db, "SAVEPOINT engine_step"); }
    ~Savepoint()
    {
        if (m_open) {
            // Rolling back to a savepoint undoes the changes but leaves the savepoint in place, so
            // it has to be released too. That also ends the transaction if the savepoint had
            // started it.
            exec(m_db, "ROLLBACK TO engine_step");
            exec(m_db, "RELEASE engine_step");
        }
    }
    bool ok() const { return m_open; }
    // Keeps the changes. When the savepoint is the outermost transaction this is the real commit
    // and can fail; the object then counts as still open and its destructor rolls back.
    bool release()
    {
        m_open = !exec(m_db, "RELEASE engine_step");
        return !m_open;
    }

private:
    sqlite3 *m_db;
    bool m_open = false;
};

// Fills an empty file with the engine's tables and the field list. On failure it returns with its
// transaction still open; both callers then close the connection and delete the file.
bool createSchema(sqlite3 *db, const QList<FieldSpec> &fields)
{
    QString columns;
    for (const FieldSpec &f : fields) {
        // Byte sets get no column in _records but a table of their own, so stepping through
        // records does not load their contents.
        if (f.type != FieldType::ByteSet)
            columns += QStringLiteral(", %1 %2").arg(quoted(f.name), sqlType(f.type));
    }
    // _rid orders the records and _recno is the number the user of the engine sees; the index
    // makes looking up a number quick. The BEGIN at the end of the first line is closed by the
    // COMMIT at the end of the function.
    QString sql = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2; BEGIN;"
                                 "CREATE TABLE _fields(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                                 " type INTEGER NOT NULL, width INTEGER NOT NULL, position INTEGER NOT NULL UNIQUE);"
                                 "CREATE TABLE _records(_rid INTEGER PRIMARY KEY, _recno INTEGER NOT NULL,"
                                 " _deleted INTEGER NOT NULL DEFAULT 0%3);"
                                 "CREATE INDEX _records_recno ON _records(_recno);")
                      .arg(kApplicationId)
                      .arg(kFormatVersion)
                      .arg(columns);
    // In a new file the field ids are the positions 1, 2, 3 and so on. The table names here and
    // the ids inserted below have to agree, and sortInto() relies on the same numbering.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].type == FieldType::ByteSet)
            sql += QStringLiteral("CREATE TABLE %1(rid INTEGER PRIMARY KEY, data BLOB NOT NULL);").arg(bytesTable(i + 1));
    }
    if (!exec(db, sql.toUtf8().constData()))
        return false;
    Stmt insert;
    if (!insert.prepare(db, QStringLiteral("INSERT INTO _fields(id, name, type, width, position) VALUES(?, ?, ?, ?, ?)")))
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        const QByteArray name = fields[i].name.toUtf8();
        sqlite3_stmt *s = insert.get();
        sqlite3_bind_int(s, 1, i + 1);
        sqlite3_bind_text(s, 2, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 3, static_cast<int>(fields[i].type));
        sqlite3_bind_int(s, 4, fields[i].width);
        sqlite3_bind_int(s, 5, i + 1);
        const int rc = sqlite3_step(s);
        // Reset at once, because the name is bound by pointer and its buffer ends with this pass
        // of the loop.
        insert.reset();
        if (rc != SQLITE_DONE)
            return false;
    }
    return exec(db, "COMMIT");
}

} // namespace

// -------------------------------------------------------------- one database

struct RecordFile::Database
{
    QString alias;
    QString path;     // as given
    // Lets findDatabase() recognise the file under a different spelling of its path.
    QString fullPath; // absolute, for look-up by path
    // Declared before the statements, so that it is destroyed after them.
    Connection db;

    QList<FieldSpec> fields;
    // Runs parallel to fields; the id names the table of a byte set and identifies the row in
    // _fields.
    std::vector<qint64> fieldIds;
    // Position in fields by exact name. Has to be rebuilt with indexNames() whenever a name
    // changes.
    QHash<QString, int> byName;
    std::vector<int> scanColumn; // column of the field in `scan`, -1 for byte sets

    // The cursor: positioned on the current record while `live`.
    Stmt scan;
    // Together with the next one this translates between record number and rowid.
    Stmt ridOfRecno;
    Stmt recnoOfRid;
    Stmt lastRid;
    Stmt maxRecno;
    Stmt insertBlank;
    // Indexed like fields. Entries of byte set fields stay unprepared here, and those of the other
    // fields stay unprepared in the three lists that follow.
    std::vector<Stmt> update;    // per field, non-byte-set
    std::vector<Stmt> bytesRead; // per field, byte sets
    std::vector<Stmt> bytesWrite;
    std::vector<Stmt> bytesClear;
    // Keyed by SQL text. Shared pointers let a caller go on using its statement even if the cache
    // is emptied meanwhile.
    QHash<QString, std::shared_ptr<Stmt>> cached;

    // The position proper; it stays valid while the cursor is stopped, so reads of byte sets need
    // nothing else.
    qint64 rid = 0;
    // 0 means there is no current record; real numbers start at 1.
    int recno = 0;
    bool eof = true;
    // True while scan stands on the row of rid, so that its columns can be read without another
    // query.
    bool live = false;

    ~Database()
    {
        // Statements first: the connection closes once none is left.
        cached.clear();
        scan = Stmt();
        update.clear();
        bytesRead.clear();
        bytesWrite.clear();
        bytesClear.clear();
    }

    sqlite3 *handle() const { return db.get(); }
    // The message of the last SQLite call on this connection, so it has to be fetched before
    // another call replaces it.
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db.get())); }

    // Matches the exact spelling, upper and lower case included; -1 if there is no such field.
    int indexOf(const QString &name) const { return byName.value(name, -1); }

    // Ends the read of scan, so that it holds no lock and no old row. The position in rid and
    // recno stays, and ensureRow() takes it up again.
    void stopCursor()
    {
        scan.reset();
        live = false;
    }

    void indexNames()
    {
        byName.clear();
        for (int i = 0; i < fields.size(); ++i)
            byName.insert(fields[i].name, i);
    }

    // Prepares all statements that do not depend on a condition. The column names are part of
    // their text, so this has to run after loadFields(), after a rename and after a rollback that
    // may have brought a name back. Cached queries are dropped for the same reason.
    bool prepareStatements()
    {
        cached.clear();
        scanColumn.assign(static_cast<size_t>(fields.size()), -1);
        update.clear();
        bytesRead.clear();
        bytesWrite.clear();
        bytesClear.clear();
        update.resize(static_cast<size_t>(fields.size()));
        bytesRead.resize(static_cast<size_t>(fields.size()));
        bytesWrite.resize(static_cast<size_t>(fields.size()));
        bytesClear.resize(static_cast<size_t>(fields.size()));

        QString columns;
        // Columns 0 to 2 of scan are _rid, _recno and _deleted. Fields of type Integer, ByteSet
        // and Text thus get the columns 3, -1 and 4.
        int column = 3;
        for (int i = 0; i < fields.size(); ++i) {
            const size_t k = static_cast<size_t>(i);
            const FieldSpec &f = fields[i];
            if (f.type == FieldType::ByteSet) {
                const QString table = bytesTable(fieldIds[k]);
                if (!bytesRead[k].prepare(handle(), QStringLiteral("SELECT data FROM %1 WHERE rid = ?").arg(table)) ||
                    !bytesWrite[k].prepare(handle(), QStringLiteral("INSERT OR REPLACE INTO %1(rid, data) VALUES(?, ?)").arg(table)) ||
                    !bytesClear[k].prepare(handle(), QStringLiteral("DELETE FROM %1 WHERE rid = ?").arg(table)))
                    return false;
                continue;
            }
            columns += QStringLiteral(", ") + quoted(f.name);
            scanColumn[k] = column++;
            if (!update[k].prepare(handle(), QStringLiteral("UPDATE _records SET %1 = ? WHERE _rid = ?").arg(quoted(f.name))))
                return false;
        }
        // The scan has no upper end: seek() binds where it starts, and each further step in next()
        // gives the following record without a new search.
        return scan.prepare(handle(), QStringLiteral("SELECT _rid, _recno, _deleted%1 FROM _records WHERE _rid >= ? ORDER BY _rid").arg(columns)) &&
               ridOfRecno.prepare(handle(), QStringLiteral("SELECT _rid FROM _records WHERE _recno = ?")) &&
               recnoOfRid.prepare(handle(), QStringLiteral("SELECT _recno FROM _records WHERE _rid = ?")) &&
               lastRid.prepare(handle(), QStringLiteral("SELECT _rid FROM _records ORDER BY _rid DESC LIMIT 1")) &&
               maxRecno.prepare(handle(), QStringLiteral("SELECT coalesce(max(_recno), 0) FROM _records")) &&
               insertBlank.prepare(handle(), QStringLiteral("INSERT INTO _records(_recno, _deleted) VALUES(?, 0)"));
    }

    // Statement for a generated query, prepared once per text.
    std::shared_ptr<Stmt> statement(const QString &sql)
    {
        if (auto it = cached.find(sql); it != cached.end())
            return it.value();
        auto stmt = std::make_shared<Stmt>();
        // A failed statement does not enter the cache, and SQLite's message is still there for the
        // caller's failSql().
        if (!stmt->prepare(handle(), sql))
            return nullptr;
        // Emptying everything is simple and rare. Values are bound and not written into the text,
        // so conditions of the same form share one entry.
        if (cached.size() >= kMaxCachedConditions)
            cached.clear();
        cached.insert(sql, stmt);
        return stmt;
    }

    // Puts the cursor on the first record with a rowid >= `target`.
    bool seek(qint64 target)
    {
        // A new start can be bound only after a reset.
        scan.reset();
        live = false;
        sqlite3_bind_int64(scan.get(), 1, target);
        // Here rid, recno and eof keep their old values, so a failed search does not lose the
        // position.
        if (sqlite3_step(scan.get()) != SQLITE_ROW) {
            scan.reset();
            return false;
        }
        // This may be a later record than the target if the rowids have a gap; callers that need
        // the exact one compare rid afterwards.
        rid = sqlite3_column_int64(scan.get(), 0);
        recno = static_cast<int>(sqlite3_column_int64(scan.get(), 1));
        live = true;
        eof = false;
        return true;
    }

    // Makes sure scan stands on the current record before its columns are read. It costs nothing
    // while the cursor is live and one search after a change has stopped it.
    bool ensureRow()
    {
        if (live)
            return true;
        if (recno == 0)
            return false;
        const qint64 wanted = rid;
        // Landing on a later record means the wanted one is gone. That counts as a failure, so
        // that its neighbour is not read in its place.
        if (!seek(wanted) || rid != wanted) {
            stopCursor();
            rid = wanted;
            return false;
        }
        return true;
    }

    // Runs a query with one number as parameter and one as result. The flag tells a result of 0
    // from no row at all.
    qint64 singleInteger(const Stmt &stmt, qint64 arg, bool *found)
    {
        ResetOnExit done(stmt);
        sqlite3_bind_int64(stmt.get(), 1, arg);
        *found = sqlite3_step(stmt.get()) == SQLITE_ROW;
        return *found ? sqlite3_column_int64(stmt.get(), 0) : 0;
    }

    // The highest record number is the number of records, because numbers run from 1 without gaps:
    // addBlank() and appendFrom() go on from the highest, and pack() closes the gaps. Records
    // marked as deleted are still included.
    int count()
    {
        ResetOnExit done(maxRecno);
        return sqlite3_step(maxRecno.get()) == SQLITE_ROW ? static_cast<int>(sqlite3_column_int64(maxRecno.get(), 0)) : 0;
    }

    bool goFirst()
    {
        stopCursor();
        // Rowids given by SQLite start at 1, so 0 finds the first record. If there is none, the
        // position becomes "no record" with eof set.
        if (!seek(0)) {
            rid = 0;
            recno = 0;
            eof = true;
            return false;
        }
        return true;
    }

    // After changes outside the cursor's knowledge (rollback, pack, append):
    // stay on the same record when it still exists, else go to the first.
    void resync()
    {
        stopCursor();
        bool found = false;
        // The record is looked up by rowid, which stays the same, while its number may have
        // changed. Without a current record the search is skipped and goFirst() decides.
        const qint64 n = recno > 0 ? singleInteger(recnoOfRid, rid, &found) : 0;
        if (found) {
            recno = static_cast<int>(n);
            return;
        }
        goFirst();
    }

    // Reads the field list from the file and checks it before anything else uses it. On failure
    // the reason goes into the argument, and the database must not be used.
    bool loadFields(QString &why)
    {
        Stmt q;
        if (!q.prepare(handle(), QStringLiteral("SELECT id, name, type, width FROM _fields ORDER BY position"))) {
            why = error();
            return false;
        }
        fields.clear();
        fieldIds.clear();
        int rc;
        while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
            const int type = sqlite3_column_int(q.get(), 2);
            if (!knownType(type)) {
                why = QStringLiteral("unknown field type %1").arg(type);
                return false;
            }
            // Kept in step with the list below: entry k of both belongs to the same field.
            fieldIds.push_back(sqlite3_column_int64(q.get(), 0));
            fields.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 1))),
                           static_cast<FieldType>(type), sqlite3_column_int(q.get(), 3)});
        }
        // The loop also ends on a read error; without this test a list cut short would pass as
        // complete.
        if (rc != SQLITE_DONE) {
            why = error();
            return false;
        }
        why = validateFields(fields);
        if (!why.isEmpty())
            return false;

        // The table must hold exactly the columns the field list promises.
        QStringList expected{QStringLiteral("_rid"), QStringLiteral("_recno"), QStringLiteral("_deleted")};
        for (const FieldSpec &f : fields) {
            if (f.type != FieldType::ByteSet)
                expected.append(f.name);
        }
        QStringList actual;
        Stmt info;
        if (!info.prepare(handle(), QStringLiteral("SELECT name FROM pragma_table_info('_records') ORDER BY cid"))) {
            why = error();
            return false;
        }
        while (sqlite3_step(info.get()) == SQLITE_ROW)
            actual.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0))));
        // Names and order both count, since prepareStatements() and validateFields() would
        // otherwise accept a file whose columns do not belong to its list.
        if (actual != expected) {
            why = QStringLiteral("the record table does not match the field list");
            return false;
        }
        indexNames();
        return true;
    }
};

// ------------------------------------------------------------ conditions

namespace {

// SQL text with a question mark for each value, and the values in the order of those marks.
struct CompiledCondition
{
    QString sql;
    std::vector<SqlValue> params;
};

bool compile(const RecordFile::Database &db, const Condition &c, CompiledCondition &out, QString &error);

// Looks up the field a condition names; on failure the error text is set and the index is
// negative.
bool compileField(const RecordFile::Database &db, const Condition &c, int &index, QString &error)
{
    index = db.indexOf(c.field());
    if (index < 0) {
        error = QStringLiteral("no field \"%1\"").arg(c.field());
        return false;
    }
    return true;
}

// Appends the SQL of a condition, going down into its parts. Left parts come before right ones in
// both text and values, which keeps the marks and the values in step. A number field N below 4 or
// with no text in T becomes (coalesce("N", 0) < ?) OR ("T" IS NULL).
bool compile(const RecordFile::Database &db, const Condition &c, CompiledCondition &out, QString &error)
{
    using Kind = Condition::Kind;
    int index = -1;
    switch (c.kind()) {
    case Kind::All:
        // A constant true, so that callers can put the text after WHERE without a special case.
        out.sql += QStringLiteral("1");
        return true;
    case Kind::And:
    case Kind::Or: {
        // Each part gets its own parentheses, so nested And, Or and Not keep the structure of the
        // condition whatever SQL's precedence is.
        out.sql += QLatin1Char('(');
        if (!compile(db, c.parts()[0], out, error))
            return false;
        out.sql += c.kind() == Kind::And ? QStringLiteral(") AND (") : QStringLiteral(") OR (");
        if (!compile(db, c.parts()[1], out, error))
            return false;
        out.sql += QLatin1Char(')');
        return true;
    }
    case Kind::Not:
        out.sql += QStringLiteral("NOT (");
        if (!compile(db, c.parts()[0], out, error))
            return false;
        out.sql += QLatin1Char(')');
        return true;
    case Kind::IsEmpty: {
        if (!compileField(db, c, index, error))
            return false;
        const FieldSpec &f = db.fields[index];
        // An empty byte set has no row in its table, since write() deletes the row instead of
        // storing an empty one. Other empty fields are NULL.
        if (f.type == FieldType::ByteSet)
            out.sql += QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE rid = _records._rid)")
                           .arg(bytesTable(db.fieldIds[static_cast<size_t>(index)]));
        else
            out.sql += quoted(f.name) + QStringLiteral(" IS NULL");
        return true;
    }
    case Kind::Compare: {
        if (!compileField(db, c, index, error))
            return false;
        const FieldSpec &f = db.fields[index];
        const auto value = toCompared(f, c.value());
        if (!value) {
            error = QStringLiteral("value not comparable with field \"%1\"").arg(f.name);
            return false;
        }
        // Indexed by the number of the operator, so the order here has to follow that of its
        // enumerators.
        static const char *const ops[] = {"=", "<>", "<", "<=", ">", ">="};
        // Without coalesce a comparison with NULL gives NULL, and the record would drop out of
        // both a condition and its negation. This way an empty number counts as 0 and an empty
        // text as ''.
        out.sql += QStringLiteral("coalesce(%1, %2) %3 ?")
                       .arg(quoted(f.name), emptyAs(f.type), QLatin1String(ops[static_cast<int>(c.op())]));
        out.params.push_back(*value);
        return true;
    }
    case Kind::Contains:
    case Kind::StartsWith:
    case Kind::Like: {
        if (!compileField(db, c, index, error))
            return false;
        const FieldSpec &f = db.fields[index];
        if (!textLike(f.type)) {
            error = QStringLiteral("field \"%1\" is not text").arg(f.name);
            return false;
        }
        // instr() compares exactly and counts positions from 1, so a result of 1 means the text
        // starts with the value; % and _ have no special meaning there. In LIKE they are
        // wildcards, and a backslash before them takes that away.
        const QString column = QStringLiteral("coalesce(%1, '')").arg(quoted(f.name));
        if (c.kind() == Kind::Contains)
            out.sql += QStringLiteral("instr(%1, ?) > 0").arg(column);
        else if (c.kind() == Kind::StartsWith)
            out.sql += QStringLiteral("instr(%1, ?) = 1").arg(column);
        else
            out.sql += column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        out.params.push_back(SqlValue::ofText(c.value().toString().toUtf8()));
        return true;
    }
    }
    error = QStringLiteral("unknown condition");
    return false;
}

// Carries records from one database into another that is being written.
struct FieldCopy
{
    // Its numbering includes _rid and _deleted, so the first field has column 2.
    int sourceColumn = -1; // in the source select, non-byte-set fields
    // This id and the next name the tables a byte set is read from and written to; entries for
    // ordinary columns leave them at 0.
    qint64 sourceBytesId = 0;
    qint64 targetBytesId = 0;
    FieldType targetType = FieldType::Integer;
    // Needed for Text targets, whose contents are cut to it.
    int targetWidth = 0;
};

// Copies every selected record, numbering the copies from firstRecno. The select has to give _rid,
// _deleted and then the fields; the insert takes _recno, _deleted and then the fields in the order
// of the column list. Nothing is undone on failure: sortInto() drops the whole file, and
// appendFrom() rolls back its savepoint.
bool copyRecords(sqlite3 *source, const QString &sourceSelect, const std::vector<FieldCopy> &columns,
                 const std::vector<FieldCopy> &byteSets, sqlite3 *target, const QString &targetInsert,
                 int firstRecno, QString &error)
{
    Stmt select, insert;
    if (!select.prepare(source, sourceSelect)) {
        error = QString::fromUtf8(sqlite3_errmsg(source));
        return false;
    }
    if (!insert.prepare(target, targetInsert)) {
        error = QString::fromUtf8(sqlite3_errmsg(target));
        return false;
    }
    // Two statements for each byte set, prepared once and used for every record.
    std::vector<Stmt> bytesSelect(byteSets.size()), bytesInsert(byteSets.size());
    for (size_t i = 0; i < byteSets.size(); ++i) {
        if (!bytesSelect[i].prepare(source, QStringLiteral("SELECT data FROM %1 WHERE rid = ?").arg(bytesTable(byteSets[i].sourceBytesId))) ||
            !bytesInsert[i].prepare(target, QStringLiteral("INSERT INTO %1(rid, data) VALUES(?, ?)").arg(bytesTable(byteSets[i].targetBytesId)))) {
            error = QStringLiteral("cannot prepare the byte set copy");
            return false;
        }
    }

    int recno = firstRecno;
    int rc;
    // One buffer for each column, kept outside the loop over the columns: the texts are bound by
    // pointer and have to last until the insert has run.
    std::vector<QByteArray> cut(columns.size());
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt *in = insert.get();
        sqlite3_bind_int(in, 1, recno);
        // The mark of a deleted record goes along, so it stays deleted in the target until a
        // pack() there.
        sqlite3_bind_value(in, 2, sqlite3_column_value(select.get(), 1));
        for (size_t i = 0; i < columns.size(); ++i) {
            const FieldCopy &c = columns[i];
            const int to = static_cast<int>(i) + 3;
            sqlite3_value *v = sqlite3_column_value(select.get(), c.sourceColumn);
            // A Text target may be narrower than its source, or the source may be a Memo without
            // any width, so the text is cut again by the target's own width. Other types are
            // passed on unchanged.
            if (c.targetType == FieldType::Text && sqlite3_value_type(v) != SQLITE_NULL) {
                const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                                       sqlite3_value_bytes(v));
                cut[i] = gbk::cutToBytes(text, c.targetWidth).toUtf8();
                // Stored as NULL, as toStored() does, so that emptiness means the same in every
                // database.
                if (cut[i].isEmpty())
                    sqlite3_bind_null(in, to);
                else
                    sqlite3_bind_text(in, to, cut[i].constData(), static_cast<int>(cut[i].size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_value(in, to, v);
            }
        }
        if (sqlite3_step(in) != SQLITE_DONE) {
            // The message is fetched before the reset touches the statement.
            error = QString::fromUtf8(sqlite3_errmsg(target));
            insert.reset();
            return false;
        }
        insert.reset();
        // The copy has a rowid of its own. Byte sets are found by rowid, so they are read under
        // the old one and stored under the new one.
        const qint64 newRid = sqlite3_last_insert_rowid(target);
        const qint64 oldRid = sqlite3_column_int64(select.get(), 0);
        for (size_t i = 0; i < byteSets.size(); ++i) {
            ResetOnExit doneSelect(bytesSelect[i]);
            sqlite3_bind_int64(bytesSelect[i].get(), 1, oldRid);
            // No row means the byte set is empty, and the copy gets no row either.
            if (sqlite3_step(bytesSelect[i].get()) != SQLITE_ROW)
                continue;
            ResetOnExit doneInsert(bytesInsert[i]);
            sqlite3_bind_int64(bytesInsert[i].get(), 1, newRid);
            sqlite3_bind_value(bytesInsert[i].get(), 2, sqlite3_column_value(bytesSelect[i].get(), 0));
            if (sqlite3_step(bytesInsert[i].get()) != SQLITE_DONE) {
                error = QString::fromUtf8(sqlite3_errmsg(target));
                return false;
            }
        }
        ++recno;
    }
    // Anything but the regular end is a read error, and the records copied so far are not the
    // whole set.
    if (rc != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(source));
        return false;
    }
    return true;
}

// The insert into a target database for the copy plan built against it.
QString insertSql(const QList<FieldSpec> &targetFields, const std::vector<int> &targetOfColumn)
{
    // The two texts grow together, one mark for each name. With two columns the statement has four
    // marks, the first two for number and deletion mark, so the fields begin at parameter 3 as
    // copyRecords() expects.
    QString names, marks;
    for (const int t : targetOfColumn) {
        names += QStringLiteral(", ") + quoted(targetFields[t].name);
        marks += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT INTO _records(_recno, _deleted%1) VALUES(?, ?%2)").arg(names, marks);
}

} // namespace

// ------------------------------------------------------------------- engine

RecordFile::RecordFile() = default;

RecordFile::~RecordFile() { closeAll(); }

QString RecordFile::lastError() const { return m_lastError; }

// Returns false so that a method can note the reason and leave in one statement; methods with
// another kind of result call it and return their own.
bool RecordFile::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

// Adds SQLite's own message. The text is built before the guards of the calling method reset their
// statements.
bool RecordFile::failSql(Database &db, const QString &what)
{
    return fail(what + QStringLiteral(": ") + db.error());
}

RecordFile::Database *RecordFile::current() const { return m_current; }

// An alias goes before a path. Only if no alias fits is the text taken as a path and made
// absolute, so a relative path finds the file too.
RecordFile::Database *RecordFile::findDatabase(const QString &aliasOrPath) const
{
    for (const auto &db : m_databases) {
        if (db->alias == aliasOrPath)
            return db.get();
    }
    const QString full = QFileInfo(aliasOrPath).absoluteFilePath();
    for (const auto &db : m_databases) {
        if (db->fullPath == full)
            return db.get();
    }
    return nullptr;
}

// Builds the new database in a temporary file and then renames it, so an existing file at the path
// is replaced by a complete one or stays as it was. The new database is not opened.
bool RecordFile::create(const QString &path, const QList<FieldSpec> &fields)
{
    m_lastError.clear();
    if (const QString why = validateFields(fields); !why.isEmpty())
        return fail(why);
    const QString temp = sameFolderTempFile(path);
    if (temp.isEmpty())
        return fail(QStringLiteral("cannot create a file beside %1").arg(path));
    bool ok = false;
    {
        // The block closes the connection before the file is renamed or deleted below.
        Connection db(openConnection(temp, SQLITE_OPEN_READWRITE));
        ok = db && createSchema(db.get(), fields);
        // Has to be read while the connection is still open.
        if (!ok)
            m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db.get())) : QStringLiteral("cannot open a new file");
    }
    if (ok && !replaceFile(temp, path)) {
        ok = false;
        m_lastError = QStringLiteral("cannot replace %1").arg(path);
    }
    if (!ok)
        removeFileAndJournal(temp);
    return ok;
}

// Opens a file, checks its field list, prepares its statements and makes it the current database
// on its first record. An empty alias makes the path the alias.
bool RecordFile::open(const QString &path, const QString &alias, bool exclusive)
{
    m_lastError.clear();
    if (const QString why = checkHeader(path); !why.isEmpty())
        return fail(why);
    // Until it is moved into the list this local pointer owns the database, so each early return
    // closes it again.
    auto db = std::make_unique<Database>();
    db->alias = alias.isEmpty() ? path : alias;
    db->path = path;
    db->fullPath = QFileInfo(path).absoluteFilePath();
    db->db.reset(openConnection(path, SQLITE_OPEN_READWRITE));
    if (!db->db)
        return fail(QStringLiteral("cannot open %1").arg(path));
    // The lock mode is set before the first read so that the shared lock taken
    // while checking is kept and turned into the exclusive one below.
    if (exclusive && !exec(db->handle(), "PRAGMA locking_mode = EXCLUSIVE"))
        return failSql(*db, QStringLiteral("cannot open %1").arg(path));
    QString why;
    if (!db->loadFields(why))
        return fail(QStringLiteral("%1 is not a usable record database: %2").arg(path, why));
    if (!db->prepareStatements())
        return failSql(*db, QStringLiteral("%1 is not a usable record database").arg(path));
    // In exclusive locking mode the lock is kept after the COMMIT, until the connection closes.
    // The transaction does nothing but fetch it now, so that a file in use is noticed here and not
    // at the first write.
    if (exclusive && !exec(db->handle(), "BEGIN EXCLUSIVE; COMMIT"))
        return failSql(*db, QStringLiteral("cannot lock %1").arg(path));
    // The result is not tested, since a database without records is a valid one to open.
    db->goFirst();

    // Take over the alias only now that the new database is usable.
    for (auto it = m_databases.begin(); it != m_databases.end(); ++it) {
        if ((*it)->alias == db->alias) {
            m_databases.erase(it);
            break;
        }
    }
    if (m_current)
        m_current->stopCursor();
    m_current = db.get();
    m_databases.push_back(std::move(db));
    return true;
}

bool RecordFile::close(const QString &aliasOrPath)
{
    Database *db = findDatabase(aliasOrPath);
    if (!db)
        return fail(QStringLiteral("no open database \"%1\"").arg(aliasOrPath));
    // Cleared before the database is destroyed, so that the pointer does not outlive it. No other
    // database takes its place; setCurrent() or open() has to choose one.
    if (db == m_current)
        m_current = nullptr;
    for (auto it = m_databases.begin(); it != m_databases.end(); ++it) {
        if (it->get() == db) {
            m_databases.erase(it);
            break;
        }
    }
    return true;
}

void RecordFile::closeAll()
{
    m_current = nullptr;
    m_databases.clear();
}

// Changes the database the other methods work on. Each database keeps its own position, so coming
// back to one goes on at the same record.
bool RecordFile::setCurrent(const QString &aliasOrPath)
{
    Database *db = findDatabase(aliasOrPath);
    if (!db)
        return fail(QStringLiteral("no open database \"%1\"").arg(aliasOrPath));
    // An idle cursor of another database would hold its read lock.
    if (m_current && m_current != db)
        m_current->stopCursor();
    m_current = db;
    return true;
}

bool RecordFile::isOpen(const QString &aliasOrPath) const { return findDatabase(aliasOrPath) != nullptr; }

QString RecordFile::currentAlias() const { return m_current ? m_current->alias : QString(); }

QString RecordFile::currentPath() const { return m_current ? m_current->path : QString(); }

QList<FieldSpec> RecordFile::fields() const { return m_current ? m_current->fields : QList<FieldSpec>(); }

bool RecordFile::fieldExists(const QString &name) const { return m_current && m_current->indexOf(name) >= 0; }

// Renames a field in the table and in the field list as one unit, then brings the names in memory
// and the statements into line. Inside a transaction of the caller it can still be undone by
// rollback().
bool RecordFile::renameField(const QString &oldName, const QString &newName)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    const int index = db->indexOf(oldName);
    if (index < 0)
        return fail(QStringLiteral("no field \"%1\"").arg(oldName));
    if (!validFieldName(newName))
        return fail(QStringLiteral("invalid field name \"%1\"").arg(newName));
    // The field itself is passed over, so a rename that changes nothing but upper and lower case
    // is allowed.
    for (int i = 0; i < db->fields.size(); ++i) {
        if (i != index && db->fields[i].name.toCaseFolded() == newName.toCaseFolded())
            return fail(QStringLiteral("field \"%1\" exists already").arg(newName));
    }
    // The scan and the cached queries contain the old column name, and a running read would stand
    // in the way of changing the table.
    db->stopCursor();
    db->cached.clear();
    bool ok;
    {
        Savepoint step(db->handle());
        ok = step.ok();
        // A byte set has no column, and its table is named after the id, so the entry in _fields
        // is all there is to change.
        if (ok && db->fields[index].type != FieldType::ByteSet) {
            const QString sql = QStringLiteral("ALTER TABLE _records RENAME COLUMN %1 TO %2").arg(quoted(oldName), quoted(newName));
            ok = exec(db->handle(), sql.toUtf8().constData());
        }
        if (ok) {
            // Declared in this inner block so that it is finalized before the savepoint is
            // released.
            Stmt set;
            const QByteArray name = newName.toUtf8();
            ok = set.prepare(db->handle(), QStringLiteral("UPDATE _fields SET name = ? WHERE id = ?"));
            if (ok) {
                sqlite3_bind_text(set.get(), 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
                sqlite3_bind_int64(set.get(), 2, db->fieldIds[static_cast<size_t>(index)]);
                ok = sqlite3_step(set.get()) == SQLITE_DONE;
            }
        }
        // Read before the savepoint rolls back, which would replace the message.
        if (!ok)
            m_lastError = QStringLiteral("cannot rename field \"%1\": %2").arg(oldName, db->error());
        ok = ok && step.release();
    }
    // The list in memory changes only after the file has, so a failure leaves both with the old
    // name.
    if (ok) {
        db->fields[index].name = newName;
        db->indexNames();
    }
    // Needed after a failure as well, since the cache was emptied; the statements are then built
    // with the old name.
    if (!db->prepareStatements())
        return failSql(*db, QStringLiteral("cannot prepare statements"));
    db->resync();
    return ok;
}

int RecordFile::recordCount()
{
    return m_current ? m_current->count() : 0;
}

int RecordFile::recordNumber() const { return m_current ? m_current->recno : 0; }

// Without a current database this is true, so a loop running until the end stops at once.
bool RecordFile::eof() const { return !m_current || m_current->eof; }

bool RecordFile::isDeleted()
{
    Database *db = current();
    // A missing record reads as not deleted.
    if (!db || !db->ensureRow())
        return false;
    return sqlite3_column_int64(db->scan.get(), 2) != 0;
}

// Moves to the record with the given number, trying the cheapest way first: one step of the
// running scan, then the record already current, then a search by number.
bool RecordFile::goTo(int number)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    if (number < 1)
        return fail(QStringLiteral("no record %1").arg(number));
    // Walking record by record keeps the cursor stepping instead of seeking.
    if (db->live && db->recno > 0 && number == db->recno + 1) {
        // The end of the data is not yet a failure here. next() has set eof on its way, which is
        // taken back before the search by number gives the final answer.
        if (next())
            return true;
        db->eof = false;
    }
    if (number == db->recno && db->ensureRow())
        return true;
    bool found = false;
    // Numbers and rowids differ once records have been packed away: after deleting record 2 of 4,
    // number 2 belongs to rowid 3.
    const qint64 target = db->singleInteger(db->ridOfRecno, number, &found);
    if (!found)
        return fail(QStringLiteral("no record %1").arg(number));
    if (!db->seek(target))
        return failSql(*db, QStringLiteral("cannot read record %1").arg(number));
    return true;
}

bool RecordFile::first()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    // On an empty database this is false without a new error message.
    return db->goFirst();
}

bool RecordFile::last()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    db->stopCursor();
    // Resets the query when the method ends; its result is read as the argument of seek() before
    // that.
    ResetOnExit done(db->lastRid);
    if (sqlite3_step(db->lastRid.get()) != SQLITE_ROW) {
        db->recno = 0;
        db->rid = 0;
        db->eof = true;
        return false;
    }
    return db->seek(sqlite3_column_int64(db->lastRid.get(), 0));
}

// Moves on by one record. Both the end of the data and an error give false with eof set; at the
// plain end no new message is set.
bool RecordFile::next()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    if (db->recno == 0) {
        db->eof = true;
        return false;
    }
    // After a write or an append the scan is stopped, so it is first put back on the current
    // record; stepping from there gives the one after it.
    if (!db->ensureRow())
        return failSql(*db, QStringLiteral("cannot read the current record"));
    const int rc = sqlite3_step(db->scan.get());
    if (rc == SQLITE_ROW) {
        db->rid = sqlite3_column_int64(db->scan.get(), 0);
        db->recno = static_cast<int>(sqlite3_column_int64(db->scan.get(), 1));
        db->eof = false;
        return true;
    }
    // Past the last record: stay on it. The cursor has run out and is
    // positioned again when next needed.
    db->stopCursor();
    db->eof = true;
    if (rc != SQLITE_DONE)
        return failSql(*db, QStringLiteral("cannot read the next record"));
    return false;
}

// Adds a record with all fields empty and makes it current. Its values are then filled in one by
// one with write().
bool RecordFile::addBlank()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    db->stopCursor();
    // One above the highest number, so the numbers stay without gaps.
    const int number = db->count() + 1;
    ResetOnExit done(db->insertBlank);
    sqlite3_bind_int(db->insertBlank.get(), 1, number);
    if (sqlite3_step(db->insertBlank.get()) != SQLITE_DONE)
        return failSql(*db, QStringLiteral("cannot add a record"));
    // SQLite gives a rowid above the highest one present, so the order by _rid is also the order
    // of the numbers. The cursor is left stopped; reading a column will seek this row.
    db->rid = sqlite3_last_insert_rowid(db->handle());
    db->recno = number;
    db->eof = false;
    return true;
}

QVariant RecordFile::read(const QString &field)
{
    Database *db = current();
    if (!db) {
        fail(QStringLiteral("no current database"));
        return {};
    }
    const int index = db->indexOf(field);
    if (index < 0) {
        fail(QStringLiteral("no field \"%1\"").arg(field));
        return {};
    }
    // The other read() counts fields from 1.
    return read(index + 1);
}

// Reads a field of the current record. An invalid variant means either an empty field or an error,
// and only the error sets a message.
QVariant RecordFile::read(int index)
{
    Database *db = current();
    if (!db) {
        fail(QStringLiteral("no current database"));
        return {};
    }
    if (index < 1 || index > db->fields.size()) {
        fail(QStringLiteral("no field number %1").arg(index));
        return {};
    }
    const size_t k = static_cast<size_t>(index - 1);
    if (db->recno == 0) {
        fail(QStringLiteral("no current record"));
        return {};
    }
    // Byte sets are fetched by rowid from their own table, which needs no live scan. No row means
    // the set is empty.
    if (db->fields[index - 1].type == FieldType::ByteSet) {
        const Stmt &q = db->bytesRead[k];
        ResetOnExit done(q);
        sqlite3_bind_int64(q.get(), 1, db->rid);
        if (sqlite3_step(q.get()) != SQLITE_ROW)
            return {};
        return fromColumn(q.get(), 0, FieldType::ByteSet);
    }
    if (!db->ensureRow()) {
        failSql(*db, QStringLiteral("cannot read the current record"));
        return {};
    }
    return fromColumn(db->scan.get(), db->scanColumn[k], db->fields[index - 1].type);
}

// Stores one value in the current record. Outside begin() and commit() the statement is a
// transaction of its own, so writing many fields is quicker and stays together inside one.
bool RecordFile::write(const QString &field, const QVariant &value)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    const int index = db->indexOf(field);
    if (index < 0)
        return fail(QStringLiteral("no field \"%1\"").arg(field));
    if (db->recno == 0)
        return fail(QStringLiteral("no current record"));
    const FieldSpec &spec = db->fields[index];
    // Converted before anything is touched, so a value that does not fit leaves the record and the
    // cursor as they were.
    const auto stored = toStored(spec, value);
    if (!stored)
        return fail(QStringLiteral("value does not fit field \"%1\"").arg(field));
    // The row in scan still has the old value. Stopping it makes the next read seek the record
    // again and see the new one.
    db->stopCursor();
    const size_t k = static_cast<size_t>(index);
    // A column is updated in place. A byte set is deleted when the value is empty and inserted or
    // replaced otherwise, which keeps "no row" the single form of an empty set.
    const Stmt &stmt = spec.type != FieldType::ByteSet ? db->update[k]
                       : stored->kind == SqlValue::Kind::Null ? db->bytesClear[k]
                                                              : db->bytesWrite[k];
    ResetOnExit done(stmt);
    // The parameters are in a different order: the update takes the value first and then the
    // rowid, the byte set statements take the rowid first.
    if (spec.type != FieldType::ByteSet) {
        bind(stmt.get(), 1, *stored);
        sqlite3_bind_int64(stmt.get(), 2, db->rid);
    } else {
        sqlite3_bind_int64(stmt.get(), 1, db->rid);
        if (stored->kind != SqlValue::Kind::Null)
            bind(stmt.get(), 2, *stored);
    }
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return failSql(*db, QStringLiteral("cannot write field \"%1\"").arg(field));
    return true;
}

// Goes to the first matching record from the current one on, the current one included. To find the
// next match the caller has to call next() first, or the same record is found again. Without a
// match the position does not change.
bool RecordFile::find(const Condition &condition)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    // Cleared so that the caller can tell the two kinds of false apart: an empty message means
    // nothing was found, any other a failure.
    m_lastError.clear();
    if (db->recno == 0)
        return false;
    CompiledCondition c;
    QString error;
    if (!compile(*db, condition, c, error))
        return fail(error);
    const auto stmt = db->statement(
        QStringLiteral("SELECT _rid FROM _records WHERE _rid >= ? AND (%1) ORDER BY _rid LIMIT 1").arg(c.sql));
    if (!stmt)
        return failSql(*db, QStringLiteral("cannot search"));
    qint64 found = 0;
    {
        // The block ends the query before seek() starts the scan, so no second read stays open.
        ResetOnExit done(*stmt);
        sqlite3_bind_int64(stmt->get(), 1, db->rid);
        bindAll(stmt->get(), 2, c.params);
        const int rc = sqlite3_step(stmt->get());
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            return failSql(*db, QStringLiteral("cannot search"));
        found = sqlite3_column_int64(stmt->get(), 0);
    }
    if (!db->seek(found))
        return failSql(*db, QStringLiteral("cannot read the found record"));
    return true;
}

// Counts the matching records without moving the cursor; -1 is a failure, while 0 is a valid
// count. Records marked by remove() count until pack() takes them out.
int RecordFile::count(const Condition &condition)
{
    Database *db = current();
    if (!db) {
        fail(QStringLiteral("no current database"));
        return -1;
    }
    CompiledCondition c;
    QString error;
    if (!compile(*db, condition, c, error)) {
        fail(error);
        return -1;
    }
    const auto stmt = db->statement(QStringLiteral("SELECT count(*) FROM _records WHERE %1").arg(c.sql));
    if (!stmt) {
        failSql(*db, QStringLiteral("cannot count"));
        return -1;
    }
    ResetOnExit done(*stmt);
    bindAll(stmt->get(), 1, c.params);
    if (sqlite3_step(stmt->get()) != SQLITE_ROW) {
        failSql(*db, QStringLiteral("cannot count"));
        return -1;
    }
    return static_cast<int>(sqlite3_column_int64(stmt->get(), 0));
}

QVariant RecordFile::maximum(const QString &field, const Condition &condition)
{
    return extreme(field, condition, true);
}

QVariant RecordFile::minimum(const QString &field, const Condition &condition)
{
    return extreme(field, condition, false);
}

// Finds the record with the highest or lowest value among the matching ones, makes it current and
// returns that value. Records marked as deleted take part.
QVariant RecordFile::extreme(const QString &field, const Condition &condition, bool highest)
{
    Database *db = current();
    if (!db) {
        fail(QStringLiteral("no current database"));
        return {};
    }
    const int index = db->indexOf(field);
    if (index < 0 || db->fields[index].type == FieldType::ByteSet) {
        fail(QStringLiteral("no comparable field \"%1\"").arg(field));
        return {};
    }
    CompiledCondition c;
    QString error;
    if (!compile(*db, condition, c, error)) {
        fail(error);
        return {};
    }
    const FieldSpec &f = db->fields[index];
    // Sorting the records instead of using max() gives the record along with its value. Among
    // equal values the lowest rowid wins: of 5, 9 and 9 the highest is the first 9. An empty field
    // sorts as 0 or ''.
    const auto stmt = db->statement(QStringLiteral("SELECT _rid FROM _records WHERE %1 ORDER BY coalesce(%2, %3) %4, _rid LIMIT 1")
                                        .arg(c.sql, quoted(f.name), emptyAs(f.type),
                                             highest ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    if (!stmt) {
        failSql(*db, QStringLiteral("cannot search"));
        return {};
    }
    qint64 holder = 0;
    {
        ResetOnExit done(*stmt);
        bindAll(stmt->get(), 1, c.params);
        const int rc = sqlite3_step(stmt->get());
        // With no matching record the result is the number 0 whatever the type of the field, and
        // the position stays.
        if (rc == SQLITE_DONE)
            return QVariant(0);
        if (rc != SQLITE_ROW) {
            failSql(*db, QStringLiteral("cannot search"));
            return {};
        }
        holder = sqlite3_column_int64(stmt->get(), 0);
    }
    if (!db->seek(holder)) {
        failSql(*db, QStringLiteral("cannot read the found record"));
        return {};
    }
    return read(index + 1);
}

// Marks the matching records as deleted and returns how many there were, or -1 on failure. They
// keep their numbers and can still be read; pack() removes them for good.
int RecordFile::remove(const Condition &condition)
{
    Database *db = current();
    if (!db) {
        fail(QStringLiteral("no current database"));
        return -1;
    }
    CompiledCondition c;
    QString error;
    if (!compile(*db, condition, c, error)) {
        fail(error);
        return -1;
    }
    db->stopCursor();
    const auto stmt = db->statement(QStringLiteral("UPDATE _records SET _deleted = 1 WHERE %1").arg(c.sql));
    if (!stmt) {
        failSql(*db, QStringLiteral("cannot mark records"));
        return -1;
    }
    ResetOnExit done(*stmt);
    bindAll(stmt->get(), 1, c.params);
    if (sqlite3_step(stmt->get()) != SQLITE_DONE) {
        failSql(*db, QStringLiteral("cannot mark records"));
        return -1;
    }
    // The number of rows the update touched, which includes records that were marked before.
    return sqlite3_changes(db->handle());
}

// Removes the marked records with their byte sets and numbers the rest anew, all as one unit.
// Record numbers held by the caller are out of date afterwards, and the position moves to the
// first record.
bool RecordFile::pack()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    db->stopCursor();
    bool ok;
    {
        Savepoint step(db->handle());
        ok = step.ok();
        // Byte sets go first: they are chosen by the marks in _records, which disappear with the
        // rows deleted below.
        for (size_t i = 0; ok && i < db->fieldIds.size(); ++i) {
            if (db->fields[static_cast<int>(i)].type != FieldType::ByteSet)
                continue;
            const QString sql = QStringLiteral("DELETE FROM %1 WHERE rid IN (SELECT _rid FROM _records WHERE _deleted <> 0)")
                                    .arg(bytesTable(db->fieldIds[i]));
            ok = exec(db->handle(), sql.toUtf8().constData());
        }
        // The new number is the place in the order of rowids: if record 2 of 4 goes, 3 and 4
        // become 2 and 3. Rows whose number is already right are not written.
        ok = ok && exec(db->handle(), "DELETE FROM _records WHERE _deleted <> 0") &&
             exec(db->handle(), "UPDATE _records SET _recno = n.number"
                                " FROM (SELECT _rid AS id, row_number() OVER (ORDER BY _rid) AS number FROM _records) AS n"
                                " WHERE _records._rid = n.id AND _records._recno <> n.number");
        // Fetched before leaving the block, where the rollback would replace it.
        if (!ok)
            m_lastError = QStringLiteral("cannot pack: ") + db->error();
        ok = ok && step.release();
    }
    db->goFirst();
    return ok;
}

// Writes all records, sorted by one field, into a new file with the same fields. The current
// database stays open and keeps its position, and the target is replaced only by a finished file.
bool RecordFile::sortInto(const QString &targetPath, const QString &field, bool ascending)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    const int index = db->indexOf(field);
    if (index < 0 || db->fields[index].type == FieldType::ByteSet)
        return fail(QStringLiteral("no sortable field \"%1\"").arg(field));
    // The rename at the end would put the sorted file in place of the one that is open here.
    if (QFileInfo(targetPath).absoluteFilePath() == db->fullPath)
        return fail(QStringLiteral("cannot sort a database into itself"));
    const QString temp = sameFolderTempFile(targetPath);
    if (temp.isEmpty())
        return fail(QStringLiteral("cannot create a file beside %1").arg(targetPath));

    std::vector<FieldCopy> columns, byteSets;
    std::vector<int> targetOfColumn;
    QString selected;
    for (int i = 0; i < db->fields.size(); ++i) {
        const FieldSpec &f = db->fields[i];
        if (f.type == FieldType::ByteSet) {
            // The source id is the one in this file, while the new file numbers its fields by
            // position, so its id is i + 1.
            byteSets.push_back({-1, db->fieldIds[static_cast<size_t>(i)], i + 1, f.type, 0});
            continue;
        }
        // Columns 0 and 1 of the select are _rid and _deleted, so the first ordinary field is
        // column 2 and the second is column 3.
        columns.push_back({static_cast<int>(columns.size()) + 2, 0, 0, f.type, f.width});
        targetOfColumn.push_back(i);
        selected += QStringLiteral(", ") + quoted(f.name);
    }
    const FieldSpec &key = db->fields[index];
    // Empty fields sort as 0 or '', and the rowid as second key keeps records with equal values in
    // their old order in both directions.
    const QString select = QStringLiteral("SELECT _rid, _deleted%1 FROM _records ORDER BY coalesce(%2, %3) %4, _rid")
                               .arg(selected, quoted(key.name), emptyAs(key.type),
                                    ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    QString error;
    bool ok = false;
    {
        Connection target(openConnection(temp, SQLITE_OPEN_READWRITE));
        // createSchema() has committed its own transaction, so another one is begun for the
        // records. A single transaction for all of them saves a write to disk for each record.
        ok = target && createSchema(target.get(), db->fields) && exec(target.get(), "BEGIN") &&
             copyRecords(db->handle(), select, columns, byteSets, target.get(),
                         insertSql(db->fields, targetOfColumn), 1, error) &&
             exec(target.get(), "COMMIT");
        // copyRecords() names its own errors; for the other steps the message is still in the
        // target's connection.
        if (!ok && error.isEmpty())
            error = target ? QString::fromUtf8(sqlite3_errmsg(target.get())) : QStringLiteral("cannot open a new file");
    }
    if (ok && !replaceFile(temp, targetPath)) {
        ok = false;
        error = QStringLiteral("cannot replace %1").arg(targetPath);
    }
    if (!ok) {
        removeFileAndJournal(temp);
        return fail(QStringLiteral("cannot sort into %1: %2").arg(targetPath, error));
    }
    return true;
}

// Adds all records of another open database at the end of the current one. Fields are matched by
// name and type; those the source lacks stay empty in the new records, and those found only in the
// source are left out.
bool RecordFile::appendFrom(const QString &alias)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    Database *source = findDatabase(alias);
    if (!source)
        return fail(QStringLiteral("no open database \"%1\"").arg(alias));
    if (source == db)
        return fail(QStringLiteral("cannot append a database to itself"));

    std::vector<FieldCopy> columns, byteSets;
    std::vector<int> targetOfColumn;
    QString selected;
    for (int t = 0; t < db->fields.size(); ++t) {
        const FieldSpec &to = db->fields[t];
        const int s = source->indexOf(to.name);
        if (s < 0)
            continue;
        const FieldSpec &from = source->fields[s];
        // Text and Memo can be exchanged, with the text cut to the target's width while copying.
        // Any other difference in type leaves the field out.
        const bool compatible = from.type == to.type || (textLike(from.type) && textLike(to.type));
        if (!compatible)
            continue;
        if (to.type == FieldType::ByteSet) {
            // Both ids come from the loaded lists, since an opened file need not number its fields
            // by position.
            byteSets.push_back({-1, source->fieldIds[static_cast<size_t>(s)], db->fieldIds[static_cast<size_t>(t)], to.type, 0});
            continue;
        }
        columns.push_back({static_cast<int>(columns.size()) + 2, 0, 0, to.type, to.width});
        targetOfColumn.push_back(t);
        selected += QStringLiteral(", ") + quoted(from.name);
    }
    const QString select = QStringLiteral("SELECT _rid, _deleted%1 FROM _records ORDER BY _rid").arg(selected);

    db->stopCursor();
    // Both scans are stopped: one database is about to be read as a whole and the other to be
    // written.
    source->stopCursor();
    QString error;
    bool ok;
    {
        Savepoint step(db->handle());
        // The numbers go on from the last record here: with 20 records the first new one is 21. If
        // any record fails, the savepoint takes back all of them.
        ok = step.ok() && copyRecords(source->handle(), select, columns, byteSets, db->handle(),
                                      insertSql(db->fields, targetOfColumn), db->count() + 1, error);
        if (!ok && error.isEmpty())
            error = db->error();
        ok = ok && step.release();
    }
    // The number of the current record is looked up again; an empty database that has received
    // records moves to its first.
    db->resync();
    if (!ok)
        return fail(QStringLiteral("cannot append from \"%1\": %2").arg(alias, error));
    return true;
}

// Copies the whole database file page by page with SQLite's backup, so field list, numbers, marks
// and application id come along and the copy can be opened like the original.
bool RecordFile::copyTo(const QString &targetPath)
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    // begin() takes the write lock, and a backup cannot proceed while its source connection is in
    // a write transaction.
    if (inTransaction())
        return fail(QStringLiteral("cannot copy while a transaction is open"));
    if (QFileInfo(targetPath).absoluteFilePath() == db->fullPath)
        return fail(QStringLiteral("cannot copy a database onto itself"));
    const QString temp = sameFolderTempFile(targetPath);
    if (temp.isEmpty())
        return fail(QStringLiteral("cannot create a file beside %1").arg(targetPath));
    db->stopCursor();
    QString error;
    bool ok = false;
    {
        Connection target(openConnection(temp, SQLITE_OPEN_READWRITE));
        if (target) {
            sqlite3_backup *backup = sqlite3_backup_init(target.get(), "main", db->handle(), "main");
            if (backup) {
                // The value -1 copies all pages in a single step, so no writer can come in between
                // two parts.
                const int rc = sqlite3_backup_step(backup, -1);
                // Has to be called whatever the step gave, since it frees the backup.
                sqlite3_backup_finish(backup);
                ok = rc == SQLITE_DONE;
            }
            // Backup errors are kept in the target's connection, not in the source's.
            if (!ok)
                error = QString::fromUtf8(sqlite3_errmsg(target.get()));
        } else {
            error = QStringLiteral("cannot open a new file");
        }
    }
    if (ok && !replaceFile(temp, targetPath)) {
        ok = false;
        error = QStringLiteral("cannot replace %1").arg(targetPath);
    }
    if (!ok) {
        removeFileAndJournal(temp);
        return fail(QStringLiteral("cannot copy to %1: %2").arg(targetPath, error));
    }
    return true;
}

// Starts a transaction on the current database. Commit and rollback also act on the database that
// is current when they are called, so the caller has to return to this one first.
bool RecordFile::begin()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    if (inTransaction())
        return fail(QStringLiteral("a transaction is open already"));
    db->stopCursor();
    // Takes the write lock at once, so a file in use by another program fails here and not midway
    // through the changes.
    if (!exec(db->handle(), "BEGIN IMMEDIATE"))
        return failSql(*db, QStringLiteral("cannot begin a transaction"));
    return true;
}

bool RecordFile::commit()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    if (!inTransaction())
        return fail(QStringLiteral("no transaction is open"));
    // A scan still reading would keep its shared lock beyond the commit.
    db->stopCursor();
    // If this fails because the file is busy, the transaction remains open and the caller can try
    // again or roll back.
    if (!exec(db->handle(), "COMMIT"))
        return failSql(*db, QStringLiteral("cannot commit"));
    return true;
}

// Takes back the changes since begin() and then renews everything held in memory that may depend
// on them: field names, statements and position.
bool RecordFile::rollback()
{
    Database *db = current();
    if (!db)
        return fail(QStringLiteral("no current database"));
    if (!inTransaction())
        return fail(QStringLiteral("no transaction is open"));
    db->stopCursor();
    // Kept for later, so that the list and the position are brought up to date before a failure is
    // reported.
    const bool ok = exec(db->handle(), "ROLLBACK");
    // A field renamed inside the transaction is back to its old name.
    QString why;
    if (!db->loadFields(why) || !db->prepareStatements())
        return fail(QStringLiteral("cannot reload the field list: ") + why);
    // The current record may have been added inside the transaction and be gone now; the position
    // then goes to the first record.
    db->resync();
    if (!ok)
        return failSql(*db, QStringLiteral("cannot roll back"));
    return true;
}

// SQLite switches autocommit off from BEGIN to the end of the transaction, so this asks the
// connection itself and needs no flag that could get out of step.
bool RecordFile::inTransaction() const { return m_current && sqlite3_get_autocommit(m_current->handle()) == 0; }
