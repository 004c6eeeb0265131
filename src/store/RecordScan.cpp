/*
 * Each call to next() hands RecordFile::scan the position kept from the call before and stores the
 * one it returns.
 */
#include "RecordScan.h"

RecordScan::RecordScan(QStringList fields, Condition condition)
    : m_fields(std::move(fields))
    , m_condition(std::move(condition))
{
}

bool RecordScan::next(RecordFile &db, int limit, QList<QVariantList> &rows)
{
    if (m_atEnd)
        return true;
    const qsizetype count = m_fields.size();
    const qint64 next = db.scan(
        m_fields, m_afterRow, limit,
        [&](const RecordFile::ScanRow &row) {
            QVariantList values;
            values.reserve(count);
            for (int i = 0; i < count; ++i)
                values.append(row.value(i));
            rows.append(std::move(values));
        },
        m_condition);
    // The position stays as it was, so a later call asks for the same slice again.
    if (next < 0) {
        m_error = db.lastError();
        return false;
    }
    m_afterRow = next;
    // 0 is both the starting position and the sign of the end; without the flag, another call
    // would begin again at the first record.
    m_atEnd = next == 0;
    return true;
}
