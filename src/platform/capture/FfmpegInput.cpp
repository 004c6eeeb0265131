/*
 * Turns a source description into an open FFmpeg demuxer. The spec's kind picks the input format
 * and the URL, and for V4L2 the capture options become dictionary entries. The context is
 * allocated by hand so that the interrupt callback and the non-blocking flag are already in place
 * when avformat_open_input runs. The caller owns the returned context and ends it with
 * avformat_close_input.
 */
#include "FfmpegInput.h"

#include "FfmpegSources.h"

#include <mutex>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

void initFfmpegDevices()
{
    // A caller arriving during the first registration waits for it to finish, so the inputs can be
    // looked up on return whichever thread came first.
    static std::once_flag once;
    std::call_once(once, [] { avdevice_register_all(); });
}

QString ffmpegErrorText(int code)
{
    // av_strerror fills in a generic text for a code it does not know, so its result needs no
    // check.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

AVFormatContext *openCaptureInput(const DeviceSpec &spec, const CaptureOptions &options,
                                  const AVIOInterruptCB &interrupt, QString *error)
{
    initFfmpegDevices();
    auto fail = [error](const QString &reason) -> AVFormatContext * {
        if (error)
            *error = reason;
        return nullptr;
    };

    QString url;
    const char *formatName = nullptr;
    AVDictionary *demuxerOptions = nullptr;
    switch (spec.kind) {
    case DeviceSpec::Kind::Invalid:
        return fail(QStringLiteral("not a capture source"));
    case DeviceSpec::Kind::Lavfi:
        url = spec.target;
        formatName = "lavfi";
        break;
    case DeviceSpec::Kind::FirstDevice:
    case DeviceSpec::Kind::V4l2:
        url = spec.kind == DeviceSpec::Kind::V4l2 ? spec.target : ffmpegFirstCaptureDevice();
        // No option has been set yet, so there is no dictionary to free here; the failures further
        // down must free it.
        if (url.isEmpty())
            return fail(QStringLiteral("no capture device found"));
        formatName = "video4linux2";
        // A negative input sets no option and leaves the choice to FFmpeg.
        if (options.input >= 0)
            av_dict_set_int(&demuxerOptions, "channel", options.input, 0);
        if (options.frameSize.isValid())
            av_dict_set(&demuxerOptions, "video_size",
                        QStringLiteral("%1x%2")
                            .arg(options.frameSize.width())
                            .arg(options.frameSize.height())
                            .toUtf8()
                            .constData(),
                        0);
        if (!options.pixelFormat.isEmpty())
            av_dict_set(&demuxerOptions, "input_format", options.pixelFormat.toUtf8().constData(), 0);
        break;
    }

    const AVInputFormat *format = av_find_input_format(formatName);
    if (!format) {
        av_dict_free(&demuxerOptions);
        return fail(QStringLiteral("FFmpeg has no %1 input").arg(QLatin1String(formatName)));
    }
    AVFormatContext *context = avformat_alloc_context();
    if (!context) {
        av_dict_free(&demuxerOptions);
        return fail(QStringLiteral("out of memory"));
    }
    context->interrupt_callback = interrupt;
    context->flags |= AVFMT_FLAG_NONBLOCK;
    // On failure avformat_open_input frees the context and nulls the pointer.
    const int result = avformat_open_input(&context, url.toUtf8().constData(), format, &demuxerOptions);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed after success as
    // well as failure.
    av_dict_free(&demuxerOptions);
    if (result < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(url, ffmpegErrorText(result)));
    return context;
}
