// The report tool, run as a user runs it: its grammar, its exit codes, and
// that it prints exactly what the composers give the buttons.
#include "ConclusionComposer.h"
#include "FindingsComposer.h"
#include "LineBreak.h"
#include "QuickRemark.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace report;

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Closing the write channel gives the tool an end of input, without which a command that reads
// standard input to its end would wait for more. Output and errors are kept apart so that tests
// can compare the printed bytes exactly.
ToolRun runTool(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(USWKSTN_REPORT), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Without an option the tool writes the colour report, which adds a closing CDFI sentence; --bmode
// gives the same liver text without it.
TEST(ReportTool, LiverAloneInBothReportTypes)
{
    const QString liver = QStringLiteral("肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，"
                                         "肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。");
    ToolRun colour = runTool({QStringLiteral("findings"), QStringLiteral("1")});
    EXPECT_EQ(colour.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(colour.out), liver + u"CDFI：上述脏器未探及异常血流信号。"_s);
    ToolRun bmode = runTool({QStringLiteral("findings"), QStringLiteral("--bmode"), QStringLiteral("1")});
    EXPECT_EQ(QString::fromUtf8(bmode.out), liver);
}

TEST(ReportTool, PrintsWhatTheComposersGive)
{
    // Right kidney with two diseases in tick order, an unticked organ holding
    // codes, the bladder normal, 中晚孕 for the fetal part.
    const QStringList organs{QStringLiteral("5=ga"), QStringLiteral("~6=b"), QStringLiteral("9"),
                             QStringLiteral("22"), QStringLiteral("2=f")};
    // The same choice as `organs`, built by hand: "5=ga" ticks slot 5 and stores its codes, "~6=b"
    // stores codes without a tick, and "9" ticks without codes. Slot 2 comes last on the command
    // line, yet the result must match this selection, which has no such order.
    Selection s;
    s.checkState[5] = 1;
    s.slotTexts[5] = QStringLiteral("ga");
    s.slotTexts[6] = QStringLiteral("b");
    s.checkState[9] = 1;
    s.checkState[22] = 1;
    s.checkState[2] = 1;
    s.slotTexts[2] = QStringLiteral("f");

    ToolRun findings = runTool(QStringList{QStringLiteral("findings")} + organs);
    EXPECT_EQ(findings.exitCode, 0);
    EXPECT_EQ(findings.out, composeFindings(s, ReportType::Colour).toUtf8());
    EXPECT_TRUE(findings.out.contains("\r\n"));
    // Output may end without a line break or with "\r\n", but a lone "\n" added by the tool would
    // fail.
    EXPECT_FALSE(findings.out.endsWith('\n') && !findings.out.endsWith("\r\n"));

    ToolRun conclusion = runTool(QStringList{QStringLiteral("conclusion")} + organs);
    EXPECT_EQ(conclusion.exitCode, 0);
    EXPECT_EQ(conclusion.out, composeConclusion(s).toUtf8());
    EXPECT_FALSE(conclusion.out.isEmpty());

    ToolRun remark = runTool(QStringList{QStringLiteral("remark")} + organs);
    EXPECT_EQ(remark.out, quickRemark(s).toUtf8());
}

TEST(ReportTool, BadArgumentsExitWithTwo)
{
    // Among the cases: organ numbers on either side of the accepted ones (0 and 35), "~3" with no
    // codes to keep, a capital as code, a width with trailing text, and --bmode for a command that
    // does not take it. For "1=z", 25 items use the codes a to y, so z would be the 26th.
    const QList<QStringList> bad{
        {},
        {QStringLiteral("describe"), QStringLiteral("1")},
        {QStringLiteral("findings"), QStringLiteral("0")},
        {QStringLiteral("findings"), QStringLiteral("35")},
        {QStringLiteral("findings"), QStringLiteral("x")},
        {QStringLiteral("findings"), QStringLiteral("~3")},
        {QStringLiteral("findings"), QStringLiteral("1=A")},
        {QStringLiteral("findings"), QStringLiteral("1=z")},  // the liver has 25 items
        {QStringLiteral("findings"), QStringLiteral("33=a")}, // 胸腔积液 has no list
        {QStringLiteral("linebreak")},
        {QStringLiteral("linebreak"), QStringLiteral("0")},
        {QStringLiteral("linebreak"), QStringLiteral("74x")},
        {QStringLiteral("conclusion"), QStringLiteral("--bmode"), QStringLiteral("1")},
    };
    for (const QStringList &args : bad) {
        ToolRun r = runTool(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        // A refused call must leave standard output empty, so that a caller who redirects it never
        // takes an error message for report text.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST(ReportTool, LineBreakPrintsWhatThePrintedReportUses)
{
    const QString text = QStringLiteral("肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，"
                                        "肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。\r\n胆囊大小正常。");
    ToolRun r = runTool({QStringLiteral("linebreak"), QStringLiteral("74")}, text.toUtf8());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, printing::breakLines(text, 74).toUtf8());
    // One break is in the input, so exactly one is added. The first paragraph has 60 full-width
    // characters and 8 letters: counted singly, 68 would fit into 74, but at two columns per
    // full-width character it is 128 and needs a second line.
    EXPECT_EQ(r.out.count("\r\n"), 2);
}

// A command without organs is a valid, empty selection and exits with 0, unlike a call without any
// command, which BadArgumentsExitWithTwo expects to fail.
TEST(ReportTool, NothingTickedPrintsNothing)
{
    ToolRun r = runTool({QStringLiteral("findings")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
