/*
 * Makes a new UID on each call, from a random UUID when no root is set, else from root, clock and
 * random digits. No state is kept here between calls.
 */
#include "Uids.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

namespace dicom {

namespace {

QString decimal(unsigned __int128 value)
{
    // The loop below yields no digits for zero, which would leave a UID ending in a dot.
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    while (value > 0) {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    }
    return digits;
}

} // namespace

QString newUid(const QString &root)
{
    if (root.isEmpty()) {
        const QByteArray bytes = QUuid::createUuid().toRfc4122();
        unsigned __int128 value = 0;
        // The bytes come most significant first, so shifting each in from the right builds the
        // 128-bit number; it has at most 39 decimal digits.
        for (char b : bytes)
            value = (value << 8) | static_cast<unsigned char>(b);
        return QStringLiteral("2.25.") + decimal(value);
    }
    // root . milliseconds since 1970 . 9 random digits: unique without a
    // counter kept anywhere; at most 40 + 1 + 13 + 1 + 9 = 64 characters.
    const quint64 random = QRandomGenerator::global()->bounded(quint64(100000000), quint64(999999999));
    const QString uid = root + u'.' + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'.' + QString::number(random);
    return uid;
}

} // namespace dicom
