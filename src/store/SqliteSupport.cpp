#include "SqliteSupport.h"

#include "StoreLog.h"
#include "RegularFile.h"

#include <QStringView>

#include <utility>

namespace recordstore {

namespace {

constexpr int kBusyTimeoutMs = 250;

// Code unit order of UTF-16 texts, which is code point order but for
// characters beyond U+FFFF. SQLite's own BINARY order on a UTF-16LE file
// would compare low bytes first.
int compareUtf16(void *, int sizeA, const void *a, int sizeB, const void *b)
{
    const QStringView left(static_cast<const char16_t *>(a), sizeA / 2);
    const QStringView right(static_cast<const char16_t *>(b), sizeB / 2);
    return left.compare(right, Qt::CaseSensitive);
}

} // namespace

Stmt::~Stmt() { sqlite3_finalize(m_stmt); }

Stmt::Stmt(Stmt &&other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Stmt &Stmt::operator=(Stmt &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

bool Stmt::prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    return sqlite3_prepare_v3(db, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                              nullptr) == SQLITE_OK;
}

void Stmt::reset() const
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

Connection openConnection(const QString &path, int flags)
{
    // A pipe or a device named like a database would block SQLite's open()
    // for good: only a regular file, or none yet, is opened. Looked at
    // without opening it: closing a descriptor would drop the locks another
    // connection of this process holds on the file.
    const regularfile::Read found = regularfile::checkUnopened(path);
    if (!found.ok() && found.problem != regularfile::Problem::Missing
        && found.problem != regularfile::Problem::Unreadable) {
        qCWarning(lcStore).noquote() << "database not opened:" << path << found.error;
        return nullptr;
    }
    sqlite3 *db = nullptr;
    // One thread per connection: no SQLite mutex around every column read.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_create_collation_v2(db, "ucs", SQLITE_UTF16, nullptr, compareUtf16, nullptr);
    return Connection(db);
}

bool exec(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString errorText(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

QString quoted(const QString &identifier)
{
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

Savepoint::Savepoint(sqlite3 *db) : m_db(db) { m_open = exec(db, QStringLiteral("SAVEPOINT engine_step")); }

Savepoint::~Savepoint()
{
    if (m_open) {
        exec(m_db, QStringLiteral("ROLLBACK TO engine_step"));
        exec(m_db, QStringLiteral("RELEASE engine_step"));
    }
}

bool Savepoint::release()
{
    m_open = !exec(m_db, QStringLiteral("RELEASE engine_step"));
    return !m_open;
}

int bind(sqlite3_stmt *stmt, int index, const SqlValue &v)
{
    switch (v.kind) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(stmt, index, v.integer);
    case SqlValue::Kind::Text:
        // Texts live in the file as UTF-16, so they go in without conversion;
        // the empty text must stay a text, not NULL.
        if (v.text.isEmpty())
            return sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        return sqlite3_bind_text16(stmt, index, v.text.utf16(), static_cast<int>(v.text.size() * 2), SQLITE_STATIC);
    case SqlValue::Kind::Blob:
        return sqlite3_bind_blob(stmt, index, v.bytes.constData(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
    }
    return SQLITE_MISUSE;
}

bool bindAll(sqlite3_stmt *stmt, int firstIndex, const std::vector<SqlValue> &values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        if (bind(stmt, firstIndex + static_cast<int>(i), values[i]) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace recordstore
