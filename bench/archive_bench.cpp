// Archiving one examination (report picture + report page as PDF) to a
// loopback Orthanc started here, as the workstation does it: the sender on
// the window thread takes the package, a thread of its own composes and
// sends; timed from the kick to the acknowledged result on the window
// thread, with the window thread's longest stall meanwhile. Baselines in
// the same run: composing the PDF page alone, and sending the two
// composed objects with DCMTK's own storescu.
//
//   archive_bench [SENDS]
#include "ArchiveJob.h"
#include "ArchiveSender.h"
#include "ArchiveSteps.h"
#include "DicomPeers.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "Settings.h"
#include "StallTicker.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sorts its own copy, so the caller's list keeps its order. An even count takes the upper of the
// two middle values: with 4 values it returns index 2, the third smallest. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Only the name depends on `i`, and the time is the current one; texts and picture are the same in
// every round, so the rounds carry equal work and their times can be compared.
Examination examination(int i)
{
    QImage image(472, 184, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Bars 6 pixels wide at steps of 8 leave gaps of 2. At x = 24 the top is 168 % 150 = 18; the
    // lowest possible top, 149, plus 30 still lies inside the height of 184.
    for (int x = 0; x < 472; x += 8)
        painter.fillRect(x, (x * 7) % 150, 6, 30, QColor((x * 3) % 255, 128, 200));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 75);
    Examination e;
    e.time = QDateTime::currentDateTime();
    e.name = u"张三"_s + QString::number(i);
    e.sex = u"男"_s;
    e.age = u"45"_s;
    e.ageUnitCaption = u"岁"_s;
    e.addressCaption = u"门诊号"_s;
    e.address = u"20261214"_s;
    e.findings = u"肝脏形态大小正常，被膜光滑，实质回声均匀，肝内管状结构清晰。胆囊大小正常，壁光滑，腔内未见异常回声。"_s;
    e.conclusion = u"肝、胆未见明显异常。"_s;
    e.referringDoctor = u"李医生"_s;
    e.examiningDoctor = u"王医生"_s;
    e.department = u"内科"_s;
    e.picture = jpeg;
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the application object, which picks its platform plugin while being
    // constructed. A platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and max raises that to 1, so every list that must
    // be filled holds at least one time when the results are printed.
    const int sends = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    PrivateOrthanc orthanc;
    if (!orthanc.problem().isEmpty()) {
        std::fprintf(stderr, "Orthanc cannot start: %s\n", qPrintable(orthanc.problem()));
        return 1;
    }
    QTemporaryDir dir;
    settings::Settings settings(dir.filePath(u"set.dll"_s));
    settings.load();
    // The callback registered below and the direct baseline both read their network configuration
    // from these settings; storescu is given the same titles, host and port by hand.
    settings.store(settings::Key::DicomLocalAe, u"BENCH"_s);
    settings.store(settings::Key::ArchiveAe, orthanc.aeTitle());
    settings.store(settings::Key::ArchiveHost, u"127.0.0.1"_s);
    settings.store(settings::Key::ArchivePort, QString::number(orthanc.dicomPort()));
    const QString dbPath = dir.filePath(u"exams.edb"_s);
    RecordFile db;
    if (!RecordSchema::createDatabase(dbPath) || !db.open(dbPath, RecordSchema::MainAlias))
        return 1;
    // The first callback holds `settings` by reference and reads the configuration anew at each
    // call, so `settings` has to outlive its use.
    const auto steps = dicom::registerArchiveSteps(
        {[&] { return dicom::readNetworkConfig(settings); }, [] { return dicom::StudyIdentifiers(); }});
    dicom::ArchiveSender sender(db, settings, [] { return true; });

    std::vector<double> total, stalls, pdfOnly;
    for (int i = 0; i <= sends; ++i) { // round 0 warms up fonts and the connection code
        // Saved before the clock starts: storing the record is not part of the measured time.
        if (!saveExamination(db, examination(i)).ok)
            return 1;
        QEventLoop loop;
        bool ok = false;
        QString reason;
        // Connected before the kick so that the result cannot be missed. With `loop` as context
        // the connection ends with the round; otherwise a later result would reach references to
        // variables that are gone.
        QObject::connect(&sender, &dicom::ArchiveSender::sent, &loop, [&](qint64, bool good, const QString &why) {
            ok = good;
            reason = why;
            loop.quit();
        });
        // Starts before the kick, so whatever kick() does on this thread counts towards the stall;
        // the ticks themselves need loop.exec() to be running.
        StallTicker ticker;
        QElapsedTimer clock;
        clock.start();
        sender.kick();
        loop.exec();
        const double ms = clock.nsecsElapsed() / 1e6;
        const double stall = ticker.longestMs();
        if (!ok) {
            std::fprintf(stderr, "send %d failed: %s\n", i, qPrintable(reason));
            return 1;
        }
        // With 21 sends the loop runs 22 times and each list ends with 21 values.
        if (i == 0)
            continue;
        total.push_back(ms);
        stalls.push_back(stall);
    }
    // Baseline: the report page alone, composed to PDF bytes the same way.
    db.last();
    QString error;
    // Read once, outside the timed loops, from the record db.last() moved to; both baselines on
    // this thread reuse it.
    const auto package = dicom::readArchivePackage(db, db.read(RecordSchema::ItemNumber).toLongLong(), settings, &error);
    if (!package)
        return 1;
    for (int i = 0; i < sends; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray pdf = dicom::reportPdfBytes(*package, &error);
        pdfOnly.push_back(clock.nsecsElapsed() / 1e6);
        if (pdf.isEmpty())
            return 1;
    }
    // Baselines: the same package composed and sent on this thread, and the
    // two objects as stored by Orthanc sent again by DCMTK's storescu.
    std::vector<double> direct, storescu;
    const dicom::NetworkConfig config = dicom::readNetworkConfig(settings);
    QStringList files;
    // Stops at two files, o0.dcm and o1.dcm. Each QFile closes at the end of its turn, so its
    // contents are written out before storescu reads them.
    for (const QJsonValue &v : orthanc.getJson(u"/instances"_s).array()) {
        const QString path = dir.filePath(u"o%1.dcm"_s.arg(files.size()));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(orthanc.get(u"/instances/%1/file"_s.arg(v.toString())));
        files.append(path);
        if (files.size() == 2)
            break;
    }
    // Both ways of sending take turns in one loop, so a change in the machine's load meets both
    // alike.
    for (int i = 0; i < sends; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!dicom::sendArchivePackage(config, *package).ok)
            return 1;
        direct.push_back(clock.nsecsElapsed() / 1e6);
        QProcess tool;
        // Restarted before the tool is launched: its time includes starting the process.
        clock.restart();
        tool.start(u"/usr/bin/storescu"_s, QStringList{u"-aet"_s, u"BENCH"_s, u"-aec"_s, orthanc.aeTitle(),
                                                        u"127.0.0.1"_s, QString::number(orthanc.dicomPort())}
                                               + files);
        // A run that cannot start, takes over 60 s or exits with an error leaves no time and does
        // not end the benchmark.
        if (tool.waitForFinished(60000) && tool.exitCode() == 0)
            storescu.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("archive one examination (picture + PDF) to loopback Orthanc, %d sends\n", sends);
    std::printf("  kick to acknowledged: median %.1f ms, slowest %.1f ms (goal under 300 ms)\n", median(total),
                *std::max_element(total.begin(), total.end()));
    // Each value is the longest stall of one send, so the median is that of the per-send maxima.
    std::printf("  window thread's longest stall during a send: median %.1f ms, worst %.1f ms\n", median(stalls),
                *std::max_element(stalls.begin(), stalls.end()));
    std::printf("  baseline, composing the PDF page alone: median %.1f ms\n", median(pdfOnly));
    std::printf("  baseline, composing and sending on the calling thread: median %.1f ms\n", median(direct));
    // Without one successful storescu run the line is left out, as median() would show 0 ms.
    if (!storescu.empty())
        std::printf("  baseline, storescu sending the two stored objects (a process of its own): median %.1f ms\n",
                    median(storescu));
    return 0;
}
