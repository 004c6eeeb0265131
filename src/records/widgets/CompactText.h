#pragma once
// A short text kept in place: up to seven UTF-16 units (a folder's caption,
// and an examination's "day—name" as a rule) live in the object itself, a
// longer text in a string on the heap. The record tree holds one per record,
// 100,000 and more, where a QString would cost a heap block each.
#include <QString>

class CompactText {
public:
    CompactText() = default;
    explicit CompactText(const QString &text) { set(text); }
    ~CompactText() { dropLong(); }
    CompactText(CompactText &&other) noexcept;
    CompactText &operator=(CompactText &&other) noexcept;
    CompactText(const CompactText &) = delete;
    CompactText &operator=(const CompactText &) = delete;

    QString text() const;
    void set(const QString &text);

private:
    static constexpr int kInPlace = 7;

    QString *longText() const;
    void dropLong();
    void take(CompactText &other); // other is left empty

    // The units of a short text, or the address of the long one's string.
    char16_t m_units[kInPlace] = {};
    quint8 m_length = 0; // of a short text
    bool m_long = false;
};
