/*
 * Gives the rest of the program one shared plugin slot for the DICOM back-end. All functions here
 * go through slot(), so folders set beforehand are the ones a later dicomBackend() searches.
 */
#include "DicomPlugin.h"

#include "DicomBackend.h"
#include "DicomLog.h"
#include "PluginLibrary.h"

namespace dicom {

namespace {

PluginSlot<DicomBackend> &slot()
{
    // A function-local static is built on first use, and the language makes that safe when several
    // threads arrive at once.
    static PluginSlot<DicomBackend> plugin("uswdicom-dcmtk", UswDicomBackend_iid, "DICOM plugin",
                                           [](const QString &error) {
                                               qCWarning(lcDicom).noquote() << "DICOM plugin not loaded:" << error;
                                           });
    return plugin;
}

} // namespace

QStringList dicomPluginFolders()
{
    return slot().folders();
}

void setDicomPluginFolders(const QStringList &folders)
{
    slot().setFolders(folders);
}

DicomBackend *loadDicomPlugin(const QStringList &folders, QString *error)
{
    return slot().loadFrom(folders, error);
}

DicomBackend *dicomBackend(QString *error)
{
    return slot().get(error);
}

} // namespace dicom
