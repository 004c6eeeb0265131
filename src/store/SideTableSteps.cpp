/*
 * Keeps a process-wide list of step sets and runs them in the order they were registered. Save and
 * delete steps each go through underSavepoint, which turns a failed step into a log entry and a
 * call of `failed`. Copy steps run without that cover, so their failure reaches the caller.
 */
#include "SideTableSteps.h"

#include "StoreLog.h"

#include <QList>
#include <QPair>

namespace {

// A static inside the function is built at first use, so registering works even while other static
// objects are still being set up.
QList<QPair<int, SideTableSteps>> &registered()
{
    static QList<QPair<int, SideTableSteps>> steps;
    return steps;
}

} // namespace

SideTableRegistration::~SideTableRegistration()
{
    auto &steps = registered();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // The entry is found by id because positions move: with ids 1, 2 and 3, dropping 1 puts 2
        // at position 0.
        if (steps[i].first == m_id) {
            steps.removeAt(i);
            return;
        }
    }
}

std::unique_ptr<SideTableRegistration> registerSideTableSteps(SideTableSteps steps)
{
    static int nextId = 1;
    const int id = nextId++;
    registered().append({id, std::move(steps)});
    return std::unique_ptr<SideTableRegistration>(new SideTableRegistration(id));
}

namespace {

// Runs `step` under a savepoint: when it fails, its changes are undone and
// the failure noted, and the transaction goes on.
bool underSavepoint(RecordFile &db, const SideTableSteps &steps, const std::function<bool(QString *)> &step,
                    QString *error)
{
    QString why;
    bool kept = false;
    // Two results are kept apart: the return value tells whether the savepoint itself worked,
    // `kept` whether the step succeeded. Only the first ends the save or delete.
    if (!db.undoable([&] { return step(&why); }, &kept)) {
        *error = db.lastError();
        return false;
    }
    if (kept)
        return true;
    qCWarning(lcStore).noquote() << "side table step failed and was undone; the examination is kept:" << why;
    if (steps.failed)
        steps.failed(why);
    return true;
}

} // namespace

bool runSavedSteps(RecordFile &db, const Examination &exam, qint64 itemNumber, QString *error)
{
    // A step must not add or drop a registration, since that would change the list being walked
    // here.
    for (const auto &entry : registered()) {
        const SideTableSteps &steps = entry.second;
        if (steps.saved && !underSavepoint(db, steps, [&](QString *why) {
                return steps.saved(db, exam, itemNumber, why);
            }, error))
            return false;
    }
    return true;
}

bool runDeletingSteps(RecordFile &db, int firstIndex, int lastIndex, QString *error)
{
    for (const auto &entry : registered()) {
        const SideTableSteps &steps = entry.second;
        if (steps.deleting && !underSavepoint(db, steps, [&](QString *why) {
                return steps.deleting(db, firstIndex, lastIndex, why);
            }, error))
            return false;
    }
    return true;
}

QStringList runSideTableChecks(RecordFile &db)
{
    QStringList problems;
    for (const auto &entry : registered()) {
        // Every check runs, and their findings are joined, so one faulty table does not hide
        // another.
        if (entry.second.check)
            problems += entry.second.check(db);
    }
    return problems;
}

bool runCopySteps(RecordFile &source, RecordFile &target, const QHash<qint64, qint64> &newItemNumbers,
                  QString *error)
{
    for (const auto &entry : registered()) {
        // The first failed copy ends the loop, with `error` as that step set it.
        if (entry.second.copy && !entry.second.copy(source, target, newItemNumbers, error))
            return false;
    }
    return true;
}
