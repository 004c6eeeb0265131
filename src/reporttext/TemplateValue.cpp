#include "TemplateValue.h"

namespace report {

namespace {

QString unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == u'\\' && next == u'n') {
            out += QStringLiteral("\r\n");
            ++i;
        } else if (c == u'\\' && next == u'\\') {
            out += u'\\';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\n");
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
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
    const qsizetype first = value.indexOf(kTemplateSeparator);
    if (first < 0)
        return {unescape(value), QString()};
    const qsizetype rest = first + kTemplateSeparator.size();
    const qsizetype second = value.indexOf(kTemplateSeparator, rest);
    const QString conclusion = second < 0 ? value.mid(rest) : value.mid(rest, second - rest);
    return {unescape(value.left(first)), unescape(conclusion)};
}

QString writeTemplateValue(const QString &findings, const QString &conclusion)
{
    return escape(trimEnd(findings)) + kTemplateSeparator + escape(trimEnd(conclusion));
}

} // namespace report
