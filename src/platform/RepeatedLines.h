#pragma once
// Keeps a failure that recurs from flooding the log: a line is logged the
// first time it comes; its repeats are counted, and the count is logged at
// the 10th, 100th, 1000th… repeat and when the counter is flushed.
#include <QHash>
#include <QString>
#include <QStringList>

class RepeatedLines
{
public:
    // What to log now for `line`: the line itself the first time, a count
    // at a power of ten, else nothing.
    QStringList take(const QString &line);
    // The counts of lines repeated since they were last logged; forgets all.
    QStringList flush();

private:
    static constexpr qsizetype kMaxKept = 100;
    QHash<QString, qint64> m_repeats; // line -> repeats so far
    QHash<QString, qint64> m_logged;  // line -> repeats already logged
};
