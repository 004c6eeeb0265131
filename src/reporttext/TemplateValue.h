#pragma once
// One personal template as "个人模板.txt" holds it: the value of a
// "disease=value" line, the findings text and the conclusion text joined by
// "★◎◆". Every template must stay one line of the file and read back as it
// was written, so the texts are escaped with the backslash: a line break is
// written "\n", a backslash "\\", a "★" that would start the separator "\★",
// and the blanks a value starts with (which the INI module trims) "\s"
// (space) and "\t" (tab). Any other backslash is read as it stands, as older
// files have it.
#include <QString>

namespace report {

struct TemplateTexts {
    QString findings;
    QString conclusion;

    bool operator==(const TemplateTexts &) const = default;
};

inline const QString kTemplateSeparator = QStringLiteral("★◎◆");

// Without the separator the whole value is the findings; with it, the first
// two pieces are findings and conclusion and any further pieces are ignored.
// Escaped line breaks come back as CR LF.
TemplateTexts readTemplateValue(const QString &value);

// Findings and conclusion with trailing blanks (anything up to the space,
// line breaks included) removed, escaped, joined by the separator.
QString writeTemplateValue(const QString &findings, const QString &conclusion);

} // namespace report
