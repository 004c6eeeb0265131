#pragma once
// How field values of each type travel between QVariant and the file: what
// write() stores, what a condition compares against, what read() returns,
// and which field lists are acceptable.
#include "RecordFile.h"
#include "SqliteSupport.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace recordstore {

constexpr int kMaxTextWidth = 255;

bool knownType(int type);
bool textLike(FieldType type);
QString sqlType(FieldType type);

// Names starting with "_" belong to the engine's own columns and tables.
bool validFieldName(const QString &name);
// Empty when the list can make a database, else the reason.
QString validateFields(const QList<FieldSpec> &fields);

// Value as write() stores it: an empty value becomes NULL, text is cut to the
// field's width. No value when it does not suit the field.
std::optional<SqlValue> toStored(const FieldSpec &field, const QVariant &value);

// Value as a condition compares it: never NULL, an empty value is the zero of
// the field's type, matching comparedColumn().
std::optional<SqlValue> toCompared(const FieldSpec &field, const QVariant &value);

// The field as conditions and sorting see it: empty as the zero of its type
// (0, false, ""), texts in code point order.
QString comparedColumn(const FieldSpec &field);

// The value of a result column as read() returns it.
QVariant fromColumn(sqlite3_stmt *stmt, int column, FieldType type);

} // namespace recordstore
