// What printing costs: composing one report page to PDF (goal: under
// 100 ms), and the window thread's longest stall while ten prints are queued
// on the print worker (goal: under 30 ms). A plain timing program on the
// real composer and print queue; the prints go to PDF files in a temporary
// folder, so no printer is needed.
//
//   print_bench [ROUNDS]    pages composed for the median (20)
#include "BuiltinLogo.h"
#include "PrintQueue.h"
#include "ReportPage.h"

#include "StallTicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

printing::ReportPageValues page()
{
    printing::ReportPageValues v;
    v.title = u"XX医院超声影像报告单"_s;
    v.addressCaption = u"住院号"_s;
    v.name = u"张三"_s;
    v.sex = u"男"_s;
    v.age = u"45"_s;
    v.ageUnit = u"岁"_s;
    v.address = u"20210605"_s;
    v.department = u"内科"_s;
    v.findings = u"肝脏形态大小正常，左叶前后径62mm，右叶最大斜径118mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径11mm，胆总管内径4mm。\r\n"
                 u"胆囊大小形态正常，壁光滑，囊内未见异常回声。\r\nCDFI：上述脏器未探及异常血流信号。"_s;
    v.conclusion = u"1、肝胆未见明显异常声像。"_s;
    v.remarks = u"建议定期复查。"_s;
    v.date = QDate(2021, 6, 5);
    v.referringDoctor = u"李医生"_s;
    v.examiningDoctor = u"王医生"_s;
    v.picture = QImage(1477, 576, QImage::Format_RGB32);
    v.picture.fill(Qt::darkGray);
    v.logo = builtinLogo();
    return v;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTemporaryDir dir;
    const printing::ReportPageValues values = page();

    std::vector<double> composed;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!printing::writeReportPdf(dir.filePath(u"page%1.pdf"_s.arg(i)), values, printing::Paper::A4)) {
            std::fprintf(stderr, "the page was not written\n");
            return 1;
        }
        composed.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("one page composed to PDF: median %.1f ms, first %.1f ms (goal: under 100 ms) %s\n", median(composed),
                composed.front(), median(composed) < 100 ? "met" : "NOT MET");

    // Ten prints queued at once, as ten quick clicks would; the window
    // thread's longest gap between ticks of a 1 ms timer until all are done.
    printing::PrintQueue queue;
    int done = 0;
    QObject::connect(&queue, &printing::PrintQueue::finished, [&](const printing::PrintJob &, const QString &problem) {
        if (!problem.isEmpty())
            std::fprintf(stderr, "print failed: %s\n", qPrintable(problem));
        ++done;
    });
    QElapsedTimer clock;
    clock.start();
    StallTicker ticker;
    QElapsedTimer submitting;
    submitting.start();
    for (int i = 0; i < 10; ++i)
        queue.submit({values, printing::Paper::A4, dir.filePath(u"queued%1.pdf"_s.arg(i))});
    const double submitMs = submitting.nsecsElapsed() / 1e6;
    while (done < 10 && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const double longestMs = ticker.longestMs();
    std::printf("ten prints queued: submitted in %.2f ms, all done after %.0f ms; window thread's longest stall %.1f ms "
                "(goal: under 30 ms) %s\n",
                submitMs, clock.elapsed() * 1.0, longestMs, longestMs < 30 ? "met" : "NOT MET");
    return done == 10 ? 0 : 1;
}
