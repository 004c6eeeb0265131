#pragma once
// Opening a capture source through FFmpeg's device inputs: the one place
// where a DeviceSpec and CaptureOptions become an input format, a URL and
// demuxer options. The capture thread and the format listing both open
// sources here, so a virtual lavfi source runs the same code as a card.
#include "CaptureDevice.h"
#include "DeviceSpec.h"

#include <QString>

extern "C" {
#include <libavformat/avformat.h>
}

// Registers the device inputs once per process.
void initFfmpegDevices();

// FFmpeg's text for an error code.
QString ffmpegErrorText(int code);

// The demuxer of `spec`, opened non-blocking (a read without a frame ready
// returns AVERROR(EAGAIN) instead of waiting on the device), with
// `interrupt` consulted while opening and reading. A FirstDevice spec opens
// the first capture device present. Null with `error` set on failure.
AVFormatContext *openCaptureInput(const DeviceSpec &spec, const CaptureOptions &options,
                                  const AVIOInterruptCB &interrupt, QString *error);
