#pragma once
// Writing a picture as a 24-bit bottom-up BMP file, the device-independent
// bitmap every picture program reads. Made for grabbing video frames: the
// file is written beside its place and then renamed into it, so a reader
// never sees half a frame, and a grab does not wait for the disk to confirm
// the write.
#include <QImage>
#include <QString>

// Replaces `path` with `image` as a BMP file. On failure `path` keeps its old
// content and `error` says why.
bool writeBmpFile(const QImage &image, const QString &path, QString *error = nullptr);
