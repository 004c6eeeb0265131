// A 500-entry modality worklist from DCMTK's wlmscpfs on loopback (files made
// with dump2dcm here): the workstation's C-FIND with every answer decoded,
// median of several queries; baseline in the same run: DCMTK's findscu
// asking the same keys and writing nothing.
//
//   worklist_bench [ENTRIES] [QUERIES]
#include "DicomPeers.h"
#include "Worklist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes its own copy, so sorting leaves the caller's measurements in round order. Nine values give
// v[4]; an even count gives the upper of the middle pair, as four give v[2].
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// kNames and kCharsets are read with the same index, so both need the same length and order.
const QString kNames[] = {u"王小东"_s, u"李四"_s, u"张三丰"_s, u"赵敏"_s, u"刘䶮"_s};
const QString kCharsets[] = {u"GB18030"_s, u"GBK"_s, u"ISO_IR 192"_s, u"ISO_IR 192"_s, u"GB18030"_s};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi turns text that is no number into 0, which max raises to 1, so at least one entry and
    // one query are run.
    const int entries = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int queries = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
    const QString day = QDate::currentDate().toString(u"yyyyMMdd"_s);
    QList<WorklistEntry> list;
    for (int i = 0; i < entries; ++i) {
        // Entry 7 gets k = 2: the name 张三丰7, sent in ISO_IR 192. The appended number keeps the
        // names distinct.
        const int k = i % 5;
        // The start time is padded to six digits, so entry 7 gets 080007. Station, modality and
        // day have to match what the queries ask for, or the count check below fails.
        list.append({kCharsets[k], kNames[k] + QString::number(i), i % 2 ? u"F"_s : u"M"_s, u"19800615"_s,
                     u"P%1"_s.arg(i), u"A%1"_s.arg(i), u"1.2.826.0.1.3680043.10.999.%1"_s.arg(i + 1), u"消化内科"_s,
                     u"李医生"_s, u"腹部超声"_s, day, u"%1"_s.arg(80000 + i, 6, 10, QLatin1Char('0')), u"BENCH"_s});
    }
    // Times the making of the files and the start of the server apart from the queries.
    QElapsedTimer setup;
    setup.start();
    PrivateWorklist provider(u"WORKLIST"_s, list);
    if (!provider.problem().isEmpty()) {
        std::fprintf(stderr, "wlmscpfs cannot start: %s\n", qPrintable(provider.problem()));
        return 1;
    }
    std::fprintf(stderr, "%d worklist files written and served in %.1f s\n", entries, setup.elapsed() / 1000.0);
    dicom::NetworkConfig config;
    config.localAe = u"BENCH"_s;
    config.worklist = {provider.aeTitle(), u"127.0.0.1"_s, provider.port()};

    std::vector<double> ours, findscu;
    // With 9 queries the loop runs 10 times, and round 0 is left out of both result lists.
    for (int i = 0; i <= queries; ++i) { // round 0 warms up
        QElapsedTimer clock;
        clock.start();
        const dicom::WorklistResult result = dicom::queryWorklist(config, QDate::currentDate());
        // Read before the result is checked, so the check costs the measurement nothing.
        const double ms = clock.nsecsElapsed() / 1e6;
        // An incomplete answer would pass for a fast one, so a wrong count ends the run.
        if (!result.ok || result.items.size() != entries) {
            std::fprintf(stderr, "query failed: %s (%lld entries)\n", qPrintable(result.message),
                         static_cast<long long>(result.items.size()));
            return 1;
        }
        QProcess tool;
        clock.restart();
        // Keys without a value only ask for that attribute to be returned; modality, station and
        // day carry values and narrow the match.
        tool.start(u"/usr/bin/findscu"_s,
                   {u"-W"_s, u"-aet"_s, u"BENCH"_s, u"-aec"_s, provider.aeTitle(), u"-k"_s, u"PatientName"_s,
                    u"-k"_s, u"PatientID"_s, u"-k"_s, u"PatientBirthDate"_s, u"-k"_s, u"PatientSex"_s, u"-k"_s,
                    u"AccessionNumber"_s, u"-k"_s, u"StudyInstanceUID"_s, u"-k"_s, u"ReferringPhysicianName"_s,
                    u"-k"_s, u"RequestingService"_s, u"-k"_s, u"RequestedProcedureDescription"_s, u"-k"_s,
                    u"SpecificCharacterSet"_s, u"-k"_s, u"(0040,0100)[0].Modality=US"_s, u"-k"_s,
                    u"(0040,0100)[0].ScheduledStationAETitle=BENCH"_s, u"-k"_s,
                    u"(0040,0100)[0].ScheduledProcedureStepStartDate="_s + day, u"127.0.0.1"_s,
                    QString::number(provider.port())});
        // The baseline includes starting the process. A findscu that is missing, fails or takes
        // over 60 seconds only drops out of the baseline.
        const bool ran = tool.waitForFinished(60000) && tool.exitCode() == 0;
        const double baseline = clock.nsecsElapsed() / 1e6;
        if (i == 0)
            continue;
        ours.push_back(ms);
        if (ran)
            findscu.push_back(baseline);
    }
    std::printf("worklist query of %d entries from loopback wlmscpfs, %d queries\n", entries, queries);
    std::printf("  C-FIND with every answer decoded: median %.1f ms, slowest %.1f ms (goal under 500 ms)\n",
                median(ours), *std::max_element(ours.begin(), ours.end()));
    // Without one successful findscu run there is no median to divide by, so the line is left out.
    if (!findscu.empty())
        std::printf("  baseline, findscu (a process of its own, answers not written): median %.1f ms, ratio %.2f\n",
                    median(findscu), median(ours) / median(findscu));
    return 0;
}
