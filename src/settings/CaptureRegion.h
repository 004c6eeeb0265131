#pragma once
// The capture region: left, width, top and height in pixels of the 458 x 343
// video area. One type for the settings, the edge bars and the cutting.

inline constexpr int kVideoWidth = 458;
inline constexpr int kVideoHeight = 343;

struct CaptureRegion {
    int left = 0;
    int width = kVideoWidth;
    int top = 0;
    int height = kVideoHeight;

    friend bool operator==(const CaptureRegion &, const CaptureRegion &) = default;
};
