#pragma once
// Which organs of the knowledge base a conclusion line names. The organ names
// are the captions of the organ tab; each organ also answers to the shorter
// or side-less forms a conclusion uses ("肝、胆、胰、脾未见明显异常",
// "双肾结石", "双侧乳腺增生"), kept as a table in ConclusionOrgans.cpp.
// Longer forms win over the shorter ones inside them, so "宫内早早孕" names
// 早早孕 and not 早孕 as well. Never fails.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace stats {

// The organ names, in slot order.
const QStringList &organNames();

// The organs `line` names, each once, in slot order.
QStringList organsNamedIn(QStringView line);

} // namespace stats
