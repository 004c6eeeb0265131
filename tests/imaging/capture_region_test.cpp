// The edge bars of the capture region: their places and the limits of a drag.
#include "RegionEdges.h"

#include <gtest/gtest.h>

using namespace imaging;

// Checks the arithmetic that ties a capture region to its four bars, in both directions and
// without a window. barPosition turns a region into bar coordinates; startEdgeDrag notes the
// press, and dragEdge turns a later mouse position into a new region. The limits hold the region
// inside 458 x 343 and at least 15 wide and high.
TEST(CaptureRegion, DefaultBarsFrameTheWholeVideoArea)
{
    const CaptureRegion r;
    EXPECT_EQ(barPosition(Edge::Left, r), 6);
    EXPECT_EQ(barPosition(Edge::Right, r), 469);
    EXPECT_EQ(barPosition(Edge::Top, r), 37);
    EXPECT_EQ(barPosition(Edge::Bottom, r), 385);
    // Left and top bars sit at 6 + left and 37 + top. The far bars add the extent: 100 + 200 + 11
    // = 311 and 50 + 120 + 42 = 212.
    const CaptureRegion small{100, 200, 50, 120};
    EXPECT_EQ(barPosition(Edge::Left, small), 106);
    EXPECT_EQ(barPosition(Edge::Right, small), 311);
    EXPECT_EQ(barPosition(Edge::Top, small), 87);
    EXPECT_EQ(barPosition(Edge::Bottom, small), 212);
}

TEST(CaptureRegion, DragsStopAtTheirLimits)
{
    struct Case {
        const char *what;
        Edge edge;
        CaptureRegion before;
        int moved; // mouse movement along the bar's axis
        CaptureRegion after;
    };
    const CaptureRegion full;
    const Case cases[] = {
        {"left bar 100 right", Edge::Left, full, 100, {100, 358, 0, 343}},
        {"left bar back past the edge", Edge::Left, {100, 358, 0, 343}, -1000, {0, 458, 0, 343}},
        {"left bar onto the right bar", Edge::Left, full, 1000, {443, 15, 0, 343}},
        {"right bar far left", Edge::Right, full, -1000, {0, 15, 0, 343}},
        {"right bar far left of a moved region", Edge::Right, {100, 200, 0, 343}, -1000, {100, 15, 0, 343}},
        {"right bar past the area", Edge::Right, {100, 200, 0, 343}, 1000, {100, 358, 0, 343}},
        {"top bar 50 down", Edge::Top, full, 50, {0, 458, 50, 293}},
        {"top bar onto the bottom bar", Edge::Top, full, 1000, {0, 458, 328, 15}},
        {"top bar above the area", Edge::Top, {0, 458, 30, 100}, -1000, {0, 458, 0, 130}},
        {"bottom bar below the area", Edge::Bottom, full, 100, full},
        {"bottom bar far up", Edge::Bottom, {0, 458, 40, 200}, -1000, {0, 458, 40, 15}},
        {"bottom bar 20 up", Edge::Bottom, full, -20, {0, 458, 0, 323}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const EdgeDrag drag = startEdgeDrag(c.edge, c.before, 500);
        EXPECT_EQ(dragEdge(drag, c.before, 500 + c.moved), c.after);
    }
}

TEST(CaptureRegion, EveryMoveCountsFromThePress)
{
    // Moves arrive one after another; the last position decides.
    CaptureRegion r;
    // Counting from the press gives 340 - 300 = 40. Adding up the clamped moves would give 20,
    // 443, 0 and then 90.
    const EdgeDrag drag = startEdgeDrag(Edge::Left, r, 300);
    for (const int mouse : {320, 900, 250, 340})
        r = dragEdge(drag, r, mouse);
    EXPECT_EQ(r, (CaptureRegion{40, 418, 0, 343}));
}
