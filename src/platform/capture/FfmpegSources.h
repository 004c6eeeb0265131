#pragma once
// The capture sources and formats as FFmpeg's V4L2 input and the V4L2
// driver report them; CaptureSources.h says what each returns.
#include "CaptureSources.h"

QList<CaptureSource> ffmpegCaptureSources(const QString &currentSpec);
QString ffmpegFirstCaptureDevice();
QList<CaptureFormat> ffmpegCaptureFormats(const QString &deviceSpec, QString *error);
