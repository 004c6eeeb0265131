/*
 * Feeds device texts from a table to the parser and compares the kind and target it returns, so
 * another form of text needs just one more row.
 */
#include "DeviceSpec.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SpecCase
{
    QString text;
    DeviceSpec::Kind kind;
    QString target;
};

TEST(DeviceSpec, NamesVirtualSourcesDeviceNodesOrTheFirstDevice)
{
    using Kind = DeviceSpec::Kind;
    // Spaces around the text and after the lavfi: prefix are dropped. A prefix with nothing behind
    // it is invalid, and so is a path that starts with /dev/ but contains "..", since
    // /dev/../etc/passwd leads out of that folder. Invalid texts give an empty target.
    const SpecCase cases[] = {
        {u""_s, Kind::FirstDevice, u""_s},
        {u"  "_s, Kind::FirstDevice, u""_s},
        {u"lavfi:testsrc2=size=720x576:rate=25"_s, Kind::Lavfi, u"testsrc2=size=720x576:rate=25"_s},
        {u" lavfi: color=c=red "_s, Kind::Lavfi, u"color=c=red"_s},
        {u"lavfi:"_s, Kind::Invalid, u""_s},
        {u"/dev/video0"_s, Kind::V4l2, u"/dev/video0"_s},
        {u"/dev/v4l/by-id/usb-cap-video-index0"_s, Kind::V4l2, u"/dev/v4l/by-id/usb-cap-video-index0"_s},
        {u"/dev/"_s, Kind::Invalid, u""_s},
        {u"/dev/../etc/passwd"_s, Kind::Invalid, u""_s},
        {u"/dev/v4l/.."_s, Kind::Invalid, u""_s},
        {u"/etc/passwd"_s, Kind::Invalid, u""_s},
        {u"video0"_s, Kind::Invalid, u""_s},
        {u"file:/tmp/clip.mp4"_s, Kind::Invalid, u""_s},
        {u"rtsp://127.0.0.1/stream"_s, Kind::Invalid, u""_s},
    };
    for (const SpecCase &c : cases) {
        const DeviceSpec spec = DeviceSpec::parse(c.text);
        EXPECT_EQ(spec.kind, c.kind) << c.text.toStdString();
        EXPECT_EQ(spec.target, c.target) << c.text.toStdString();
    }
}

} // namespace
