#include "DicomPlugin.h"

#include "DicomBackend.h"
#include "DicomLog.h"
#include "PluginLibrary.h"

#include <mutex>
#include <optional>

namespace dicom {

namespace {

struct Loaded {
    std::once_flag once;
    std::mutex foldersLock;
    std::optional<QStringList> folders;
    DicomBackend *backend = nullptr;
    QString error;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

} // namespace

QStringList dicomPluginFolders()
{
    Loaded &state = loaded();
    const std::lock_guard lock(state.foldersLock);
    return state.folders ? *state.folders : pluginFolders();
}

void setDicomPluginFolders(const QStringList &folders)
{
    Loaded &state = loaded();
    const std::lock_guard lock(state.foldersLock);
    state.folders = folders;
}

DicomBackend *loadDicomPlugin(const QStringList &folders, QString *error)
{
    QObject *root = loadPluginRoot(pluginFileName("uswdicom-dcmtk"), UswDicomBackend_iid, "DICOM plugin", folders,
                                   error);
    return root ? qobject_cast<DicomBackend *>(root) : nullptr;
}

DicomBackend *dicomBackend(QString *error)
{
    Loaded &state = loaded();
    std::call_once(state.once, [&state] {
        state.backend = loadDicomPlugin(dicomPluginFolders(), &state.error);
        if (!state.backend)
            qCWarning(lcDicom).noquote() << "DICOM plugin not loaded:" << state.error;
    });
    if (!state.backend && error)
        *error = state.error;
    return state.backend;
}

} // namespace dicom
