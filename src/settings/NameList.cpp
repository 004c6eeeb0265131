/*
 * Turns stored name text into a list and back; empty text gives no names, and text without a final
 * separator still yields its last name.
 */
#include "NameList.h"

using namespace Qt::Literals::StringLiterals;

namespace settings {

QString listSeparator()
{
    return u"§"_s;
}

QStringList splitNames(const QString &stored)
{
    QStringList names = stored.split(listSeparator());
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    return names;
}

QString joinNames(const QStringList &names)
{
    QString text;
    for (const QString &name : names)
        text += name + listSeparator();
    return text;
}

} // namespace settings
