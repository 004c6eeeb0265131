// The personal template value on arbitrary text: any value reads, and what
// is written reads back as the texts given (less their trailing blanks) on
// one line, separators typed into the texts included.
#include "FuzzCheck.h"
#include "TemplateValue.h"

#include <cstdint>

using report::readTemplateValue;
using report::writeTemplateValue;

namespace {

QString trimEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.left(end);
}

// Line ends as the report boxes hold them after a round trip.
QString crLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    readTemplateValue(text);

    // Findings and conclusion split at the first NUL.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QString findings = nul < 0 ? text : text.left(nul);
    const QString conclusion = nul < 0 ? QString() : text.mid(nul + 1);
    const QString value = writeTemplateValue(findings, conclusion);
    FUZZ_CHECK(!value.contains(u'\r') && !value.contains(u'\n'));
    const report::TemplateTexts back = readTemplateValue(value);
    FUZZ_CHECK(back.findings == crLf(trimEnd(findings)));
    FUZZ_CHECK(back.conclusion == crLf(trimEnd(conclusion)));
    return 0;
}
