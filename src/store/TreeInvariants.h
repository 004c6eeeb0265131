#pragma once
// A check of the record tree in "超声库" against the rules that saving and
// deleting keep: record n has item index n - 1; records stand in pre-order
// with years holding months and months holding examinations, each parent
// being the last year or month item before its child; item numbers rise in
// record order; item texts and icons fit the kind of item, and an
// examination's year, month and day items agree with its date.
#include "RecordFile.h"
#include "TreeItem.h"

#include <QList>

#include <QString>

// Empty when every rule holds, otherwise the first broken one.
QString checkTreeInvariants(RecordFile &db);

// The rules of the tree's shape over items already read (index = position,
// years at the top holding months, months holding examinations, each parent
// the last year or month before the child; folder icons for years and
// months, person icons for examinations). One pass, no reading: the tree
// loading checks what it read. Empty when they hold, else the first broken.
QString checkTreeItems(const QList<TreeItem> &items);

// The same rules, item by item as they are read.
class TreeItemCheck
{
public:
    // Empty while the rules hold for `item` after the items before it;
    // else the broken rule.
    QString add(const TreeItem &item);

private:
    qsizetype m_next = 0;
    int m_year = -1;
    int m_month = -1;
};
