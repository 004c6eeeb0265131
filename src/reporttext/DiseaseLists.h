#pragma once
// The disease list of every organ that has a popup, in the order the popup
// shows it. Item k (counted from 1) is marked by disease code k, so the order
// of each list fixes what each code means for that organ; the composers rely
// on exactly this order. Organs with the same list share one entry.
#include <QList>
#include <QString>
#include <QStringList>

namespace report {

struct DiseaseList {
    int number;        // 1..27, the list's number in the organ table
    QList<int> organs; // the organ slots that show this list
    QStringList items; // the popup texts, item 1 first
};

// The 27 lists, by number (31 organs share them).
const QList<DiseaseList> &diseaseLists();

// The items of the organ in `slot`; empty for organs without a list.
const QStringList &diseaseItems(int slot);

// The name of disease k of the organ in `slot`; empty when there is none.
QString diseaseName(int slot, int k);

} // namespace report
