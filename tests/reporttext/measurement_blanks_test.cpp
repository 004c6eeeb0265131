/*
 * Checks how report text is scanned for units that have no number in front, how a cursor jumps
 * between those places, and how the hint words their count. The jumps must land on positions that
 * the scan returns, so the scan is first tested on its own.
 */
#include "MeasurementBlanks.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace {

struct OpenCase {
    const char16_t *text;
    // Start index of each unit without a number, in UTF-16 units: in mmXmm the second mm starts at
    // 3.
    QList<int> open;
};

// The rule on the shapes the knowledge base and the doctors write.
const OpenCase kOpenCases[] = {
    {u"mmXmm", {0, 3}},
    {u"2.3mmX", {}},
    {u"内径mm。", {2}},
    {u"直径7-10mm", {}},
    {u"mm", {0}},
    {u"mm大小", {0}},
    {u"左叶前后径mm", {5}},
    {u"大小mmXmmXmm", {2, 5, 8}},
    {u"大小12mmX8mmXmm", {11}},
    {u"流速cm/s，阻力指数", {2}},
    {u"流速45cm/s", {}},
    {u"内膜厚cm，残余尿ml", {3, 9}},
    {u"残余尿 12 ml", {}},
    {u"厚约１２mm", {}},
    {u"心率次/分", {}},
    {u"", {}},
};

} // namespace

TEST(MeasurementBlanks, OpenMeasurementsFollowTheRule)
{
    for (const OpenCase &c : kOpenCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(report::openMeasurements(text), c.open) << text.toStdString();
    }
}

TEST(MeasurementBlanks, NextAndPreviousWrapRound)
{
    const QString text = u"肝前后径mm，胆总管内径5mm，脾厚mm。"_s;
    const int first = 4;
    // The full stop singles out the last mm, as the earlier ones are followed by a comma.
    const int second = int(text.indexOf(u"mm。"_s));
    ASSERT_EQ(report::openMeasurements(text), (QList<int>{first, second}));

    struct Step {
        int cursor;
        bool backwards;
        int expected;
    };
    // A cursor standing on an open unit moves on to the other one, so repeated jumps do not stick.
    const Step steps[] = {
        {0, false, first},       {first, false, second}, {second, false, first}, // past the last: the first
        {int(text.size()), false, first},
        {int(text.size()), true, second}, {second, true, first}, {first, true, second}, // before the first: the last
        {0, true, second},
    };
    for (const Step &s : steps)
        EXPECT_EQ(report::nextOpenMeasurement(text, s.cursor, s.backwards), s.expected)
            << "cursor " << s.cursor << (s.backwards ? " backwards" : " forwards");

    // With nothing open the result is -1, since 0 is a valid position.
    EXPECT_EQ(report::nextOpenMeasurement(u"胆总管内径5mm。"_s, 0), -1);
}

TEST(MeasurementBlanks, HintSaysHowManyRemain)
{
    EXPECT_EQ(report::remainingMeasurementsHint(u"超声所见"_s, 3), u"超声所见中还有3处测量值未填写，按F2跳到下一处。"_s);
    EXPECT_EQ(report::remainingMeasurementsHint(u"备注"_s, 0), u"备注中的测量值均已填写。"_s);
}
