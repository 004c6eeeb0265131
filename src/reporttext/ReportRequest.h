#pragma once
// The command line of uswkstn-report read into a selection: which text to
// compose and the organs with their disease codes. Kept beside the composers
// so that the tool and its tests share one reading of the grammar.
//
//   findings [--bmode] ORGAN... | conclusion ORGAN... | remark ORGAN... | linebreak WIDTH
//   ORGAN: N (slot N ticked), N=CODES (ticked, slot text CODES), ~N=CODES (not ticked)
#include "ReportTypes.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace report {

struct ReportRequest {
    enum class Command { Findings, Conclusion, Remark, LineBreak };
    Command command = Command::Findings;
    ReportType type = ReportType::Colour; // findings only
    Selection selection;                  // not for LineBreak
    int width = 0;                        // LineBreak only: bytes per line, above 0
};

// The request, or why the arguments do not fit the grammar (one line, English).
std::variant<ReportRequest, QString> readReportRequest(QStringList args);

// The text the request asks for; LineBreak is not composed here.
QString composeRequested(const ReportRequest &request);

} // namespace report
