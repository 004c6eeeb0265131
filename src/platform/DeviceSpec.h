#pragma once
// The text that names a capture source, as remembered in the settings:
//   "lavfi:<filter graph>"  FFmpeg's virtual input (e.g. "lavfi:testsrc2=size=720x576:rate=25"),
//                           for tests and for machines without a capture card;
//   "/dev/..."              a V4L2 device node ("/dev/video0", "/dev/v4l/by-id/...");
//   "" (or white space)     the first capture device present.
// Anything else is refused, so a stored text never reaches FFmpeg as a URL of
// some other protocol.
#include <QString>

struct DeviceSpec
{
    enum class Kind { FirstDevice, V4l2, Lavfi, Invalid };

    Kind kind = Kind::Invalid;
    QString target; // device path or filter graph; empty for FirstDevice and Invalid

    static DeviceSpec parse(const QString &text);
};

inline constexpr QLatin1String kLavfiPrefix("lavfi:");
