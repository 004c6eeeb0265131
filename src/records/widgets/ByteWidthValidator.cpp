#include "ByteWidthValidator.h"

#include "GbkText.h"

ByteWidthValidator::ByteWidthValidator(int maxBytes, QObject *parent, std::function<void()> cut)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
    , m_cut(std::move(cut))
{
}

QValidator::State ByteWidthValidator::validate(QString &input, int &position) const
{
    if (gbk::byteLength(input) <= m_maxBytes)
        return Acceptable;
    // What was just entered ends at the cursor: the text after it stays
    // whole, the entry is shortened to the room left.
    const int at = qBound(0, position, int(input.size()));
    const QString after = input.mid(at);
    const int room = m_maxBytes - gbk::byteLength(after);
    if (room < 0) {
        input = gbk::cutToBytes(input, m_maxBytes);
        position = int(input.size());
    } else {
        const QString kept = gbk::cutToBytes(input.left(at), room);
        input = kept + after;
        position = int(kept.size());
    }
    if (m_cut)
        m_cut();
    return Acceptable;
}
