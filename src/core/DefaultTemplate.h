#pragma once
// The personal template file a new installation starts with.
#include <QByteArray>
#include <QString>

inline constexpr char kTemplateFileName[] = "个人模板.txt";

// The ten default lines, GB18030 bytes, each ended by CR LF.
QByteArray defaultTemplateBytes();

// Writes the default file into `programDir` when it does not exist; an
// existing file, edited or not, is never replaced. Returns false only when a
// missing file could not be written.
bool ensureTemplateFile(const QString &programDir);
