/*
 * Stores a text either as units in the object or as the address of a heap string in the same
 * bytes, with m_long telling which. Reading, moving and freeing all depend on that flag.
 */
#include "CompactText.h"

#include <algorithm>
#include <cstring>

static_assert(sizeof(QString *) <= sizeof(char16_t) * 7, "a string's address fits where the units go");

CompactText::CompactText(CompactText &&other) noexcept { take(other); }

CompactText &CompactText::operator=(CompactText &&other) noexcept
{
    // Without this test a self-move would free the string and then take its dead address.
    if (this != &other) {
        dropLong();
        take(other);
    }
    return *this;
}

void CompactText::take(CompactText &other)
{
    std::memcpy(m_units, other.m_units, sizeof m_units);
    m_length = other.m_length;
    m_long = other.m_long;
    // `other` must give up the address, or both objects would delete the string.
    other.m_long = false;
    other.m_length = 0;
}

QString *CompactText::longText() const
{
    QString *text = nullptr;
    // Copied bytewise, because the unit array need not be aligned for a pointer.
    std::memcpy(&text, m_units, sizeof text);
    return text;
}

void CompactText::dropLong()
{
    if (m_long)
        delete longText();
    m_long = false;
}

QString CompactText::text() const
{
    if (m_long)
        return *longText();
    return QString(reinterpret_cast<const QChar *>(m_units), m_length);
}

void CompactText::set(const QString &text)
{
    // Seven units stay in place; eight go to the heap.
    if (text.size() > kInPlace) {
        if (m_long) {
            *longText() = text;
        } else {
            QString *kept = new QString(text);
            std::memcpy(m_units, &kept, sizeof kept);
            m_long = true;
        }
        return;
    }
    dropLong();
    std::copy(text.utf16(), text.utf16() + text.size(), m_units);
    m_length = quint8(text.size());
}
