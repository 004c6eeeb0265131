/*
 * Checks the conversion between a findings and conclusion pair and the single line that stores it.
 * Line breaks, leading blanks, backslashes and typed separators are escaped with a backslash on
 * writing and restored on reading. Values without escapes or without a separator must read too.
 */
#include "TemplateValue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using report::readTemplateValue;
using report::TemplateTexts;
using report::writeTemplateValue;

TEST(TemplateValue, ReadsFindingsAndConclusion)
{
    const struct {
        QString value;
        TemplateTexts expected;
    } cases[] = {
        {u"★◎◆"_s, {}},                                   // 胆囊 "正常" of the default file
        {u"只有描述，没有分隔"_s, {u"只有描述，没有分隔"_s, {}}},
        {u"A★◎◆B★◎◆C"_s, {u"A"_s, u"B"_s}},
        {u"描述★◎◆"_s, {u"描述"_s, {}}},
        {u"第一行\\n第二行★◎◆结论"_s, {u"第一行\r\n第二行"_s, u"结论"_s}},
        {u"C:\\\\图\\b★◎◆"_s, {u"C:\\图\\b"_s, {}}}, // "\b" is no escape
        {u"\\s\\t缩进\\★◎◆不是分隔★◎◆结论"_s, {u" \t缩进★◎◆不是分隔"_s, u"结论"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readTemplateValue(c.value), c.expected) << c.value.toStdString();
}

TEST(TemplateValue, WritesOneLineThatReadsBack)
{
    const QString findings = u"第一行 \r\n第二行\\n字面\n第三行  \r\n"_s;
    const QString conclusion = u"结论\\ \t"_s;
    const QString value = writeTemplateValue(findings, conclusion);
    // A lone "\n" is escaped like "\r\n" and therefore reads back as "\r\n". Trailing blanks and
    // the final break are dropped, while the blank before an inner break stays.
    EXPECT_EQ(value, u"第一行 \\n第二行\\\\n字面\\n第三行★◎◆结论\\\\"_s);
    EXPECT_EQ(readTemplateValue(value), (TemplateTexts{u"第一行 \r\n第二行\\n字面\r\n第三行"_s, u"结论\\"_s}));
}

// Leading blanks (which the file's reader trims) and a typed separator come
// back as they were.
TEST(TemplateValue, LeadingBlanksAndTypedSeparatorsReadBack)
{
    const TemplateTexts texts{u"  \t描述★◎◆还是描述\\"_s, u" ★★◎◆结论"_s};
    const QString value = writeTemplateValue(texts.findings, texts.conclusion);
    // In "★★◎◆" the backslash goes before the second star, where the separator really starts.
    EXPECT_EQ(value, u"\\s\\s\\t描述\\★◎◆还是描述\\\\★◎◆\\s★\\★◎◆结论"_s);
    EXPECT_EQ(readTemplateValue(value), texts);
}
