#pragma once
// A record condition as a small expression tree over field names and values.
// It carries no SQL: the record engine checks every field name against the
// open database and turns values into bound parameters, so a value can never
// change the meaning of a condition.
//
// An empty field compares as 0 (integer), false (logical) or the empty text
// (text, memo, date-time), so eq(f, 0) and eq(f, "") also match empty fields.
#include <QList>
#include <QString>
#include <QVariant>

class Condition
{
public:
    enum class Kind { All, Compare, Contains, StartsWith, Like, IsEmpty, And, Or, Not };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

    Condition(); // matches every record

    static Condition all();
    static Condition eq(const QString &field, const QVariant &value);
    static Condition ne(const QString &field, const QVariant &value);
    static Condition lt(const QString &field, const QVariant &value);
    static Condition le(const QString &field, const QVariant &value);
    static Condition gt(const QString &field, const QVariant &value);
    static Condition ge(const QString &field, const QVariant &value);
    // Text and memo fields only. contains/startsWith match literally and
    // case-sensitively; like takes a pattern with % and _ (ASCII letters
    // match either case).
    static Condition contains(const QString &field, const QString &text);
    static Condition startsWith(const QString &field, const QString &text);
    static Condition like(const QString &field, const QString &pattern);
    static Condition isEmpty(const QString &field);

    Condition operator&&(const Condition &other) const;
    Condition operator||(const Condition &other) const;
    Condition operator!() const;

    Kind kind() const { return m_kind; }
    Op op() const { return m_op; }
    const QString &field() const { return m_field; }
    const QVariant &value() const { return m_value; }
    const QList<Condition> &parts() const { return m_parts; }

private:
    Condition(Kind kind, const QString &field, const QVariant &value, Op op = Op::Eq);
    static Condition join(Kind kind, const Condition &a, const Condition &b);

    Kind m_kind = Kind::All;
    Op m_op = Op::Eq;
    QString m_field;
    QVariant m_value;
    QList<Condition> m_parts;
};
