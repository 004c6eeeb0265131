#pragma once
// The workstation's log: every message of every category ("usw.records",
// "usw.capture", ...) goes to standard error and to a file that is kept
// across runs, so that support can later read why something failed. The
// file is capped: when it would grow past its limit it becomes "<file>.1"
// (replacing an older one) and a new file starts.
#include <QString>
#include <QtGlobal>

namespace uslog {

inline constexpr qint64 kDefaultLimitBytes = 1024 * 1024;

// "uswkstn.log" in the user's data folder of this application.
QString defaultPath();

// Installs the handler for the whole process (it replaces an earlier call's
// file). The folder is created when missing. False when the file cannot be
// opened; messages then still reach standard error.
bool install(const QString &path, qint64 limitBytes = kDefaultLimitBytes);

// The file messages go to, empty before install.
QString currentPath();

} // namespace uslog
