/*
 * Checks that a device text leads to a list of capture sources, and a source to the picture
 * formats it offers. A virtual source is one whose text starts with "lavfi:"; real devices are
 * accepted only if their text parses as V4l2, so the tests pass on a machine with no camera or
 * with several.
 */
#include "CaptureSources.h"
#include "DeviceSpec.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(CaptureSources, VirtualSourceIsListedFirstAsItself)
{
    // The leading blank is deliberate: the spec comes back without it, and the description also
    // loses the "lavfi:" prefix.
    const QList<CaptureSource> sources = listCaptureSources(u" lavfi:testsrc2=size=720x576:rate=25"_s);
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_EQ(sources.first().spec, u"lavfi:testsrc2=size=720x576:rate=25"_s);
    EXPECT_EQ(sources.first().description, u"testsrc2=size=720x576:rate=25"_s);
    EXPECT_TRUE(sources.first().inputs.isEmpty());
    // Whatever devices this machine has are device nodes, not virtual sources.
    for (const CaptureSource &source : sources.mid(1))
        EXPECT_EQ(DeviceSpec::parse(source.spec).kind, DeviceSpec::Kind::V4l2) << source.spec.toStdString();
    for (const CaptureSource &source : listCaptureSources(u"/dev/video0"_s))
        EXPECT_EQ(DeviceSpec::parse(source.spec).kind, DeviceSpec::Kind::V4l2) << source.spec.toStdString();
}

TEST(CaptureSources, VirtualSourceOffersTheFormatItProduces)
{
    QString error;
    const QList<CaptureFormat> formats =
        listCaptureFormats(u"lavfi:testsrc2=size=1920x1080:rate=30,format=yuv420p"_s, &error);
    ASSERT_EQ(formats.size(), 1) << error.toStdString();
    EXPECT_EQ(formats.first().size, QSize(1920, 1080));
    EXPECT_EQ(formats.first().pixelFormat, u"yuv420p"_s);
}

TEST(CaptureSources, SourcesThatCannotBeAskedGiveAReason)
{
    // A missing node, an unknown filter, a source of sound and a plain file must each give no
    // format and a non-empty error.
    for (const QString &spec : {u"/dev/video99"_s, u"lavfi:nosuchfilter"_s, u"lavfi:anullsrc"_s, u"file:/tmp/x.bmp"_s}) {
        QString error;
        EXPECT_TRUE(listCaptureFormats(spec, &error).isEmpty()) << spec.toStdString();
        EXPECT_FALSE(error.isEmpty()) << spec.toStdString();
    }
}

} // namespace
