#include "LineBreak.h"

#include "GbkText.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace printing {
namespace {

const QByteArray kLineBreak("\r\n");

// Compared as GBK two-byte strings.
const std::array<QByteArray, 5> kOpeningMarks = {
    gbk::encode(u"《"_s), gbk::encode(u"（"_s), gbk::encode(u"“"_s),
    gbk::encode(u"〈"_s), gbk::encode(u"‘"_s),
};
const std::array<QByteArray, 11> kClosingMarks = {
    gbk::encode(u"》"_s), gbk::encode(u"）"_s), gbk::encode(u"”"_s),
    gbk::encode(u"〉"_s), gbk::encode(u"，"_s), gbk::encode(u"。"_s),
    gbk::encode(u"？"_s), gbk::encode(u"："_s), gbk::encode(u"’"_s),
    gbk::encode(u"；"_s), gbk::encode(u"、"_s),
};

// GBK lead bytes are 0x81-0xFE; DEL (0x7F) and every other byte stand alone.
bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Bytes of the character at `at`: a lead byte starts a double-byte character.
// A GB18030 four-byte character (not GBK, but possible in typed text) is kept
// whole so that a cut never splits it.
int charLength(const QByteArray &r, qsizetype at)
{
    const auto b = static_cast<unsigned char>(r.at(at));
    if (!isLead(b))
        return 1;
    if (at + 3 < r.size()) {
        const auto second = static_cast<unsigned char>(r.at(at + 1));
        if (b >= 0x81 && second >= 0x30 && second <= 0x39)
            return 4;
    }
    return 2;
}

template <std::size_t N> bool isMark(const QByteArray &r, qsizetype at, const std::array<QByteArray, N> &marks)
{
    if (at < 0 || at + 2 > r.size())
        return false;
    const QByteArray two = r.mid(at, 2);
    for (const QByteArray &mark : marks) {
        if (two == mark)
            return true;
    }
    return false;
}

// Offset where the character that ends at `end` begins.
qsizetype lastCharStart(const QByteArray &r, qsizetype end)
{
    qsizetype at = 0, start = 0;
    while (at < end) {
        start = at;
        at += charLength(r, at);
    }
    return start;
}

// Bytes of the next line of `r` (which is longer than `width`), and whether
// it ends with its own line break.
qsizetype nextLine(const QByteArray &r, int width, bool *ownBreak)
{
    *ownBreak = false;
    qsizetype e = 0, d = 0;
    bool wordOpen = false;
    while (e < width) {
        const auto b = static_cast<unsigned char>(r.at(e));
        if (isLead(b)) {
            d = 0;
            wordOpen = false;
            const int len = charLength(r, e);
            if (e + len > width)
                break; // the character would straddle the width
            e += len;
        } else if (b == ' ') {
            d = 0;
            wordOpen = false;
            ++e;
        } else if (b == '\r' && e + 1 < r.size() && r.at(e + 1) == '\n') {
            *ownBreak = true;
            return e + 2;
        } else {
            if (!wordOpen) {
                wordOpen = true;
                d = e;
            }
            ++e;
        }
    }
    if (e >= width)
        e = width;
    const qsizetype atWidth = e;
    // A line that fills the width exactly and is followed by the text's own
    // line break takes that break: a second one would print an empty line.
    if (r.mid(atWidth, 2) == kLineBreak) {
        *ownBreak = true;
        return atWidth + 2;
    }
    // A single-byte word running into the width moves to the next line whole.
    if (d != 0 && !isLead(static_cast<unsigned char>(r.at(width))))
        e = d;

    if (isMark(r, e - 2, kOpeningMarks)) {
        e -= 2;
    } else if (isMark(r, e, kClosingMarks) && e > 0) {
        e = lastCharStart(r, e);
    }

    // Every line takes at least one character.
    if (e <= 0)
        e = atWidth > 0 ? atWidth : charLength(r, 0);
    return e;
}

} // namespace

QByteArray breakLines(const QByteArray &text, int width)
{
    if (width < 1)
        return text;
    QByteArray s;
    QByteArray r = text;
    while (r.size() > width) {
        bool ownBreak = false;
        const qsizetype e = nextLine(r, width, &ownBreak);
        s += r.left(e);
        if (!s.endsWith(kLineBreak))
            s += kLineBreak;
        r.remove(0, e);
    }
    return s + r;
}

QString breakLines(const QString &text, int width)
{
    return gbk::decode(breakLines(gbk::encode(text), width));
}

} // namespace printing
