/*
 * Lists capture sources and the pixel formats and sizes each one offers. Device nodes come from
 * FFmpeg's own V4L2 listing, while their inputs, formats and sizes are asked of the driver through
 * ioctls on a briefly opened descriptor. A lavfi graph has no driver to ask, so it is opened
 * through openCaptureInput and its video stream is read instead. The public functions at the end
 * parse the spec and pick between these two ways; outside Linux the ioctl half is replaced by
 * stubs.
 */
#include "FfmpegSources.h"

#include "DeviceSpec.h"
#include "FfmpegInput.h"

#include <algorithm>
#include <chrono>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/pixdesc.h>
}

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

struct DeviceNode
{
    QString path;
    QString card;
};

// Capture-capable nodes only: FFmpeg's V4L2 input skips metadata and output
// nodes, which a plain listing of /dev/video* would include.
QList<DeviceNode> v4l2DeviceNodes()
{
    // av_find_input_format finds device inputs only once they are registered.
    initFfmpegDevices();
    QList<DeviceNode> nodes;
    const AVInputFormat *v4l2 = av_find_input_format("video4linux2");
    AVDeviceInfoList *list = nullptr;
    // An FFmpeg without the V4L2 input, or a listing that fails, gives an empty list, the same as
    // having no device.
    if (!v4l2 || avdevice_list_input_sources(v4l2, nullptr, nullptr, &list) < 0 || !list)
        return nodes;
    for (int i = 0; i < list->nb_devices; ++i) {
        const AVDeviceInfo *info = list->devices[i];
        nodes.append({QString::fromUtf8(info->device_name),
                      QString::fromUtf8(info->device_description)});
    }
    avdevice_free_list_devices(&list);
    // /dev/video2 before /dev/video10.
    std::sort(nodes.begin(), nodes.end(), [](const DeviceNode &a, const DeviceNode &b) {
        // Plain text order would put video10 first because '1' sorts before '2'; comparing lengths
        // first, 11 characters against 12, gives numeric order. The first entry is also the one
        // ffmpegFirstCaptureDevice picks.
        return a.path.size() != b.path.size() ? a.path.size() < b.path.size() : a.path < b.path;
    });
    return nodes;
}

#ifdef __linux__

// V4L2 pixel formats and the names FFmpeg's V4L2 input accepts for them.
struct PixelFormatName
{
    quint32 fourcc;
    const char *name;
};
// Several V4L2 codes share one name, such as both YUV420 and YVU420 under "yuv420p", so a device
// can yield the same name twice; v4l2Formats drops the repeats.
constexpr PixelFormatName kPixelFormatNames[] = {
    {V4L2_PIX_FMT_YUYV, "yuyv422"},     {V4L2_PIX_FMT_UYVY, "uyvy422"},
    {V4L2_PIX_FMT_YUV420, "yuv420p"},   {V4L2_PIX_FMT_YVU420, "yuv420p"},
    {V4L2_PIX_FMT_YUV422P, "yuv422p"},  {V4L2_PIX_FMT_YUV411P, "yuv411p"},
    {V4L2_PIX_FMT_NV12, "nv12"},        {V4L2_PIX_FMT_GREY, "gray"},
    {V4L2_PIX_FMT_RGB555, "rgb555le"},  {V4L2_PIX_FMT_RGB565, "rgb565le"},
    {V4L2_PIX_FMT_BGR24, "bgr24"},      {V4L2_PIX_FMT_RGB24, "rgb24"},
    {V4L2_PIX_FMT_BGR32, "bgr0"},       {V4L2_PIX_FMT_RGB32, "0rgb"},
    {V4L2_PIX_FMT_XBGR32, "bgr0"},      {V4L2_PIX_FMT_XRGB32, "0rgb"},
    {V4L2_PIX_FMT_MJPEG, "mjpeg"},      {V4L2_PIX_FMT_JPEG, "mjpeg"},
    {V4L2_PIX_FMT_H264, "h264"},
};

// Offered from a device that scales freely (a size range rather than a list).
constexpr QSize kCommonSizes[] = {
    {320, 240},  {640, 480},  {720, 480},   {720, 576},   {768, 576},
    {800, 600},  {1024, 768}, {1280, 720},  {1280, 1024}, {1920, 1080},
};

// Null for a code that is not in the table, which makes v4l2Formats skip the format.
const char *pixelFormatName(quint32 fourcc)
{
    for (const PixelFormatName &entry : kPixelFormatNames)
        if (entry.fourcc == fourcc)
            return entry.name;
    return nullptr;
}

// Repeats a call that a signal interrupted. Without this, a signal during an enumeration would
// look like the end of the list and cut it short.
int retryIoctl(int fd, unsigned long request, void *argument)
{
    int result;
    do
        result = ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

// Owns the descriptor for one scope, so every early return closes it. Copying is deleted because
// two copies would close the same descriptor.
class DeviceFile
{
public:
    // A failed open leaves a negative descriptor, which callers must check before any ioctl.
    // O_CLOEXEC keeps child processes from inheriting the device.
    explicit DeviceFile(const QString &path)
        : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~DeviceFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DeviceFile(const DeviceFile &) = delete;
    DeviceFile &operator=(const DeviceFile &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

QList<CaptureInput> deviceInputs(const QString &path)
{
    QList<CaptureInput> inputs;
    DeviceFile device(path);
    if (device.fd() < 0)
        return inputs;
    v4l2_input input{};
    // The driver refuses the first index past its last input, which ends the loop. The index is
    // kept as the input's number, and FFmpeg's "channel" option counts the same way.
    for (input.index = 0; retryIoctl(device.fd(), VIDIOC_ENUMINPUT, &input) == 0; ++input.index)
        inputs.append({int(input.index), QString::fromUtf8(reinterpret_cast<const char *>(input.name))});
    return inputs;
}

// Sizes the driver offers for one pixel format: its own list if it has one, otherwise picks from
// its range, otherwise `currentSize` if that is valid.
QList<QSize> frameSizes(int fd, quint32 fourcc, QSize currentSize)
{
    QList<QSize> sizes;
    v4l2_frmsizeenum size{};
    size.pixel_format = fourcc;
    for (size.index = 0; retryIoctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.append(QSize(int(size.discrete.width), int(size.discrete.height)));
            continue;
        }
        const v4l2_frmsize_stepwise &range = size.stepwise;
        // A step of 0 would divide by zero in the remainder below, so it counts as 1.
        const quint32 stepW = std::max<quint32>(range.step_width, 1);
        const quint32 stepH = std::max<quint32>(range.step_height, 1);
        sizes.append(QSize(int(range.min_width), int(range.min_height)));
        for (const QSize common : kCommonSizes) {
            const auto w = quint32(common.width()), h = quint32(common.height());
            // The range's ends are appended separately, so a common size must lie strictly between
            // them and on the step grid. With 160x120 to 720x576 in steps of 16x8, 640x480 fits:
            // 480 is a multiple of 16 and 360 of 8.
            if (w > range.min_width && w < range.max_width && h > range.min_height
                && h < range.max_height && (w - range.min_width) % stepW == 0
                && (h - range.min_height) % stepH == 0)
                sizes.append(common);
        }
        sizes.append(QSize(int(range.max_width), int(range.max_height)));
        break; // a range is the only entry
    }
    // Some capture-card drivers do not enumerate sizes; they take the current one.
    if (sizes.isEmpty() && currentSize.isValid())
        sizes.append(currentSize);
    return sizes;
}

QList<CaptureFormat> v4l2Formats(const QString &path, QString *error)
{
    QList<CaptureFormat> formats;
    DeviceFile device(path);
    if (device.fd() < 0) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return formats;
    }
    v4l2_format current{};
    current.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Stays invalid when the driver will not tell its current format, and frameSizes then has no
    // fallback.
    QSize currentSize;
    if (retryIoctl(device.fd(), VIDIOC_G_FMT, &current) == 0)
        currentSize = QSize(int(current.fmt.pix.width), int(current.fmt.pix.height));

    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; retryIoctl(device.fd(), VIDIOC_ENUM_FMT, &description) == 0;
         ++description.index) {
        const char *name = pixelFormatName(description.pixelformat);
        if (!name)
            continue; // FFmpeg's V4L2 input could not be asked for it
        for (const QSize size : frameSizes(device.fd(), description.pixelformat, currentSize)) {
            const CaptureFormat format{QString::fromLatin1(name), size};
            // A linear search keeps the driver's order, with the first of equal entries staying in
            // place.
            const bool seen = std::any_of(formats.cbegin(), formats.cend(), [&](const CaptureFormat &f) {
                return f.pixelFormat == format.pixelFormat && f.size == format.size;
            });
            if (!seen)
                formats.append(format);
        }
    }
    if (formats.isEmpty() && error)
        *error = QStringLiteral("%1 offers no capture format").arg(path);
    return formats;
}

#else

QList<CaptureInput> deviceInputs(const QString &)
{
    return {};
}

QList<CaptureFormat> v4l2Formats(const QString &path, QString *error)
{
    if (error)
        *error = QStringLiteral("V4L2 devices exist only on Linux");
    return {};
}

#endif

// FFmpeg's interrupt callback: a nonzero result aborts the blocking operation. The steady clock
// keeps the limit unaffected by changes to the system time.
int giveUpAfterDeadline(void *deadline)
{
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point *>(deadline);
}

QList<CaptureFormat> lavfiFormat(const DeviceSpec &spec, QString *error)
{
    // A graph may read files or be slow to set up; the dialog must not wait long.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The callback holds a pointer to the local `deadline`, so the input must be closed before
    // this function returns.
    const AVIOInterruptCB interrupt{&giveUpAfterDeadline, &deadline};
    AVFormatContext *input = openCaptureInput(spec, CaptureOptions(), interrupt, error);
    if (!input)
        return {};
    QList<CaptureFormat> formats;
    // The lavfi input describes its streams while opening, so no packet has to be read to learn
    // the format and size.
    const int stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream >= 0) {
        const AVCodecParameters *parameters = input->streams[stream]->codecpar;
        const char *name = av_get_pix_fmt_name(AVPixelFormat(parameters->format));
        formats.append({QString::fromLatin1(name ? name : ""), QSize(parameters->width, parameters->height)});
    } else if (error) {
        *error = QStringLiteral("the filter graph produces no video");
    }
    avformat_close_input(&input);
    return formats;
}

} // namespace

// The virtual source in use is put first, since no device listing would report it; it has no
// inputs to choose from. A device in `currentSpec` gets no entry of its own and appears only if it
// is present.
QList<CaptureSource> ffmpegCaptureSources(const QString &currentSpec)
{
    QList<CaptureSource> sources;
    const DeviceSpec current = DeviceSpec::parse(currentSpec);
    if (current.kind == DeviceSpec::Kind::Lavfi)
        sources.append({kLavfiPrefix + current.target, current.target, {}});
    for (const DeviceNode &node : v4l2DeviceNodes())
        sources.append({node.path, node.card, deviceInputs(node.path)});
    return sources;
}

// Empty when no device is present; openCaptureInput and ffmpegCaptureFormats both turn that into
// an error message.
QString ffmpegFirstCaptureDevice()
{
    const QList<DeviceNode> nodes = v4l2DeviceNodes();
    return nodes.isEmpty() ? QString() : nodes.first().path;
}

QList<CaptureFormat> ffmpegCaptureFormats(const QString &deviceSpec, QString *error)
{
    const DeviceSpec spec = DeviceSpec::parse(deviceSpec);
    switch (spec.kind) {
    case DeviceSpec::Kind::Lavfi:
        return lavfiFormat(spec, error);
    case DeviceSpec::Kind::V4l2:
        return v4l2Formats(spec.target, error);
    case DeviceSpec::Kind::FirstDevice: {
        const QString first = ffmpegFirstCaptureDevice();
        if (!first.isEmpty())
            return v4l2Formats(first, error);
        if (error)
            *error = QStringLiteral("no capture device found");
        return {};
    }
    // Leaves the switch for the shared error below, which quotes the spec as it was given.
    case DeviceSpec::Kind::Invalid:
        break;
    }
    if (error)
        *error = QStringLiteral("not a capture source: %1").arg(deviceSpec);
    return {};
}
