/*
 * Passes each call on to one shared PluginSlot, so the folders set here and the back-end loaded
 * from them belong to the same state.
 */
#include "ChartPlugin.h"

#include "ChartBackend.h"
#include "PluginLibrary.h"
#include "RecordsLog.h"

namespace {

PluginSlot<ChartBackend> &slot()
{
    // Built on first use, so nothing is set up before a caller needs charts.
    static PluginSlot<ChartBackend> plugin("uswcharts-qt", UswChartBackend_iid, "chart plugin", [](const QString &error) {
        qCWarning(lcRecords).noquote() << "chart plugin not loaded:" << error;
    });
    return plugin;
}

} // namespace

QStringList chartPluginFolders()
{
    return slot().folders();
}

void setChartPluginFolders(const QStringList &folders)
{
    slot().setFolders(folders);
}

ChartBackend *loadChartPlugin(const QStringList &folders, QString *error)
{
    return slot().loadFrom(folders, error);
}

ChartBackend *chartBackend(QString *error)
{
    return slot().get(error);
}
