/*
 * Counts how often each line recurs and decides which lines and counts are worth logging now.
 */
#include "RepeatedLines.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// `repeats` is the total since the line itself was logged, not since the last count.
QString counted(const QString &line, qint64 repeats)
{
    return u"%1 (repeated %2 times)"_s.arg(line).arg(repeats);
}

// 1000 shrinks to 100, 10 and 1 and passes; 120 stops at 12 and does not.
bool powerOfTen(qint64 n)
{
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

} // namespace

QStringList RepeatedLines::take(const QString &line)
{
    auto it = m_repeats.find(line);
    if (it == m_repeats.end()) {
        QStringList out;
        // The 101st distinct line empties the memory first, so lines seen before it count as new
        // again.
        if (m_repeats.size() >= kMaxKept)
            out = flush(); // a bounded memory of what was seen
        m_repeats.insert(line, 0);
        out.append(line);
        return out;
    }
    const qint64 repeats = ++it.value();
    if (repeats >= 10 && powerOfTen(repeats)) {
        m_logged[line] = repeats;
        return {counted(line, repeats)};
    }
    return {};
}

QStringList RepeatedLines::flush()
{
    QStringList out;
    for (auto it = m_repeats.cbegin(); it != m_repeats.cend(); ++it) {
        // A line never counted in the log reads as 0 here, so one without repeats is left out; 12
        // repeats after a count at 10 are reported.
        if (it.value() > m_logged.value(it.key()))
            out.append(counted(it.key(), it.value()));
    }
    m_repeats.clear();
    m_logged.clear();
    return out;
}
