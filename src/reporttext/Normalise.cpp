/*
 * Joins segments into one sentence, measuring and cutting in GBK bytes instead of QString
 * characters.
 */
#include "Normalise.h"

#include "GbkText.h"

namespace report {

QString normalised(QString joined)
{
    if (joined.isEmpty())
        return joined;
    joined.replace(QChar(u'。'), QChar(u'，'));
    // A final comma takes two GBK bytes, so "甲。" becomes "甲，" and then "甲。" again.
    return gbk::cutToBytes(joined, gbk::byteLength(joined) - 2) + QChar(u'。');
}

} // namespace report
