#pragma once
// The help file in the program directory: written from the built-in copy
// when it is missing or its MD5 is not the built-in one's.
//
// Failure contract: the new file is written beside the old one and renamed
// over it only when complete, so a failed write (read-only directory, full
// disk, crash) leaves whatever file was there, unchanged. A failure is
// logged and returned; the caller goes on with the file as it is.
#include <QString>

namespace help {

inline constexpr const char *kHelpFileName = "澄川超声工作站使用帮助.chm";

QString helpFilePath(const QString &programDir);

enum class HelpFileState { Intact, Written, NotWritten };

struct EnsureResult {
    HelpFileState state = HelpFileState::Intact;
    QString error; // why it was not written
};

EnsureResult ensureHelpFile(const QString &programDir);

} // namespace help
