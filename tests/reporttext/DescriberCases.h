/*
 * Feeds rows of a table to a describer and compares what comes back through GoogleTest. The
 * signature of the function passed to check picks the overload, and the sided one hands the side
 * on as well. Mismatches are EXPECT failures under a trace with the row's name, so one wrong row
 * does not stop the others.
 */
#pragma once
// Table cases for the organ describers: each gives the slot text (codes in
// tick order), the report type, the whole expected text and the flow flag.
#include "Describers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report::describercases {

constexpr ReportType C = ReportType::Colour;
constexpr ReportType B = ReportType::BMode;

struct Case {
    const char *name;
    const char *slot;
    ReportType type;
    const char *text;
    bool flow;
};

struct SidedCase {
    const char *name;
    const char *slot;
    const char *side;
    ReportType type;
    const char *text;
    bool flow;
};

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

using Describer = Described (*)(const QString &slot, ReportType type);
using SidedDescriber = Described (*)(const QString &slot, const QString &side, ReportType type);

inline void check(Describer describe, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Described d = describe(q(c.slot), c.type);
        // Compared as UTF-8 bytes, so punctuation and width of characters count.
        EXPECT_EQ(d.text.toStdString(), std::string(c.text));
        EXPECT_EQ(d.flow, c.flow);
        // No row can ask for bothOvaries, so a describer result that sets it needs a test of its
        // own.
        EXPECT_FALSE(d.bothOvaries);
    }
}

inline void check(SidedDescriber describe, const std::vector<SidedCase> &cases)
{
    for (const SidedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Described d = describe(q(c.slot), q(c.side), c.type);
        EXPECT_EQ(d.text.toStdString(), std::string(c.text));
        EXPECT_EQ(d.flow, c.flow);
        EXPECT_FALSE(d.bothOvaries);
    }
}

} // namespace report::describercases
