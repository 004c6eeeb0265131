/*
 * Converts values between QVariant and the forms SQLite keeps, guided by the type of the field.
 * toStored() prepares a value for writing and fromColumn() turns a column back into a QVariant,
 * with empty values travelling as NULL. toCompared() and comparedColumn() supply the two sides of
 * a condition and must agree on what stands for empty. In the converters, nullopt means that the
 * value does not suit the field, which is different from an empty value. validateFields() checks a
 * field list before a database is made from it.
 */
#include "FieldValues.h"

#include "GbkText.h"

#include <QDateTime>

#include <cstdio>
#include <limits>

namespace recordstore {

namespace {

// Fixed width so that stored date-times sort as texts.
QString formatDateTime(const QDateTime &dt)
{
    // The date-time 5 March 2024, 9:07:02 and 5 ms becomes "2024-03-05T09:07:02.005", 23
    // characters. The width holds only for years 1 to 9999, which toDateTime() ensures.
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                                t.hour(), t.minute(), t.second(), t.msec());
    return QString::fromLatin1(buf, n);
}

// Reads "yyyy-MM-ddTHH:mm:ss.zzz"; anything else reads as empty.
QVariant parseDateTime(const char16_t *s, int size)
{
    // This check comes first because the lines below index up to position 22 without looking at
    // the size.
    if (size != 23)
        return {};
    bool ok = s[4] == '-' && s[7] == '-' && s[10] == 'T' && s[13] == ':' && s[16] == ':' && s[19] == '.';
    // A character that is no digit clears the shared flag but does not stop the loop, so the
    // numbers mean something only once the flag has been tested below.
    auto number = [s, &ok](int from, int length) {
        int v = 0;
        for (int i = from; i < from + length; ++i) {
            if (s[i] < '0' || s[i] > '9')
                ok = false;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    if (!ok || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

std::optional<QDateTime> toDateTime(const QVariant &value)
{
    QDateTime dt;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // The stored text carries no time zone, and parseDateTime() builds a local time from it,
        // so the value is turned into local time first.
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
    // A fifth year digit or a sign would break the fixed width, and with it both the sorting and
    // the reading back.
    if (!dt.isValid() || dt.date().year() < 1 || dt.date().year() > 9999)
        return std::nullopt;
    return dt;
}

// Accepts only values that a qint64 holds exactly; nothing is rounded or clipped.
std::optional<qint64> toInteger(const QVariant &value)
{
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
        // Larger values would turn negative in the cast.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. The limits lie just inside the qint64 range of about 9.22e18, which keeps the cast
        // below defined.
        if (!(d >= -9.2e18 && d <= 9.2e18))
            return std::nullopt;
        const qint64 i = static_cast<qint64>(d);
        // A fraction is lost in the cast and shows up here: 2.5 becomes 2 and is refused, while
        // 3.0 passes as 3.
        if (static_cast<double>(i) != d)
            return std::nullopt;
        return i;
    }
    case QMetaType::QString: {
        bool ok = false;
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
    // Refused before toInteger() is tried, because that would accept a text such as "1".
    if (value.typeId() == QMetaType::QString)
        return std::nullopt;
    if (const auto i = toInteger(value))
        return *i != 0;
    return std::nullopt;
}

// Zero and false are values, not empty. An empty text or byte array counts as empty even though
// its QVariant is valid.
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

} // namespace

// Takes a plain int, so a number that matches no FieldType can be tested before it is used as one.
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

bool textLike(FieldType type) { return type == FieldType::Text || type == FieldType::Memo; }

// Byte sets are declared TEXT as well; SQLite's text affinity leaves a blob unconverted.
QString sqlType(FieldType type)
{
    return (type == FieldType::Integer || type == FieldType::Logical) ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

// The length limit counts UTF-16 units, not bytes.
bool validFieldName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char('_')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Returns an empty string when the list is acceptable, otherwise the first problem found.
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
        if (f.type != FieldType::Text && f.width != 0)
            return QStringLiteral("only text fields have a width (\"%1\")").arg(f.name);
        // SQLite compares column names without regard to case.
        const QString folded = f.name.toCaseFolded();
        if (seen.contains(folded))
            return QStringLiteral("field \"%1\" appears twice").arg(f.name);
        seen.append(folded);
    }
    return {};
}

// An empty value becomes NULL whatever the field type, so the type switch sees only values with
// content.
std::optional<SqlValue> toStored(const FieldSpec &field, const QVariant &value)
{
    if (isEmptyValue(value))
        return SqlValue::null();
    switch (field.type) {
    case FieldType::Integer:
        if (const auto i = toInteger(value))
            return SqlValue::ofInteger(*i);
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
        // A cut that leaves nothing is stored as NULL, so that a text field has one form for
        // empty.
        if (cut.isEmpty())
            return SqlValue::null();
        return SqlValue::ofText(cut);
    }
    case FieldType::Memo:
        if (!value.canConvert<QString>())
            return std::nullopt;
        return SqlValue::ofText(value.toString());
    case FieldType::ByteSet:
        if (value.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        return SqlValue::ofBlob(value.toByteArray());
    }
    return std::nullopt;
}

// Empty turns into 0 or '' instead of NULL, since in SQL a comparison with NULL is never true.
// These are the substitutes comparedColumn() puts in for NULL columns, so an empty value finds
// empty records. Byte sets cannot be compared.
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
        if (empty)
            return SqlValue::ofText(QString());
        if (const auto dt = toDateTime(value))
            return SqlValue::ofText(formatDateTime(*dt));
        return std::nullopt;
    case FieldType::Text:
    case FieldType::Memo:
        if (!empty && !value.canConvert<QString>())
            return std::nullopt;
        // Unlike in toStored(), the text is not cut to the field width.
        return SqlValue::ofText(empty ? QString() : value.toString());
    case FieldType::ByteSet:
        return std::nullopt;
    }
    return std::nullopt;
}

// SQLite uses an index on an expression only when the query repeats that expression, so a change
// here also affects any index built on this text. The ucs collation has to be registered on the
// connection that runs the query.
QString comparedColumn(const FieldSpec &field)
{
    if (field.type == FieldType::Integer || field.type == FieldType::Logical)
        return QStringLiteral("coalesce(%1, 0)").arg(quoted(field.name));
    if (textLike(field.type))
        return QStringLiteral("coalesce(%1, '') COLLATE ucs").arg(quoted(field.name));
    return QStringLiteral("coalesce(%1, '')").arg(quoted(field.name));
}

// NULL gives an invalid QVariant, and so does a date-time text that parseDateTime() cannot read.
QVariant fromColumn(sqlite3_stmt *stmt, int column, FieldType type)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::Integer:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case FieldType::Logical:
        return QVariant(sqlite3_column_int64(stmt, column) != 0);
    case FieldType::DateTime:
        // SQLite reports bytes and the parser wants UTF-16 units: a full date-time has 46 bytes,
        // hence 23 units.
        return parseDateTime(static_cast<const char16_t *>(sqlite3_column_text16(stmt, column)),
                             sqlite3_column_bytes16(stmt, column) / 2);
    case FieldType::Text:
    case FieldType::Memo: {
        // The pointer belongs to the statement and is valid only until it is stepped or reset;
        // QString makes its own copy.
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, column));
        return QString(text, sqlite3_column_bytes16(stmt, column) / 2);
    }
    case FieldType::ByteSet: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return QByteArray(data, sqlite3_column_bytes(stmt, column));
    }
    }
    return {};
}

} // namespace recordstore
