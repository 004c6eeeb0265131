#pragma once
// Makes "超声库" current for the DICOM library's few reads and writes, done
// between other work of the window thread, and gives the current database
// back afterwards, so that whatever had another one current finds it so.
#include "ItemRecord.h"
#include "RecordFile.h"
#include "RecordSchema.h"

namespace dicom {

class MainDatabaseScope
{
public:
    explicit MainDatabaseScope(RecordFile &db, QString *error = nullptr)
        : m_db(db)
        , m_previous(db.currentAlias())
        , m_ok(ItemRecord::useMainDatabase(db, error))
    {
    }
    ~MainDatabaseScope()
    {
        if (!m_previous.isEmpty() && m_previous != RecordSchema::MainAlias)
            m_db.setCurrent(m_previous);
    }
    MainDatabaseScope(const MainDatabaseScope &) = delete;
    MainDatabaseScope &operator=(const MainDatabaseScope &) = delete;

    bool ok() const { return m_ok; }

private:
    RecordFile &m_db;
    QString m_previous;
    bool m_ok;
};

} // namespace dicom
