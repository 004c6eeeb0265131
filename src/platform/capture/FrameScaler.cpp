#include "FrameScaler.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// The JPEG ("full range") variants swscale deprecates: the plain format
// plus the range flag.
AVPixelFormat withoutJpegRange(AVPixelFormat format, bool *fullRange)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        *fullRange = true;
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        *fullRange = true;
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        *fullRange = true;
        return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
        *fullRange = true;
        return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
        *fullRange = true;
        return AV_PIX_FMT_YUV411P;
    default:
        return format;
    }
}

// swscale's coefficient tables are numbered like FFmpeg's colour spaces;
// an unknown one means BT.601, what standard-definition cards deliver.
int swsColorSpace(int frameColorSpace)
{
    switch (frameColorSpace) {
    case AVCOL_SPC_BT709:
        return SWS_CS_ITU709;
    case AVCOL_SPC_SMPTE240M:
        return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        return SWS_CS_DEFAULT;
    }
}

} // namespace

FrameScaler::~FrameScaler()
{
    sws_freeContext(m_context);
}

QImage FrameScaler::toImage(const AVFrame *frame, QSize size)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    if (!size.isValid())
        size = QSize(frame->width, frame->height);

    bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat format = withoutJpegRange(AVPixelFormat(frame->format), &fullRange);
    const int colorSpace = swsColorSpace(frame->colorspace);
    if (!m_context || frame->width != m_sourceWidth || frame->height != m_sourceHeight
        || format != m_sourceFormat || colorSpace != m_colorSpace || int(fullRange) != m_fullRange
        || size != m_targetSize) {
        sws_freeContext(m_context);
        // AV_PIX_FMT_RGB32 is QImage::Format_RGB32 in memory on either byte order.
        m_context = sws_getContext(frame->width, frame->height, format, size.width(), size.height(),
                                   AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_context) {
            m_sourceFormat = -1;
            return {};
        }
        sws_setColorspaceDetails(m_context, sws_getCoefficients(colorSpace), fullRange,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        m_sourceWidth = frame->width;
        m_sourceHeight = frame->height;
        m_sourceFormat = format;
        m_colorSpace = colorSpace;
        m_fullRange = fullRange;
        m_targetSize = size;
    }

    // Fresh memory costs a page fault per page, which adds up for full HD
    // frames: the last picture's memory is reused once nobody holds it (and
    // not copied first while somebody does).
    if (m_image.size() != size || !m_image.isDetached())
        m_image = QImage(size, QImage::Format_RGB32);
    if (m_image.isNull())
        return {};
    uint8_t *const target[4] = {m_image.bits(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {int(m_image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(m_context, frame->data, frame->linesize, 0, frame->height, target, targetStride) <= 0)
        return {};
    return m_image;
}
