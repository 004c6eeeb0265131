// uswkstn-report: the report text of a selection, without the window.
//
//   uswkstn-report findings [--bmode] ORGAN...
//   uswkstn-report conclusion ORGAN...
//   uswkstn-report remark ORGAN...
//   uswkstn-report linebreak WIDTH < text
//   ORGAN: N (slot N ticked), N=CODES (ticked, slot text CODES), ~N=CODES (not ticked)
//
// Output is UTF-8 on stdout with CR LF kept and no newline added; a bad
// argument gives a message on stderr and exit status 2.
#include "LineBreak.h"
#include "ReportRequest.h"

#include <QString>
#include <QStringList>

#include <cstdio>

using namespace report;

namespace {

const char kUsage[] =
    "usage: uswkstn-report findings [--bmode] ORGAN...\n"
    "       uswkstn-report conclusion ORGAN...\n"
    "       uswkstn-report remark ORGAN...\n"
    "       uswkstn-report linebreak WIDTH < text\n"
    "ORGAN: N | N=CODES | ~N=CODES   (N = organ slot 1..34)\n";

int fail(const QString &message)
{
    std::fprintf(stderr, "uswkstn-report: %s\n%s", message.toUtf8().constData(), kUsage);
    return 2;
}

void writeOut(const QByteArray &out)
{
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
}

// The text on stdin broken for printing; UTF-8 in and out.
void lineBreak(int width)
{
    QByteArray in;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
        in.append(buffer, static_cast<qsizetype>(n));
    writeOut(printing::breakLines(QString::fromUtf8(in), width).toUtf8());
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto read = readReportRequest(args);
    if (const QString *error = std::get_if<QString>(&read))
        return fail(*error);
    const ReportRequest &request = std::get<ReportRequest>(read);
    if (request.command == ReportRequest::Command::LineBreak)
        lineBreak(request.width);
    else
        writeOut(composeRequested(request).toUtf8());
    return 0;
}
