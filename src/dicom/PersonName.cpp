/*
 * Turns a raw DICOM person name into display text: groups are separated by "=", components by "^".
 * For example "Zhang^San=张^三" gives "张三", while "Zhang^San^^" gives "Zhang San".
 */
#include "PersonName.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

QString personName(const QString &value)
{
    const QStringList groups = value.split(u'=');
    QString chosen = groups.size() > 1 && !groups[1].trimmed().isEmpty() ? groups[1] : groups.value(0);
    const bool ideographic = groups.size() > 1 && !groups[1].trimmed().isEmpty();
    QStringList parts = chosen.split(u'^');
    // Empty components at the end would otherwise leave trailing separators in the joined text.
    while (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    for (QString &p : parts)
        p = p.trimmed();
    return parts.join(ideographic ? QString() : u" "_s).trimmed();
}

} // namespace dicom
