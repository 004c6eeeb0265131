#pragma once
// Settings of the image acquisition in "set.dll", all in section "set".
namespace imaging::keys {

inline constexpr char kSection[] = "set";

// Capture mode: "" takes a still frame from the capture card at the
// device's own resolution, "1" takes the picture shown in the video box.
inline constexpr char kCaptureMode[] = "cjfs";
inline constexpr char kVideoBoxMode[] = "1";

// Capture region in pixels of the 458 x 343 video area, decimal integers.
inline constexpr char kRegionLeft[] = "jtqzb";
inline constexpr char kRegionWidth[] = "jtqkd";
inline constexpr char kRegionTop[] = "jtqdb";
inline constexpr char kRegionHeight[] = "jtqgd";

// The capture source chosen in the source and format dialogs. Absent or
// empty keys keep what the device does by itself.
//   "spsb"  device text: "" = the first capture device present,
//           "/dev/videoN" = that V4L2 device node,
//           "lavfi:<filter graph>" = FFmpeg's virtual input
//           (e.g. "lavfi:testsrc2=size=720x576:rate=25");
//   "spdk"  input (channel) index of the device, decimal;
//   "spfbl" frame size, "WxH" (e.g. "720x576");
//   "spgs"  pixel format, FFmpeg's name (e.g. "yuyv422", "mjpeg").
inline constexpr char kDevice[] = "spsb";
inline constexpr char kInput[] = "spdk";
inline constexpr char kFrameSize[] = "spfbl";
inline constexpr char kPixelFormat[] = "spgs";

} // namespace imaging::keys
