#include "RegionEdges.h"

#include <algorithm>

namespace imaging {
namespace {

// Offsets of the bars from the region's edges, in the bars' container.
constexpr int kLeftOffset = 6;    // left bar: just left of the region
constexpr int kRightOffset = 11;  // right bar: just right of it
constexpr int kTopOffset = 37;
constexpr int kBottomOffset = 42;
// The highest position of the right and bottom bars: the video area's far edges.
constexpr int kRightLimit = kVideoWidth + kRightOffset;
constexpr int kBottomLimit = kVideoHeight + kBottomOffset;
// Bars closer than this would leave a region under 15 pixels.
constexpr int kMinimumGap = 20;

} // namespace

int barPosition(Edge edge, const CaptureRegion &r)
{
    switch (edge) {
    case Edge::Left: return r.left + kLeftOffset;
    case Edge::Right: return r.left + r.width + kRightOffset;
    case Edge::Top: return r.top + kTopOffset;
    case Edge::Bottom: return r.top + r.height + kBottomOffset;
    }
    return 0;
}

EdgeDrag startEdgeDrag(Edge edge, const CaptureRegion &region, int mouse)
{
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    return {edge, barPosition(edge, region), mouse, vertical ? region.width : region.height};
}

CaptureRegion dragEdge(const EdgeDrag &drag, const CaptureRegion &region, int mouse)
{
    const int wanted = drag.barAtPress + (mouse - drag.mouseAtPress);
    CaptureRegion r = region;
    auto clampTo = [wanted](int low, int high) { return std::max(low, std::min(wanted, high)); };
    switch (drag.edge) {
    case Edge::Left: {
        const int p = clampTo(kLeftOffset, barPosition(Edge::Right, region) - kMinimumGap);
        r.left = p - kLeftOffset;
        r.width = drag.extentAtPress - (p - drag.barAtPress);
        break;
    }
    case Edge::Top: {
        const int p = clampTo(kTopOffset, barPosition(Edge::Bottom, region) - kMinimumGap);
        r.top = p - kTopOffset;
        r.height = drag.extentAtPress - (p - drag.barAtPress);
        break;
    }
    case Edge::Right: {
        const int p = clampTo(region.left + kLeftOffset + kMinimumGap, kRightLimit);
        r.width = drag.extentAtPress + (p - drag.barAtPress);
        break;
    }
    case Edge::Bottom: {
        const int p = clampTo(region.top + kTopOffset + kMinimumGap, kBottomLimit);
        r.height = drag.extentAtPress + (p - drag.barAtPress);
        break;
    }
    }
    return r;
}

} // namespace imaging
