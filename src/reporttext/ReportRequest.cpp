/*
 * Turns command-line words into a ReportRequest and dispatches that request to the matching
 * composer. readReportRequest takes the command first, then an optional report type, then feeds
 * the remaining words one by one to addOrgan, which fills the selection; the first bad word ends
 * the reading with its message. Slots that exclude each other in SelectionModel may be ticked
 * together here.
 */
#include "ReportRequest.h"

#include "ConclusionComposer.h"
#include "DiseaseCodes.h"
#include "DiseaseLists.h"
#include "FindingsComposer.h"
#include "QuickRemark.h"

#include <optional>

namespace report {

namespace {

// Every character of `codes` must be the code of an item of the organ's
// disease list.
bool validCodes(int slot, const QString &codes)
{
    for (const QChar c : codes) {
        const int k = diseaseCodeNumber(QString(c));
        // The upper bound depends on the organ: with a list of 5 items, code number 6 is rejected.
        // Empty codes pass for every slot.
        if (k == 0 || k > diseaseItems(slot).size())
            return false;
    }
    return true;
}

std::optional<QString> addOrgan(Selection &selection, const QString &arg)
{
    QString text = arg;
    const bool ticked = !text.startsWith(QLatin1Char('~'));
    if (!ticked)
        text.remove(0, 1);
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const QString number = eq < 0 ? text : text.left(eq);
    const QString codes = eq < 0 ? QString() : text.mid(eq + 1);
    bool ok = false;
    const int slot = number.toInt(&ok);
    // Comparing with the reprinted number admits one spelling per slot: "07" and "+7" both parse
    // as 7 but are refused.
    if (!ok || number != QString::number(slot) || slot < 1 || slot > kOrganCount)
        return QStringLiteral("bad organ slot in \"%1\" (1..34)").arg(arg);
    if (!ticked && eq < 0)
        return QStringLiteral("\"%1\": an unticked organ needs its codes (~N=CODES)").arg(arg);
    if (!validCodes(slot, codes))
        return QStringLiteral("\"%1\": not a disease code of organ %2").arg(arg).arg(slot);
    // Written only after all checks, so a refused word leaves the selection untouched. A repeated
    // slot replaces the earlier mark and codes: "7=ab 7" ends with slot 7 ticked and no codes.
    selection.checkState[slot] = ticked ? 1 : 0;
    selection.slotTexts[slot] = codes;
    return std::nullopt;
}

} // namespace

std::variant<ReportRequest, QString> readReportRequest(QStringList args)
{
    if (args.isEmpty())
        return QStringLiteral("no command");
    ReportRequest request;
    const QString command = args.takeFirst();
    if (command == QLatin1String("linebreak")) {
        bool ok = false;
        request.command = ReportRequest::Command::LineBreak;
        request.width = args.size() == 1 ? args.first().toInt(&ok) : 0;
        // ok stays false unless there is exactly one argument, so this test also catches a missing
        // or surplus width.
        if (!ok || request.width < 1)
            return QStringLiteral("linebreak needs one WIDTH, a whole number of bytes above 0");
        return request;
    }
    if (command == QLatin1String("findings"))
        request.command = ReportRequest::Command::Findings;
    else if (command == QLatin1String("conclusion"))
        request.command = ReportRequest::Command::Conclusion;
    else if (command == QLatin1String("remark"))
        request.command = ReportRequest::Command::Remark;
    else
        return QStringLiteral("unknown command \"%1\"").arg(command);

    // The option counts only directly after "findings"; anywhere else it reaches addOrgan and
    // fails as a bad slot.
    if (request.command == ReportRequest::Command::Findings && !args.isEmpty()
        && args.first() == QLatin1String("--bmode")) {
        request.type = ReportType::BMode;
        args.removeFirst();
    }
    for (const QString &arg : args) {
        if (const auto error = addOrgan(request.selection, arg))
            return *error;
    }
    return request;
}

QString composeRequested(const ReportRequest &request)
{
    switch (request.command) {
    case ReportRequest::Command::Findings:
        return composeFindings(request.selection, request.type);
    case ReportRequest::Command::Conclusion:
        return composeConclusion(request.selection);
    case ReportRequest::Command::Remark:
        return quickRemark(request.selection);
    case ReportRequest::Command::LineBreak:
        break;
    }
    // Reached for LineBreak, which yields an empty string.
    return QString();
}

} // namespace report
