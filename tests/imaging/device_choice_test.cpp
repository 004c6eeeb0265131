// The remembered capture source in "set.dll".
#include "DeviceChoice.h"

#include "IniFile.h"
#include "Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace imaging;

// Checks how the chosen capture source travels between DeviceChoice and section "set" of the
// settings file. writeDeviceChoice stores device, input, frame size and pixel format under four
// keys, readDeviceChoice brings them back, and options() turns them into what a capture is opened
// with. Unset values mean the device's own: input -1, an invalid size, an empty format.
TEST(DeviceChoice, AbsentKeysKeepWhatTheDeviceDoes)
{
    QTemporaryDir dir;
    const DeviceChoice c = readDeviceChoice(settings::Settings(dir.filePath(QStringLiteral("set.dll"))));
    EXPECT_TRUE(c.device.isEmpty());
    EXPECT_EQ(c.input, -1);
    EXPECT_FALSE(c.frameSize.isValid());
    EXPECT_TRUE(c.pixelFormat.isEmpty());
    const CaptureOptions o = c.options();
    EXPECT_EQ(o.input, -1);
    EXPECT_EQ(o.previewSize, QSize(458, 343));
}

TEST(DeviceChoice, WrittenChoiceReadsBack)
{
    QTemporaryDir dir;
    settings::Settings settings(dir.filePath(QStringLiteral("set.dll")));
    // A second reader of the same file, so the four key names and their text forms are checked
    // apart from readDeviceChoice.
    const IniFile file(settings.path());
    const DeviceChoice chosen{QStringLiteral("/dev/video1"), 2, QSize(720, 576), QStringLiteral("yuyv422")};
    ASSERT_TRUE(writeDeviceChoice(settings, chosen));
    EXPECT_EQ(file.readValue(QStringLiteral("set"), QStringLiteral("spsb")), QStringLiteral("/dev/video1"));
    EXPECT_EQ(file.readValue(QStringLiteral("set"), QStringLiteral("spdk")), QStringLiteral("2"));
    EXPECT_EQ(file.readValue(QStringLiteral("set"), QStringLiteral("spfbl")), QStringLiteral("720x576"));
    EXPECT_EQ(file.readValue(QStringLiteral("set"), QStringLiteral("spgs")), QStringLiteral("yuyv422"));
    const DeviceChoice read = readDeviceChoice(settings);
    EXPECT_EQ(read.device, chosen.device);
    EXPECT_EQ(read.input, 2);
    EXPECT_EQ(read.frameSize, QSize(720, 576));
    EXPECT_EQ(read.pixelFormat, chosen.pixelFormat);

    // Back to the device's own.
    ASSERT_TRUE(writeDeviceChoice(settings, DeviceChoice{chosen.device, -1, QSize(), QString()}));
    const DeviceChoice own = readDeviceChoice(settings);
    EXPECT_EQ(own.input, -1);
    EXPECT_FALSE(own.frameSize.isValid());
    EXPECT_TRUE(own.pixelFormat.isEmpty());
}

TEST(DeviceChoice, FrameSizeText)
{
    struct Case {
        const char *text;
        QSize size;
    };
    // The expected {} is a default QSize, -1 x -1, so a half-read text such as "0x576" must not
    // come back as 0 x 576. A capital X and spaces around the numbers are accepted; a third number
    // or a sign is not.
    const Case cases[] = {
        {"720x576", {720, 576}}, {"1920X1080", {1920, 1080}}, {" 640 x 480 ", {640, 480}},
        {"", {}}, {"720", {}}, {"0x576", {}}, {"x", {}}, {"720x576x3", {}}, {"-720x576", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseFrameSize(QString::fromUtf8(c.text)), c.size) << c.text;
    EXPECT_EQ(frameSizeText({720, 576}), QStringLiteral("720x576"));
    EXPECT_TRUE(frameSizeText({}).isEmpty());
}
