#pragma once
// Parts of the program that need large libraries of their own (capture,
// DICOM networking, charts) live in plugin libraries beside the executable
// and are loaded the first time they are used, so that starting the program
// loads and relocates none of those libraries.
//
// A plugin is looked for beside the executable, then in the build folder the
// program was built in (tests and tools run from folders of their own).
#include <QString>
#include <QStringList>

class QObject;

// The folders a plugin is looked for in, in order.
QStringList pluginFolders();

// Loads the plugin file `fileName` from the first of `folders` that holds
// it, and gives its root object when that implements the interface `iid`
// (`what` names that kind of plugin in the error, "capture plugin").
// Null, with `error` set (in English, for the log), when there is no such
// file, it cannot be loaded, or it is another kind of plugin. The first
// file found is the one: a broken plugin beside the executable is
// reported, not passed over for another one. A loaded plugin is never
// unloaded. The root object is moved to the application's thread.
QObject *loadPluginRoot(const QString &fileName, const char *iid, const char *what, const QStringList &folders,
                        QString *error);

// The platform's file name of plugin `base` ("uswcapture-ffmpeg" gives
// "uswcapture-ffmpeg.so" on Linux).
QString pluginFileName(const char *base);
