#pragma once
// Turns a Condition into an SQL expression over the record table of one
// database: field names checked against its field list and quoted, values
// converted by field type and bound as parameters, never written into the
// SQL text.
#include "Condition.h"
#include "RecordFileFormat.h"
#include "SqliteSupport.h"

#include <QString>

#include <vector>

namespace recordstore {

struct ConditionSql
{
    QString sql;                   // usable inside WHERE; "?" per parameter
    std::vector<SqlValue> params;  // in the order of the "?"
};

// False with `error` set for an unknown field, a value that does not suit
// its field, or a text test on a field that is not text.
bool conditionSql(const FieldTable &table, const Condition &condition, ConditionSql &out, QString &error);

} // namespace recordstore
