/*
 * Converts between QString and GB18030 bytes through iconv, with UTF-8 as the step between, and
 * measures or cuts text by its encoded length. Both directions share convert(), which keeps no
 * state between calls and replaces bad bytes instead of giving up.
 */
#include "GbkText.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace gbk {
namespace {

QByteArray convert(const char *to, const char *from, const QByteArray &in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Two bytes of UTF-8 can become four of GB18030, and two of GB18030 three of UTF-8, so four
    // for each input byte is ample.
    std::vector<char> out(static_cast<size_t>(in.size()) * 4 + 16);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char *dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // On an error iconv leaves the pointers at the offending byte, so the loop can step over
        // it and resume. A character cut off at the end is handled alike: its first byte becomes
        // '?' and the rest is tried again.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // Undecodable byte: keep going with a replacement so that a damaged
            // file still reads instead of vanishing.
            ++src;
            --srcLeft;
            if (dstLeft >= 1) {
                *dst++ = '?';
                --dstLeft;
            }
            continue;
        }
        break; // E2BIG cannot happen with the generous buffer
    }
    iconv_close(cd);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size() - dstLeft));
}

int codePointBytes(char32_t cp)
{
    // ASCII takes one byte and anything above U+FFFF four; only the range between has to be
    // converted to learn its length.
    if (cp < 0x80)
        return 1;
    if (cp > 0xFFFF)
        return 4;
    const QString one = QString::fromUcs4(&cp, 1);
    return static_cast<int>(encode(one).size());
}

} // namespace

QByteArray encode(const QString &text)
{
    if (text.isEmpty())
        return {};
    return convert("GB18030", "UTF-8", text.toUtf8());
}

QString decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(convert("UTF-8", "GB18030", bytes));
}

int byteLength(const QString &text)
{
    return static_cast<int>(encode(text).size());
}

QString cutToBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    // A UTF-16 unit needs at most four bytes, so with a limit of 40 a text of up to 10 units is
    // returned without encoding it.
    if (text.size() <= maxBytes / 4 || byteLength(text) <= maxBytes)
        return text;
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t cp = text.at(i).unicode();
        qsizetype units = 1;
        // A surrogate pair is one character and is kept or dropped whole.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const int n = codePointBytes(cp);
        // Stops before a character that does not fit entirely: with a limit of 4, one ASCII letter
        // and two two-byte characters stop at 3, as the last would make 5.
        if (used + n > maxBytes)
            break;
        used += n;
        i += units;
    }
    return text.left(i);
}

QString removeSpaces(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString removeAllSpaces(const QString &text)
{
    QString out = removeSpaces(text);
    // The ideographic space, as wide as a Chinese character, which removeSpaces() leaves in.
    out.remove(QChar(0x3000));
    return out;
}

} // namespace gbk
