#pragma once
// The rules of the four edge bars of the capture region (the part of the
// 458 x 343 video area a captured picture keeps). The bars live in the
// container of the video group, where the video area starts at (11, 42).
#include "CaptureRegion.h"

namespace imaging {

enum class Edge { Left, Right, Top, Bottom };

// Left of the vertical bars, top of the horizontal ones: each bar lies just
// outside its edge of the region.
int barPosition(Edge edge, const CaptureRegion &region);

// One drag of one bar, from the press of the left button.
struct EdgeDrag {
    Edge edge = Edge::Left;
    int barAtPress = 0;   // bar position when the button went down
    int mouseAtPress = 0; // mouse screen x (vertical bar) or y (horizontal bar)
    int extentAtPress = 0; // region width (vertical bar) or height (horizontal bar)
};

EdgeDrag startEdgeDrag(Edge edge, const CaptureRegion &region, int mouse);

// The region after the mouse moved to `mouse` (screen coordinate along the
// bar's axis). The bar stops at its limits, which keep the region inside
// the video area and at least 15 x 15; the opposite edge stays where it is.
CaptureRegion dragEdge(const EdgeDrag &drag, const CaptureRegion &region, int mouse);

} // namespace imaging
