#pragma once
// Text as the workstation stores and measures it: GB18030 bytes (identical to
// GBK for every GBK character, lossless for the rest). Lengths and field
// widths are counted in these bytes, so a Chinese character counts two.
#include <QByteArray>
#include <QString>

namespace gbk {

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

// Number of bytes `text` takes on disk.
int byteLength(const QString &text);

// The longest prefix of `text` that takes at most `maxBytes` bytes; never cuts
// a character (or a surrogate pair) in half.
QString cutToBytes(const QString &text, int maxBytes);

// Removes every half-width space (the workstation's normalising of input).
QString removeSpaces(const QString &text);
// Removes every half-width and full-width space (names and titles typed on
// the settings tab).
QString removeAllSpaces(const QString &text);

} // namespace gbk
