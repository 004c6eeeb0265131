#pragma once
// Thin RAII helpers over the SQLite C API for the record engine: statements,
// connections, savepoints and values bound without copying.
#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace recordstore {

class Stmt
{
public:
    Stmt() = default;
    ~Stmt();
    Stmt(Stmt &&other) noexcept;
    Stmt &operator=(Stmt &&other) noexcept;

    bool prepare(sqlite3 *db, const QString &sql);
    sqlite3_stmt *get() const { return m_stmt; }
    void reset() const; // also clears the bindings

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
    ResetOnExit(const ResetOnExit &) = delete;
    ResetOnExit &operator=(const ResetOnExit &) = delete;

private:
    const Stmt &m_stmt;
};

struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Opens an existing file (or creates one with SQLITE_OPEN_CREATE in `flags`)
// with the engine's settings: short busy wait, no per-call mutex, and the
// "ucs" collation that orders UTF-16 texts by code point.
Connection openConnection(const QString &path, int flags);

bool exec(sqlite3 *db, const QString &sql);
QString errorText(sqlite3 *db);

// An SQL identifier in double quotes, inner quotes doubled.
QString quoted(const QString &identifier);

// Runs a block of statements as one unit, inside or outside a transaction of
// the caller; rolled back unless released.
class Savepoint
{
public:
    explicit Savepoint(sqlite3 *db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    bool ok() const { return m_open; }
    bool release();

private:
    sqlite3 *m_db;
    bool m_open = false;
};

// A value on its way into SQLite. Bound without copying: it must outlive the
// step of the statement it is bound to.
struct SqlValue
{
    enum class Kind { Null, Integer, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    QString text;
    QByteArray bytes;

    static SqlValue null() { return {}; }
    static SqlValue ofInteger(qint64 v) { return {Kind::Integer, v, {}, {}}; }
    static SqlValue ofText(QString t) { return {Kind::Text, 0, std::move(t), {}}; }
    static SqlValue ofBlob(QByteArray data) { return {Kind::Blob, 0, {}, std::move(data)}; }
};

int bind(sqlite3_stmt *stmt, int index, const SqlValue &value);
bool bindAll(sqlite3_stmt *stmt, int firstIndex, const std::vector<SqlValue> &values);

} // namespace recordstore
