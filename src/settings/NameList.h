#pragma once
// Stored name lists (examining doctors, referring doctors of a department):
// every name is followed by the separator "§".
#include <QString>
#include <QStringList>

namespace settings {

// The separator that ends every stored name.
QString listSeparator();

// Splits a stored list ("甲§乙§") into names; the empty piece after the last
// separator is not a name.
QStringList splitNames(const QString &stored);

// The stored form of a list: every name followed by the separator.
QString joinNames(const QStringList &names);

} // namespace settings
