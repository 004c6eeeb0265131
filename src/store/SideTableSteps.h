#pragma once
// Steps other libraries add to the save and the delete, for tables they keep
// beside the records keyed by an examination's "项目编号": each step runs
// inside the save's or the delete's transaction, so its rows are written or
// removed together with the records or not at all.
//
// A side table's fault never stops an examination from being saved or
// deleted: a step that returns false (with `error` set) has its own changes
// undone (each step runs under a savepoint), is logged, and is told through
// `failed`; the save or delete goes on.
//
// Steps are registered for the life of the returned handle; with none
// registered a save and a delete touch nothing but the records.
#include "Examination.h"
#include "RecordFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct SideTableSteps
{
    // After the examination record `itemNumber` ("项目编号") was written.
    std::function<bool(RecordFile &db, const Examination &exam, qint64 itemNumber, QString *error)> saved;
    // Before the records of the items `firstIndex`..`lastIndex` ("项目索引")
    // are removed; the records are still there to be read.
    std::function<bool(RecordFile &db, int firstIndex, int lastIndex, QString *error)> deleting;
    // A step failed and was undone; called inside the transaction, so it
    // may only note the fact (no dialog, no event loop).
    std::function<void(const QString &error)> failed;
    // The problems of the side table in the current database ("table: …"),
    // for the file check; empty when sound or absent.
    std::function<QStringList(RecordFile &db)> check;
    // A file rebuilt from another (repair): copies the side table's rows
    // from the current database of `source` into the current database of
    // `target` (inside its transaction), each under the examination's new
    // item number; rows of examinations not carried over are left out. What
    // cannot be read of a damaged table is left out, not copied as it is.
    std::function<bool(RecordFile &source, RecordFile &target, const QHash<qint64, qint64> &newItemNumbers,
                       QString *error)>
        copy;
};

class SideTableRegistration
{
public:
    ~SideTableRegistration();
    SideTableRegistration(const SideTableRegistration &) = delete;
    SideTableRegistration &operator=(const SideTableRegistration &) = delete;

private:
    friend std::unique_ptr<SideTableRegistration> registerSideTableSteps(SideTableSteps steps);
    explicit SideTableRegistration(int id) : m_id(id) {}
    int m_id;
};

std::unique_ptr<SideTableRegistration> registerSideTableSteps(SideTableSteps steps);

// Run by the save and the delete: false (with `error`) only when a savepoint
// itself cannot be made or undone, which leaves the transaction unusable.
bool runSavedSteps(RecordFile &db, const Examination &exam, qint64 itemNumber, QString *error);
bool runDeletingSteps(RecordFile &db, int firstIndex, int lastIndex, QString *error);
// Run by the file check.
QStringList runSideTableChecks(RecordFile &db);
// Run by the repair; false (with `error`) when a copy failed.
bool runCopySteps(RecordFile &source, RecordFile &target, const QHash<qint64, qint64> &newItemNumbers,
                  QString *error);
