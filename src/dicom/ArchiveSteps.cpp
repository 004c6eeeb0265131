/*
 * Connects the archive table to the record file's save, delete, check and copy by filling in a set
 * of callbacks. The caller gets the registration object and owns it.
 */
#include "ArchiveSteps.h"

namespace dicom {

std::unique_ptr<SideTableRegistration> registerArchiveSteps(ArchiveStepHooks hooks)
{
    SideTableSteps steps;
    steps.saved = [hooks](RecordFile &db, const Examination &exam, qint64 itemNumber, QString *error) {
        // Both hooks are asked at each save, so changed settings apply without registering again.
        const NetworkConfig config = hooks.config ? hooks.config() : NetworkConfig();
        const StudyIdentifiers ids = hooks.chosenIdentifiers ? hooks.chosenIdentifiers() : StudyIdentifiers();
        if (!config.archiveOn() && ids.isEmpty())
            return true;
        // With archiving off, chosen identifiers are still stored, in a row that is not queued.
        return writeArchiveRow(db, makeArchiveRow(itemNumber, exam.time, ids, config, config.archiveOn()), error);
    };
    steps.deleting = [](RecordFile &db, int first, int last, QString *error) {
        return removeArchiveRows(db, first, last, error);
    };
    steps.failed = hooks.suspended;
    steps.check = [](RecordFile &db) { return checkArchiveTable(db); };
    steps.copy = copyArchiveRows;
    return registerSideTableSteps(std::move(steps));
}

} // namespace dicom
