#pragma once
// One open record database: its connection, its field list, the prepared
// statements of the everyday operations and the cursor on the current record.
//
// The cursor is a prepared scan in rowid order kept stepped onto the current
// record while it is `live`, so walking with next() is one step of SQLite per
// record and reading a field is reading a column of that step. Anything that
// writes stops the cursor first; the next read positions it again.
#include "RecordFileFormat.h"
#include "SqliteSupport.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace recordstore {

class OpenDatabase
{
public:
    // Opens a database of ours; null with `why` set otherwise. A file that is
    // not one of ours is not written to.
    static std::unique_ptr<OpenDatabase> open(const QString &path, bool exclusive, QString &why);

    sqlite3 *handle() const { return m_connection.get(); }
    QString error() const { return errorText(handle()); }
    const FieldTable &table() const { return m_table; }
    // Reads the field list again and prepares the statements for it.
    bool reload(QString &why);

    int count();
    int recordNumber() const { return m_recordNumber; } // 0 when there is no current record
    qint64 rowid() const { return m_rowid; }
    bool eof() const { return m_eof; }

    bool first();
    bool last();
    bool goTo(int number);
    bool moveToRow(qint64 rowid);
    // False at the end (staying on the last record, eof set) or on failure
    // (`failed` set).
    bool next(bool &failed);
    void stopCursor();
    // After changes the cursor did not see: the same record if it still
    // exists, else the first.
    void resync();

    bool addBlank();
    QVariant read(int index, bool &failed);
    bool isDeleted();
    bool write(int index, const SqlValue &value);

    // A statement for generated SQL, prepared once per text.
    std::shared_ptr<Stmt> statement(const QString &sql);

private:
    OpenDatabase() = default;
    bool prepareStatements();
    bool seek(qint64 rowid);
    bool ensureRow();
    void clearPosition();

    Connection m_connection;
    FieldTable m_table;
    std::vector<int> m_scanColumn; // column of each field in m_scan, -1 for byte sets

    Stmt m_scan;
    Stmt m_rowOfNumber;
    Stmt m_numberOfRow;
    Stmt m_lastRow;
    Stmt m_count;
    Stmt m_insertBlank;
    std::vector<Stmt> m_update; // per field that is not a byte set
    std::vector<Stmt> m_bytesRead; // per byte set field
    std::vector<Stmt> m_bytesWrite;
    std::vector<Stmt> m_bytesClear;
    QHash<QString, std::shared_ptr<Stmt>> m_cached;

    qint64 m_rowid = 0;
    int m_recordNumber = 0;
    bool m_eof = true;
    bool m_live = false;
};

} // namespace recordstore
