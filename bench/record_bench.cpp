// Record engine speed on an examination-sized database: appending N records
// (25 fields, realistic Chinese texts, a 60 KB picture each) in one
// transaction, walking them with first/next reading the text fields, walking
// them with goTo like the search does, a find for the last item, and the same
// walk as a bare SQLite scan for comparison.
//
// N: "--records=N" or the environment variable RECORD_BENCH_N (default
// 100000). The database lives in a temporary folder that is removed at the end.
#include "RecordFile.h"
#include "RecordSchema.h"

#include <QStorageInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;
namespace rs = RecordSchema;

// Sizes both the picture in each appended record and the disk space estimate in main, so changing
// it keeps the two in step.
constexpr qint64 kPictureBytes = 60 * 1024;

// main sets this before any benchmark runs. BM_Append writes this many records, and the engine
// scan and the find check their results against it.
int g_records = 100000;
QString g_path;
// Keyed by the label passed to note(). main looks some labels up again for the ratios, so a label
// changed in a benchmark must be changed there too.
std::map<std::string, double> g_best; // seconds per run

// Keeps the shortest time seen for a label, since the library may call a benchmark several times
// and each call may loop. Times of 5.2, 4.8 and 5.0 s leave 4.8.
void note(const std::string &name, Clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // emplace leaves an existing entry as it is and reports inserted as false; only then is the
    // minimum taken.
    auto [it, inserted] = g_best.emplace(name, seconds);
    if (!inserted)
        it->second = std::min(it->second, seconds);
}

// The engine scan and the bare scan both take their columns from this list, which is what makes
// their times comparable.
const QStringList kTextFields = {rs::ItemName, rs::PatientName, rs::Age, rs::Address, rs::Department,
                                 rs::Findings, rs::Conclusion, rs::Remarks, rs::ReferringDoctor, rs::ExaminingDoctor};

// Wraps round the list: i = 9 in a list of 4 gives entry 1. The list must not be empty and i must
// not be negative.
QString pick(const QStringList &list, int i) { return list[i % list.size()]; }

// Findings of a few organs, about 400 characters, varied per record.
QString findings(int i)
{
    // Static, so the texts are built once and not for each record inside the timed append.
    static const QStringList organs = {
        u"肝脏：大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰，门静脉主干内径约11mm。CDFI：肝内血流信号未见明显异常。\r\n"_s,
        u"胆囊：大小约65mmX25mm，壁毛糙，厚约3mm，囊腔内可见数个强回声光团，较大者约8mm，后伴声影，随体位改变而移动。\r\n"_s,
        u"胰腺：形态大小正常，轮廓清晰，实质回声均匀，主胰管未见扩张。\r\n"_s,
        u"脾脏：厚约35mm，长约100mm，实质回声均匀，脾门静脉未见增宽。\r\n"_s,
        u"双肾：大小形态正常，包膜光滑，实质回声均匀，集合系统未见分离，未见明显占位性病变。\r\n"_s,
        u"甲状腺：左叶大小约45mmX15mmX14mm，右叶大小约46mmX16mmX15mm，峡部厚约3mm，腺体回声欠均匀，右叶内可见一个低回声结节，大小约6mmX5mm，边界清，形态规则。\r\n"_s,
    };
    // Four of the six texts are joined. A step of 5 modulo 6 walks backwards, so no text repeats
    // within one record: i = 0 takes 0, 5, 4, 3 and i = 1 takes 1, 0, 5, 4. The result repeats
    // every six records.
    QString text;
    for (int k = 0; k < 4; ++k)
        text += organs[(i + k * 5) % organs.size()];
    return text;
}

QByteArray picture(int i)
{
    // Because 131 is odd, each run of 256 bytes holds every byte value once: with i = 0 the bytes
    // begin 0, 131, 6.
    QByteArray bytes(kPictureBytes, '\0');
    for (qint64 k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<char>((k * 131 + i) & 0xff);
    // The two bytes at each end are fixed after the fill, which would otherwise overwrite them.
    // Byte 2 stays free for appendRecords to vary.
    bytes[0] = '\xff';
    bytes[1] = '\xd8';
    bytes[bytes.size() - 2] = '\xff';
    bytes[bytes.size() - 1] = '\xd9';
    return bytes;
}

// Writes all n records in one transaction. A failed write rolls everything back and returns false,
// so the caller gets either the whole set or an error.
bool appendRecords(RecordFile &db, int n)
{
    static const QStringList names = {u"张伟"_s, u"王秀英"_s, u"李娜"_s, u"刘德明"_s,
                                      u"陈静"_s, u"欧阳志远"_s, u"赵丽华"_s, u"黄建国"_s};
    static const QStringList addresses = {u"北京市海淀区中关村南大街27号院"_s, u"住院部内三科12床"_s,
                                          u"上海市浦东新区张江路88弄3号"_s, u"广州市天河区体育西路101号"_s};
    static const QStringList departments = {u"消化内科"_s, u"普外科"_s, u"妇产科"_s,
                                            u"内分泌科"_s, u"泌尿外科"_s};
    static const QStringList doctors = {u"周医生"_s, u"吴建华"_s, u"郑海燕"_s};
    static const QStringList conclusions = {u"胆囊结石\r\n慢性胆囊炎"_s, u"肝、胆、胰、脾、双肾未见明显异常"_s,
                                            u"甲状腺右叶实性结节（TI-RADS 3类）\r\n建议定期复查"_s};
    // Built once before the loop, so the timed append does not pay for generating 60 KB per
    // record.
    QByteArray pictureBytes = picture(0);
    if (!db.begin())
        return false;
    const QDateTime start(QDate(2021, 1, 1), QTime(8, 0));
    for (int i = 0; i < n; ++i) {
        // Records lie ten minutes apart, 144 to a day. The product is taken in 64 bits, since i *
        // 600 would overflow an int from i = 3579140 on.
        const QDateTime when = start.addSecs(qint64(i) * 600);
        const QString name = pick(names, i);
        const bool male = i % 2 == 0;
        // Makes neighbouring pictures differ at the cost of one byte; records 256 apart carry the
        // same picture.
        pictureBytes[2] = static_cast<char>(i & 0xff);
        // The chain stops at the first call that fails, and addBlank comes first because the
        // writes fill the record it adds. Item numbers start at 1 but item indexes at 0, which
        // BM_FindLastItem relies on. Fifty consecutive records share a parent index: 0 to 49 give
        // 0, 50 gives 1.
        const bool ok = db.addBlank() && db.write(rs::ItemNumber, i + 1) && db.write(rs::ItemIndex, i) &&
                        db.write(rs::ParentIndex, i / 50) && db.write(rs::ImageIndex, male ? 0 : 2) &&
                        db.write(rs::SelectedImageIndex, male ? 1 : 3) && db.write(rs::Expanded, false) &&
                        db.write(rs::ItemName, u"%1—%2"_s.arg(when.date().day()).arg(name)) &&
                        db.write(rs::PatientName, name) && db.write(rs::Sex, male ? 1 : 2) && db.write(rs::AgeUnit, 0) &&
                        db.write(rs::Age, QString::number(20 + i % 60)) && db.write(rs::AddressKind, i % 5) &&
                        db.write(rs::Address, pick(addresses, i)) && db.write(rs::Department, pick(departments, i)) &&
                        db.write(rs::Findings, findings(i)) && db.write(rs::Conclusion, pick(conclusions, i)) &&
                        db.write(rs::Remarks, u"请结合临床。"_s) &&
                        db.write(rs::ReferringDoctor, pick(doctors, i + 1)) && db.write(rs::ExaminingDoctor, pick(doctors, i)) &&
                        db.write(rs::ExaminationTime, when) && db.write(rs::Picture, pictureBytes);
        // The error text is read before the rollback, which is a further call on the same object.
        if (!ok) {
            std::fprintf(stderr, "append failed at %d: %s\n", i, qPrintable(db.lastError()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// Creates the file that the other benchmarks open, so it has to run before them. It is registered
// for a single iteration because each pass creates the database at the same path.
void BM_Append(benchmark::State &state)
{
    for (auto _ : state) {
        RecordFile db;
        if (!RecordSchema::createDatabase(g_path) || !db.open(g_path, rs::MainAlias, true)) {
            state.SkipWithError("cannot create the database");
            return;
        }
        // Started after creating and opening the database, so the noted time covers the records
        // and their commit. The library's own figure includes the setup.
        const auto start = Clock::now();
        if (!appendRecords(db, g_records)) {
            state.SkipWithError("append failed");
            return;
        }
        note("append", start);
    }
    // g_records is counted once for the whole run, which fits the single iteration.
    state.counters["records/s"] = benchmark::Counter(g_records, benchmark::Counter::kIsRate);
}

void BM_EngineScan(benchmark::State &state)
{
    RecordFile db;
    if (!db.open(g_path, rs::MainAlias, true)) {
        state.SkipWithError("cannot open");
        return;
    }
    // Summing the text lengths and handing the sum to DoNotOptimize keeps the reads from being
    // optimised away.
    qint64 total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        int seen = 0;
        for (bool more = db.first(); more; more = db.next()) {
            for (const QString &field : kTextFields)
                total += db.read(field).toString().size();
            ++seen;
        }
        note("engine scan", start);
        // A walk that ends early would look fast, so a wrong count marks the run as an error.
        if (seen != g_records)
            state.SkipWithError("scan missed records");
    }
    benchmark::DoNotOptimize(total);
}

// The search's way: goTo(i) for every record, fields 11 to 24 by position.
void BM_EngineGoToScan(benchmark::State &state)
{
    RecordFile db;
    if (!db.open(g_path, rs::MainAlias, true)) {
        state.SkipWithError("cannot open");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        // Record numbers run from 1 to count inclusive. The count is fetched inside the timed
        // part, once per walk.
        const int count = db.recordCount();
        for (int i = 1; i <= count; ++i) {
            db.goTo(i);
            for (int field = 11; field <= 24; ++field) {
                QVariant value = db.read(field);
                benchmark::DoNotOptimize(value);
            }
        }
        note("engine goTo scan (fields 11-24)", start);
    }
}

// Opening and preparing stay outside the timed loop, so the runs measure stepping and fetching
// alone. With decode set, a QString is also built from each value, which adds the cost of copying
// the text.
void bareScan(benchmark::State &state, bool decode)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(g_path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open");
        // SQLite usually hands out a connection even when opening fails, and it must be closed
        // too; closing a null one does nothing.
        sqlite3_close(raw);
        return;
    }
    QStringList quotedNames;
    for (const QString &f : kTextFields)
        quotedNames.append(QLatin1Char('"') + f + QLatin1Char('"'));
    const QByteArray sql = QStringLiteral("SELECT %1 FROM _records ORDER BY _rid").arg(quotedNames.join(QStringLiteral(", "))).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(raw, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot prepare");
        sqlite3_close(raw);
        return;
    }
    const int columns = static_cast<int>(kTextFields.size());
    qint64 total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The file's own text encoding (UTF-16), as a bare reader would take it.
            for (int c = 0; c < columns; ++c) {
                // The text is fetched before its length: the first call converts to UTF-16 if
                // needed, and the second then gives the size of that form.
                const auto *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, c));
                const int bytes = sqlite3_column_bytes16(stmt, c);
                // A UTF-16 unit takes two bytes, so 24 bytes make a QString of 12. The two modes
                // sum different units, which does not matter because the total is just a sink.
                total += decode ? QString(text, bytes / 2).size() : bytes;
            }
        }
        // Rewinds the statement so that the next iteration starts again at the first row.
        sqlite3_reset(stmt);
        note(decode ? "bare scan + QString" : "bare scan", start);
    }
    benchmark::DoNotOptimize(total);
    // Statements go before the connection, since sqlite3_close refuses to close while one is still
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
}

void BM_BareScan(benchmark::State &state) { bareScan(state, false); }
void BM_BareScanDecoded(benchmark::State &state) { bareScan(state, true); }

void BM_FindLastItem(benchmark::State &state)
{
    RecordFile db;
    if (!db.open(g_path, rs::MainAlias, true)) {
        state.SkipWithError("cannot open");
        return;
    }
    // Indexes count from 0 and record numbers from 1: with 100000 records, item index 99999 is
    // expected at record 100000.
    const Condition last = Condition::eq(rs::ItemIndex, g_records - 1);
    for (auto _ : state) {
        const auto start = Clock::now();
        // The previous iteration ended on the last record; going back to the first gives each
        // search the same starting position.
        db.first();
        if (!db.find(last) || db.recordNumber() != g_records)
            state.SkipWithError("find missed the last item");
        note("find last item", start);
    }
}

// The argument wins over the environment variable, and that over the default. Text that is not a
// number becomes 0, which main rejects.
int recordsFromArguments(int &argc, char **argv)
{
    int n = 100000;
    if (const char *env = std::getenv("RECORD_BENCH_N"))
        n = std::atoi(env);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--records=", 10) == 0) {
            n = std::atoi(argv[i] + 10);
            // Closes the gap and shortens argc through the reference, so the benchmark library
            // does not meet an option it does not know. From "prog --records=500 --x", "prog --x"
            // remains.
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            break;
        }
    }
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    g_records = recordsFromArguments(argc, argv);
    if (g_records < 1) {
        std::fprintf(stderr, "record_bench: the number of records must be at least 1\n");
        return 2;
    }
    // Must outlive all benchmarks, as its destructor removes the folder with the database in it.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "record_bench: cannot create a temporary folder\n");
        return 1;
    }
    // Pictures dominate; allow for the texts and some slack.
    const qint64 needed = qint64(g_records) * (kPictureBytes + 8 * 1024) + (64 << 20);
    const qint64 available = QStorageInfo(dir.path()).bytesAvailable();
    // For 100000 records the need is 100000 * 69632 + 67108864 = 7030308864 bytes, shown as 7.0
    // GB.
    std::printf("records: %d, database in %s, about %.1f GB needed, %.1f GB free\n", g_records, qPrintable(dir.path()),
                needed / 1e9, available / 1e9);
    if (available < needed) {
        std::fprintf(stderr, "record_bench: not enough free disk space\n");
        return 1;
    }
    g_path = dir.filePath(QStringLiteral("bench.edb"));

    // Benchmarks normally run in the order registered, so append stays first. A filter that leaves
    // it out also leaves the others without a database, because the folder is new on each start.
    benchmark::RegisterBenchmark("append", BM_Append)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("engine_scan", BM_EngineScan)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("engine_goto_scan", BM_EngineGoToScan)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("bare_scan", BM_BareScan)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("bare_scan_qstring", BM_BareScanDecoded)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("find_last_item", BM_FindLastItem)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const qint64 fileSize = QFileInfo(g_path).size();
    std::printf("\ndatabase size: %.2f GB\n", fileSize / 1e9);
    for (const auto &[name, seconds] : g_best)
        std::printf("%-34s %10.1f ms\n", name.c_str(), seconds * 1000);
    // A filter may have skipped either scan. The count checks come first because operator[] would
    // insert a missing label with 0 and spoil the division.
    if (g_best.count("engine scan") && g_best.count("bare scan")) {
        std::printf("engine scan / bare scan:           %10.2f\n", g_best["engine scan"] / g_best["bare scan"]);
        if (g_best.count("bare scan + QString"))
            std::printf("engine scan / bare scan + QString: %10.2f\n", g_best["engine scan"] / g_best["bare scan + QString"]);
    }
    return 0;
}
