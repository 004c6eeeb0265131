#pragma once
// The desktop shortcut of the workstation as a freedesktop ".desktop"
// launcher: its Exec= program is the shortcut's target.
#include <QString>

namespace desktop {

// True when some "*.desktop" file directly in `desktopDir` starts, in the
// Exec= key of its [Desktop Entry] group, the program `exePath` (the first
// word of Exec=, unquoted and unescaped, compared as text).
bool launcherPointsTo(const QString &desktopDir, const QString &exePath);

// Writes "<name>.desktop" in `desktopDir` (replacing a file of that name) for
// an application called `name` that runs `exePath` in `workingDir`, and makes
// it executable. False when it cannot be written or a text holds a line break.
bool createLauncher(const QString &desktopDir, const QString &name, const QString &exePath,
                    const QString &workingDir);

// Creates the launcher only when no launcher there points to `exePath`.
// True when one points to it afterwards.
bool ensureLauncher(const QString &desktopDir, const QString &name, const QString &exePath,
                    const QString &workingDir);

} // namespace desktop
