/*
 * Builds condition trees by value. A leaf holds a field name, a value and an operator; And, Or and
 * Not hold copies of their operands in m_parts, so a tree stays valid when the conditions it was
 * made from are gone.
 */
#include "Condition.h"

Condition::Condition() = default;

Condition::Condition(Kind kind, const QString &field, const QVariant &value, Op op)
    : m_kind(kind), m_op(op), m_field(field), m_value(value)
{
}

Condition Condition::all() { return Condition(); }

// Nothing is checked here: an unknown field or an unsuitable value is found only when the
// condition is turned into SQL.
Condition Condition::eq(const QString &f, const QVariant &v) { return Condition(Kind::Compare, f, v, Op::Eq); }
Condition Condition::ne(const QString &f, const QVariant &v) { return Condition(Kind::Compare, f, v, Op::Ne); }
Condition Condition::lt(const QString &f, const QVariant &v) { return Condition(Kind::Compare, f, v, Op::Lt); }
Condition Condition::le(const QString &f, const QVariant &v) { return Condition(Kind::Compare, f, v, Op::Le); }
Condition Condition::gt(const QString &f, const QVariant &v) { return Condition(Kind::Compare, f, v, Op::Gt); }
Condition Condition::ge(const QString &f, const QVariant &v) { return Condition(Kind::Compare, f, v, Op::Ge); }

// The operator keeps its default in these kinds and has no meaning; only Compare uses it.
Condition Condition::contains(const QString &f, const QString &text) { return Condition(Kind::Contains, f, text); }
Condition Condition::startsWith(const QString &f, const QString &text) { return Condition(Kind::StartsWith, f, text); }
Condition Condition::like(const QString &f, const QString &pattern) { return Condition(Kind::Like, f, pattern); }
Condition Condition::isEmpty(const QString &f) { return Condition(Kind::IsEmpty, f, QVariant()); }

Condition Condition::join(Kind kind, const Condition &a, const Condition &b)
{
    // And and Or have exactly two parts and Not exactly one. The SQL builder indexes them without
    // checking the size.
    Condition c;
    c.m_kind = kind;
    c.m_parts = {a, b};
    return c;
}

// Being overloaded, && and || evaluate both operands; nothing is short-circuited or simplified.
Condition Condition::operator&&(const Condition &other) const { return join(Kind::And, *this, other); }
Condition Condition::operator||(const Condition &other) const { return join(Kind::Or, *this, other); }

Condition Condition::operator!() const
{
    Condition c;
    c.m_kind = Kind::Not;
    c.m_parts = {*this};
    return c;
}
