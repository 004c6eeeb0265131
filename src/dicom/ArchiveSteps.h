#pragma once
// Joins the archive side table to the save, the delete and the file check
// (see SideTableSteps.h for what a damaged table does): a save writes
// the examination's identifiers (and queues it when archiving is on) in the
// save's own transaction; a delete removes the rows of the examinations it
// removes in its transaction. With archiving off and no worklist entry
// chosen, a save writes nothing beyond the records, so a file never used
// with DICOM stays exactly as it was.
#include "ArchiveTable.h"
#include "NetworkConfig.h"
#include "SideTableSteps.h"

#include <functional>
#include <memory>

namespace dicom {

struct ArchiveStepHooks
{
    std::function<NetworkConfig()> config;
    // The identifiers of the worklist entry chosen for the examination on
    // the form; empty for a patient not on the worklist.
    std::function<StudyIdentifiers()> chosenIdentifiers;
    // The archive table refused a save's or a delete's row (a damaged
    // table): the examination was kept, archiving is suspended. Called
    // inside the transaction: note it, tell the doctor afterwards.
    std::function<void(const QString &error)> suspended;
};

std::unique_ptr<SideTableRegistration> registerArchiveSteps(ArchiveStepHooks hooks);

} // namespace dicom
