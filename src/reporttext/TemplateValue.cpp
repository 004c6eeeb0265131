/*
 * Converts between a findings/conclusion pair and one escaped line of text. Writing trims each
 * text's end, escapes it and joins the two with the separator; reading splits and unescapes in a
 * single pass, so an escaped star is never taken for a separator. The escapes in escape() and
 * pieces() must change together.
 */
#include "TemplateValue.h"

#include <QStringList>

namespace report {

namespace {

// The value cut at every separator that is not escaped, each piece
// unescaped.
QStringList pieces(const QString &value)
{
    QStringList out;
    QString piece;
    piece.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(i + 1);
            QString plain;
            if (next == u'n')
                plain = QStringLiteral("\r\n");
            else if (next == u'\\' || next == u'★')
                plain = next;
            else if (next == u's')
                plain = QStringLiteral(" ");
            else if (next == u't')
                plain = QStringLiteral("\t");
            // An unknown escape or a final lone backslash leaves nothing decoded, so the backslash
            // itself is kept below.
            if (!plain.isEmpty()) {
                piece += plain;
                ++i;
                continue;
            }
        } else if (c == u'★' && QStringView(value).mid(i).startsWith(kTemplateSeparator)) {
            out << piece;
            piece.clear();
            // The loop's own ++i steps over the separator's last character.
            i += kTemplateSeparator.size() - 1;
            continue;
        }
        piece += c;
    }
    // Appended even when empty, so the list has at least one entry and at(0) holds for an empty
    // value.
    out << piece;
    return out;
}

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool leading = true; // blanks at the start would be trimmed away on reading
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (leading && c == u' ') {
            out += QStringLiteral("\\s");
            continue;
        }
        if (leading && c == u'\t') {
            out += QStringLiteral("\\t");
            continue;
        }
        leading = false;
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\n");
            // CR LF counts as one break: "a\r\nb" gives a single \n escape, not two.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'★' && QStringView(text).mid(i).startsWith(kTemplateSeparator)) {
            out += QStringLiteral("\\★");
        } else {
            out += c;
        }
    }
    return out;
}

QString trimEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.left(end);
}

} // namespace

TemplateTexts readTemplateValue(const QString &value)
{
    const QStringList parts = pieces(value);
    return {parts.at(0), parts.size() > 1 ? parts.at(1) : QString()};
}

QString writeTemplateValue(const QString &findings, const QString &conclusion)
{
    // Trimming must come first: once escaped, a trailing line break is a visible backslash and n.
    return escape(trimEnd(findings)) + kTemplateSeparator + escape(trimEnd(conclusion));
}

} // namespace report
