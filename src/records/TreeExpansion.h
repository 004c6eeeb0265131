#pragma once
// Expanding and collapsing year and month items: the record keeps the state
// and the folder icon, and a collapse may hide the selected item.
#include "RecordFile.h"

#include <QList>
#include <QString>

#include <optional>

struct ExpansionResult
{
    bool ok = false;
    QString error;
    int icon = 0; // the icons the record holds afterwards, for the tree item
    int selectedIcon = 0;
};

// Writes "展开项目" to the record of `index`; expanding turns a closed folder
// (4/5) into an open one (6/7), collapsing an open folder into a closed one.
// Other icons stay. One transaction.
ExpansionResult setItemExpanded(RecordFile &db, int index, bool expanded);

// Several items at once (the tree's "expand everything below"): all written
// in one transaction, or none. `results` follows `indexes`.
struct ExpansionBatch
{
    bool ok = false;
    QString error;
    QList<ExpansionResult> results;
};
ExpansionBatch setItemsExpanded(RecordFile &db, const QList<int> &indexes, bool expanded);

// Whether `ancestorIndex` is a parent, grandparent ... of the item with
// `itemIndex` (an item is not its own ancestor). Nothing when a record on the
// way is missing.
std::optional<bool> isAncestor(RecordFile &db, int ancestorIndex, int itemIndex, QString *error = nullptr);
