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
#include "ConclusionComposer.h"
#include "DiseaseCodes.h"
#include "DiseaseLists.h"
#include "FindingsComposer.h"
#include "LineBreak.h"
#include "QuickRemark.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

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

// Every character of `codes` must be the code of an item of the organ's
// disease list.
bool validCodes(int slot, const QString &codes)
{
    for (const QChar c : codes) {
        const int k = diseaseCodeNumber(QString(c));
        if (k == 0 || k > diseaseItems(slot).size())
            return false;
    }
    return true;
}

void writeOut(const QByteArray &out)
{
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
}

// The text on stdin broken for printing; UTF-8 in and out.
int lineBreak(const QStringList &args)
{
    bool ok = false;
    const int width = args.size() == 1 ? args.first().toInt(&ok) : 0;
    if (!ok || width < 1)
        return fail(QStringLiteral("linebreak needs one WIDTH, a whole number of bytes above 0"));
    QByteArray in;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
        in.append(buffer, static_cast<qsizetype>(n));
    writeOut(printing::breakLines(QString::fromUtf8(in), width).toUtf8());
    return 0;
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
    if (!ok || number != QString::number(slot) || slot < 1 || slot > kOrganCount)
        return QStringLiteral("bad organ slot in \"%1\" (1..34)").arg(arg);
    if (!ticked && eq < 0)
        return QStringLiteral("\"%1\": an unticked organ needs its codes (~N=CODES)").arg(arg);
    if (!validCodes(slot, codes))
        return QStringLiteral("\"%1\": not a disease code of organ %2").arg(arg).arg(slot);
    selection.checkState[slot] = ticked ? 1 : 0;
    selection.slotTexts[slot] = codes;
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return fail(QStringLiteral("no command"));

    const QString command = args.takeFirst();
    if (command == QLatin1String("linebreak"))
        return lineBreak(args);
    if (command != QLatin1String("findings") && command != QLatin1String("conclusion")
        && command != QLatin1String("remark"))
        return fail(QStringLiteral("unknown command \"%1\"").arg(command));

    ReportType type = ReportType::Colour;
    if (command == QLatin1String("findings") && !args.isEmpty() && args.first() == QLatin1String("--bmode")) {
        type = ReportType::BMode;
        args.removeFirst();
    }

    Selection selection;
    for (const QString &arg : args) {
        if (const auto error = addOrgan(selection, arg))
            return fail(*error);
    }

    QString text;
    if (command == QLatin1String("findings"))
        text = composeFindings(selection, type);
    else if (command == QLatin1String("conclusion"))
        text = composeConclusion(selection);
    else
        text = quickRemark(selection);

    writeOut(text.toUtf8());
    return 0;
}
