#pragma once
// The capture region: the part of the 458 x 343 video area a captured
// picture keeps, and the rules of its four edge bars. The bars live in the
// container of the video group, where the video area starts at (11, 42).
namespace imaging {

inline constexpr int kVideoWidth = 458;
inline constexpr int kVideoHeight = 343;

struct Region {
    int left = 0;
    int width = kVideoWidth;
    int top = 0;
    int height = kVideoHeight;

    friend bool operator==(const Region &, const Region &) = default;
};

enum class Edge { Left, Right, Top, Bottom };

// Left of the vertical bars, top of the horizontal ones: each bar lies just
// outside its edge of the region.
int barPosition(Edge edge, const Region &region);

// One drag of one bar, from the press of the left button.
struct EdgeDrag {
    Edge edge = Edge::Left;
    int barAtPress = 0;   // bar position when the button went down
    int mouseAtPress = 0; // mouse screen x (vertical bar) or y (horizontal bar)
    int extentAtPress = 0; // region width (vertical bar) or height (horizontal bar)
};

EdgeDrag startEdgeDrag(Edge edge, const Region &region, int mouse);

// The region after the mouse moved to `mouse` (screen coordinate along the
// bar's axis). The bar stops at its limits, which keep the region inside
// the video area and at least 15 x 15; the opposite edge stays where it is.
Region dragEdge(const EdgeDrag &drag, const Region &region, int mouse);

} // namespace imaging
