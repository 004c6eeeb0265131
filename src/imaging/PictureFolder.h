#pragma once
// The picture folder "超声检查图片" on the desktop, where every captured
// picture is written, named from the local time of its capture.
#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

namespace imaging {

inline constexpr char kPictureFolderName[] = "超声检查图片";
inline constexpr char kReadmeName[] = "说明.txt";

// The GBK bytes of "说明.txt" (200 bytes, CR LF line ends, none at the end).
QByteArray readmeBytes();

// The folder in `desktopDir`; when missing it is created with "说明.txt" in
// it. Returns the folder's path, or empty when it cannot be created.
QString ensurePictureFolder(const QString &desktopDir);

// "2021-6-6 9-5-3.bmp": numbers in plain decimal, no leading zeros.
QString pictureFileName(const QDateTime &localTime);

// Where a picture captured at `localTime` goes in `folder`: its
// pictureFileName, or, when that name is taken (by a file there or by a
// path in `reserved`, pictures still being written), the same name with
// " (2)", " (3)"… before ".bmp", so that no capture replaces another.
QString freePicturePath(const QString &folder, const QDateTime &localTime, const QSet<QString> &reserved);

// The list caption of a picture: its file name from the last space up to
// the last dot (" 9-5-3" for the name above); a number a taken name was
// given stays with it (" 9-5-3 (2)").
QString pictureCaption(const QString &path);

} // namespace imaging
