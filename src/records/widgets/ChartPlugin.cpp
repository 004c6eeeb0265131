#include "ChartPlugin.h"

#include "ChartBackend.h"
#include "PluginLibrary.h"
#include "RecordsLog.h"

#include <mutex>
#include <optional>

namespace {

struct Loaded {
    std::once_flag once;
    std::mutex foldersLock;
    std::optional<QStringList> folders;
    ChartBackend *backend = nullptr;
    QString error;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

} // namespace

QStringList chartPluginFolders()
{
    Loaded &state = loaded();
    const std::lock_guard lock(state.foldersLock);
    return state.folders ? *state.folders : pluginFolders();
}

void setChartPluginFolders(const QStringList &folders)
{
    Loaded &state = loaded();
    const std::lock_guard lock(state.foldersLock);
    state.folders = folders;
}

ChartBackend *loadChartPlugin(const QStringList &folders, QString *error)
{
    QObject *root = loadPluginRoot(pluginFileName("uswcharts-qt"), UswChartBackend_iid, "chart plugin", folders,
                                   error);
    return root ? qobject_cast<ChartBackend *>(root) : nullptr;
}

ChartBackend *chartBackend(QString *error)
{
    Loaded &state = loaded();
    std::call_once(state.once, [&state] {
        state.backend = loadChartPlugin(chartPluginFolders(), &state.error);
        if (!state.backend)
            qCWarning(lcRecords).noquote() << "chart plugin not loaded:" << state.error;
    });
    if (!state.backend && error)
        *error = state.error;
    return state.backend;
}
