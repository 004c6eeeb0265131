#pragma once
// Line breaking of report text for printing: lines of at most a given number
// of GBK bytes, single-byte words (a measurement with its unit) kept whole,
// Chinese closing punctuation never starting a line and opening marks never
// ending one. Width is counted in bytes, never measured in the font.
#include <QByteArray>
#include <QString>

namespace printing {

// Bytes per printed line of the findings and conclusion (13 pt) and of the remarks (10 pt).
inline constexpr int kReportLineBytes = 74;
inline constexpr int kRemarksLineBytes = 97;

// `text` in GBK (GB18030) bytes with CR LF inserted; nothing else changes.
QByteArray breakLines(const QByteArray &text, int width);

// The same for text held as QString.
QString breakLines(const QString &text, int width);

} // namespace printing
