#pragma once
// What the organ describers share: table texts, code tests and the running
// result of one describer (its flow flag).
#include "NormalSentences.h"
#include "ReportTypes.h"

namespace report::describing {

// A finding sentence with its flow ending.
struct Finding {
    const char *text;
    FlowEnding ending;
};

// A finding written when its disease code occurs.
struct CodeFinding {
    char code;
    Finding finding;
};

inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Whether disease code `code` is in the slot.
inline bool has(const QString &slot, char code)
{
    return slot.contains(QLatin1Char(code));
}

// Writes findings into a describer's segments. Writing a finding sets the
// flow flag, and it is never taken back, even when a later rule empties or
// replaces the segment.
struct FindingWriter {
    ReportType type;
    bool flow = false;

    void addFinding(QString &segment, const QString &sentence, const FlowEnding &ending)
    {
        segment += sentence + ending.in(type);
        flow = true;
    }
    void addFinding(QString &segment, const Finding &finding)
    {
        addFinding(segment, text(finding.text), finding.ending);
    }
    // A text with two report-type variants that is not a flow statement.
    QString variant(const FlowEnding &texts) const { return texts.in(type); }
    Described done(const QString &described) const { return {described, flow, false}; }
};

} // namespace report::describing
