#pragma once
// Turns decoded FFmpeg frames into QImages (RGB32) of a chosen size, keeping
// its swscale context while the frames keep their format. Not thread-safe:
// one scaler per thread.
#include <QImage>
#include <QSize>

struct AVFrame;
struct SwsContext;

class FrameScaler
{
public:
    FrameScaler() = default;
    ~FrameScaler();
    FrameScaler(const FrameScaler &) = delete;
    FrameScaler &operator=(const FrameScaler &) = delete;

    // `frame` stretched to `size` (the frame's own size when invalid); null
    // when the frame's format cannot be converted.
    QImage toImage(const AVFrame *frame, QSize size = QSize());

private:
    SwsContext *m_context = nullptr;
    int m_sourceWidth = 0, m_sourceHeight = 0, m_sourceFormat = -1;
    int m_colorSpace = -1, m_fullRange = -1;
    QSize m_targetSize;
    QImage m_image;
};
