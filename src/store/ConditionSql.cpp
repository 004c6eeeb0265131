/*
 * Walks the condition tree depth first and appends SQL text and bound values in the same pass,
 * which keeps the parameters in the order of their "?". Leaves are checked against the field table
 * before they write anything. The first failure ends the whole walk with false and may leave half
 * an expression in `out`, which must then not be used.
 */
#include "ConditionSql.h"

#include "FieldValues.h"

namespace recordstore {

namespace {

// Turns the condition's field name into an index; the SQL then takes the name from the table's own
// entry, not from the condition.
bool fieldOf(const FieldTable &table, const Condition &c, int &index, QString &error)
{
    index = table.indexOf(c.field());
    if (index < 0) {
        error = QStringLiteral("no field \"%1\"").arg(c.field());
        return false;
    }
    return true;
}

bool append(const FieldTable &table, const Condition &c, ConditionSql &out, QString &error)
{
    using Kind = Condition::Kind;
    int index = -1;
    switch (c.kind()) {
    case Kind::All:
        // A constant true, so that "every record" is also a valid operand inside AND, OR and NOT.
        out.sql += QStringLiteral("1");
        return true;
    case Kind::And:
    case Kind::Or:
        // Each operand gets its own parentheses, so SQL's precedence cannot regroup the tree: (a
        // || b) && c becomes "((a) OR (b)) AND (c)".
        out.sql += QLatin1Char('(');
        if (!append(table, c.parts()[0], out, error))
            return false;
        out.sql += c.kind() == Kind::And ? QStringLiteral(") AND (") : QStringLiteral(") OR (");
        if (!append(table, c.parts()[1], out, error))
            return false;
        out.sql += QLatin1Char(')');
        return true;
    case Kind::Not:
        out.sql += QStringLiteral("NOT (");
        if (!append(table, c.parts()[0], out, error))
            return false;
        out.sql += QLatin1Char(')');
        return true;
    case Kind::IsEmpty: {
        if (!fieldOf(table, c, index, error))
            return false;
        const FieldSpec &f = table.fields[index];
        // A byte set has its values in a table of its own, so it is empty when no row there
        // carries the record's _rid.
        if (f.type == FieldType::ByteSet)
            out.sql += QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE rid = _records._rid)").arg(bytesTable(table.idAt(index)));
        else
            out.sql += quoted(f.name) + QStringLiteral(" IS NULL");
        return true;
    }
    case Kind::Compare: {
        if (!fieldOf(table, c, index, error))
            return false;
        const FieldSpec &f = table.fields[index];
        auto value = toCompared(f, c.value());
        if (!value) {
            error = QStringLiteral("value not comparable with field \"%1\"").arg(f.name);
            return false;
        }
        // Indexed by the value of Condition::Op, so the order must follow that enum: Eq is 0 and
        // gives "=", Ge is 5 and gives ">=".
        static const char *const operators[] = {"=", "<>", "<", "<=", ">", ">="};
        out.sql += QStringLiteral("%1 %2 ?").arg(comparedColumn(f), QLatin1String(operators[static_cast<int>(c.op())]));
        out.params.push_back(std::move(*value));
        return true;
    }
    case Kind::Contains:
    case Kind::StartsWith:
    case Kind::Like: {
        if (!fieldOf(table, c, index, error))
            return false;
        const FieldSpec &f = table.fields[index];
        if (!textLike(f.type)) {
            error = QStringLiteral("field \"%1\" is not text").arg(f.name);
            return false;
        }
        // instr() matches literally and by case; LIKE takes "\" as escape.
        const QString column = QStringLiteral("coalesce(%1, '')").arg(quoted(f.name));
        // instr() counts from 1 and gives 0 for no match: "b" in "abc" gives 2, which contains but
        // does not start with it. An empty text gives 1 and so matches every record. Without the
        // coalesce an empty field would yield NULL, and a NOT around the test would lose that
        // record too.
        if (c.kind() == Kind::Contains)
            out.sql += QStringLiteral("instr(%1, ?) > 0").arg(column);
        else if (c.kind() == Kind::StartsWith)
            out.sql += QStringLiteral("instr(%1, ?) = 1").arg(column);
        else
            out.sql += column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        out.params.push_back(SqlValue::ofText(c.value().toString()));
        return true;
    }
    }
    error = QStringLiteral("unknown condition");
    return false;
}

} // namespace

bool conditionSql(const FieldTable &table, const Condition &condition, ConditionSql &out, QString &error)
{
    // Clears what an earlier call left, as append() only ever adds.
    out = ConditionSql();
    return append(table, condition, out, error);
}

} // namespace recordstore
