#include "SideTableSteps.h"

#include <QList>
#include <QPair>

namespace {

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

bool runSavedSteps(RecordFile &db, const Examination &exam, qint64 itemNumber, QString *error)
{
    for (const auto &entry : registered()) {
        if (entry.second.saved && !entry.second.saved(db, exam, itemNumber, error))
            return false;
    }
    return true;
}

bool runDeletingSteps(RecordFile &db, int firstIndex, int lastIndex, QString *error)
{
    for (const auto &entry : registered()) {
        if (entry.second.deleting && !entry.second.deleting(db, firstIndex, lastIndex, error))
            return false;
    }
    return true;
}
