/*
 * Scans report text for units that have no number in front of them and works out where a jump key
 * should put the cursor. openMeasurements walks the text once, using unitAt to recognise a unit
 * and digitBefore to decide whether it is filled; nextOpenMeasurement repeats that scan on every
 * call, so no state is kept between key presses.
 */
#include "MeasurementBlanks.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// Longest first, so that "cm/s" is one unit and not "cm" followed by "/s".
constexpr std::array<std::u16string_view, 4> kUnits{u"cm/s", u"mm", u"cm", u"ml"};

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'０' && u <= u'９');
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

int unitAt(QStringView text, qsizetype at)
{
    for (std::u16string_view unit : kUnits) {
        const QStringView u(unit.data(), qsizetype(unit.size()));
        if (text.sliced(at).startsWith(u))
            return int(u.size());
    }
    return 0;
}

// Half-width, full-width and tab spaces are skipped. A unit at offset 0 has nothing before it, so
// i ends at -1 and the unit counts as open.
bool digitBefore(QStringView text, qsizetype at)
{
    qsizetype i = at - 1;
    while (i >= 0 && isSpace(text[i]))
        --i;
    return i >= 0 && isDigit(text[i]);
}

} // namespace

QList<int> openMeasurements(QStringView text)
{
    QList<int> found;
    qsizetype i = 0;
    while (i < text.size()) {
        const int length = unitAt(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (!digitBefore(text, i))
            found.append(int(i));
        // Stepping over the whole unit keeps its letters from matching again: "mmXmm" gives 0 and
        // 3.
        i += length;
    }
    return found;
}

int nextOpenMeasurement(QStringView text, int cursor, bool backwards)
{
    const QList<int> places = openMeasurements(text);
    if (places.isEmpty())
        return -1;
    if (backwards) {
        for (qsizetype i = places.size() - 1; i >= 0; --i) {
            if (places[i] < cursor)
                return places[i];
        }
        return places.last();
    }
    // The comparison is strict, so a cursor already on an open place moves on. With a single open
    // place the wrap returns that same place.
    for (int place : places) {
        if (place > cursor)
            return place;
    }
    return places.first();
}

QString remainingMeasurementsHint(const QString &boxName, int remaining)
{
    if (remaining <= 0)
        return u"%1中的测量值均已填写。"_s.arg(boxName);
    return u"%1中还有%2处测量值未填写，按F2跳到下一处。"_s.arg(boxName).arg(remaining);
}

} // namespace report
