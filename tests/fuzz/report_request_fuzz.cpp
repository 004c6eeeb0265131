// The report tool's argument grammar on arbitrary arguments, and every
// selection it accepts composed in full: no argument list crashes the tool.
#include "FuzzCheck.h"
#include "ReportRequest.h"

#include <QStringList>

#include <cstdint>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One argument per line.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList args = text.split(u'\n');
    const auto read = report::readReportRequest(args);
    if (const QString *error = std::get_if<QString>(&read)) {
        FUZZ_CHECK(!error->isEmpty());
        return 0;
    }
    const report::ReportRequest &request = std::get<report::ReportRequest>(read);
    if (request.command == report::ReportRequest::Command::LineBreak) {
        FUZZ_CHECK(request.width > 0);
        return 0;
    }
    report::composeRequested(request);
    return 0;
}
