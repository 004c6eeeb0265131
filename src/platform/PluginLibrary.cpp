/*
 * Finds a plugin file in a list of folders, loads it and checks that its root object offers the
 * wanted interface. pluginFolders() and pluginFileName() supply where and what to look for;
 * loadPluginRoot() does the rest and ends each failure with null and a message.
 */
#include "PluginLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>

Q_LOGGING_CATEGORY(lcPlugins, "usw.plugins")

QStringList pluginFolders()
{
    QStringList folders;
    // applicationDirPath() needs an application object to work from.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef USW_PLUGIN_BUILD_DIR
    // Cleaned so that the text comparison below recognises the executable's own folder and does
    // not list it twice.
    const QString built = QDir::cleanPath(QStringLiteral(USW_PLUGIN_BUILD_DIR));
    if (!folders.contains(built))
        folders << built;
#endif
    return folders;
}

QString pluginFileName(const char *base)
{
#ifdef Q_OS_WIN
    return QLatin1String(base) + QLatin1String(".dll");
#else
    return QLatin1String(base) + QLatin1String(".so");
#endif
}

QObject *loadPluginRoot(const QString &fileName, const char *iid, const char *what, const QStringList &folders,
                        QString *error)
{
    // Lets the failure paths below write through `error` without testing it each time.
    QString ignored;
    if (!error)
        error = &ignored;
    QString path;
    for (const QString &folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        *error = QStringLiteral("%1 not found in %2").arg(fileName, folders.join(QStringLiteral(", ")));
        return nullptr;
    }
    // Never unloaded: objects and threads the plugin made run its code until the end.
    auto *loader = new QPluginLoader(path);
    // Loads the library if needed and creates the root object; null when either fails, with the
    // reason in errorString().
    QObject *root = loader->instance();
    if (!root) {
        *error = QStringLiteral("%1: %2").arg(path, loader->errorString());
        return nullptr;
    }
    // Asks by interface id, which moc answers for interfaces named in Q_INTERFACES.
    if (!root->qt_metacast(iid)) {
        *error = QStringLiteral("%1 is not a %2 of this program (%3)").arg(path, QLatin1String(what), QLatin1String(iid));
        return nullptr;
    }
    // Made on whichever thread loaded it; it belongs with the window.
    if (QCoreApplication::instance() && root->thread() != QCoreApplication::instance()->thread())
        root->moveToThread(QCoreApplication::instance()->thread());
    qCInfo(lcPlugins).noquote() << "plugin loaded:" << path;
    return root;
}
