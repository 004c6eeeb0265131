#pragma once
// Parts of the program that need large libraries of their own (capture,
// DICOM networking, charts) live in plugin libraries beside the executable
// and are loaded the first time they are used, so that starting the program
// loads and relocates none of those libraries.
//
// A plugin is looked for beside the executable, then in the build folder the
// program was built in (tests and tools run from folders of their own).
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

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

// One plugin of the program with interface `Interface`: loaded once per
// process, on the first get() from whatever thread (a second caller waits for
// the first). A failure is reported once through `logFailure` and holds for
// the life of the process. Tests may point it at other folders before the
// first get().
template <typename Interface> class PluginSlot
{
public:
    PluginSlot(const char *base, const char *iid, const char *what, std::function<void(const QString &)> logFailure)
        : m_base(base)
        , m_iid(iid)
        , m_what(what)
        , m_logFailure(std::move(logFailure))
    {
    }

    Interface *get(QString *error = nullptr)
    {
        std::call_once(m_once, [this] {
            m_backend = loadFrom(folders(), &m_error);
            if (!m_backend && m_logFailure)
                m_logFailure(m_error);
        });
        if (!m_backend && error)
            *error = m_error;
        return m_backend;
    }

    // Loads from the first of `folders` holding the plugin, every call anew.
    Interface *loadFrom(const QStringList &folders, QString *error) const
    {
        QObject *root = loadPluginRoot(pluginFileName(m_base), m_iid, m_what, folders, error);
        return root ? qobject_cast<Interface *>(root) : nullptr;
    }

    // pluginFolders() unless set.
    QStringList folders() const
    {
        const std::lock_guard lock(m_foldersLock);
        return m_folders ? *m_folders : pluginFolders();
    }

    void setFolders(const QStringList &folders)
    {
        const std::lock_guard lock(m_foldersLock);
        m_folders = folders;
    }

private:
    const char *m_base;
    const char *m_iid;
    const char *m_what;
    std::function<void(const QString &)> m_logFailure;
    std::once_flag m_once;
    mutable std::mutex m_foldersLock;
    std::optional<QStringList> m_folders;
    Interface *m_backend = nullptr;
    QString m_error;
};
