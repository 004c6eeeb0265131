#pragma once
// Finding a control of the main window by its object name. A name that finds
// nothing is a fault of the program (a misspelt or removed control): it is
// logged, and stops a debug build at once, instead of silently doing nothing.
#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcControls)

namespace ui {

// Logs (and asserts in a debug build) that `root` has no `type` named `name`.
void reportMissingControl(const QObject *root, const QString &name, const char *type);

template <typename T> T *find(const QObject *root, const QString &name)
{
    T *control = root ? root->findChild<T *>(name) : nullptr;
    if (!control)
        reportMissingControl(root, name, T::staticMetaObject.className());
    return control;
}

template <typename T> T *find(const QObject *root, const char *name)
{
    return find<T>(root, QString::fromUtf8(name));
}

} // namespace ui
