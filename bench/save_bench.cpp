// Saving one examination with a 60 KB report picture into a generated
// database (default 100000 examinations), as the records tab saves it,
// against a bare INSERT of a row of the same fields and the same picture and
// a COMMIT, on a copy of the same file in the same run.
//
//   save_bench [EXAMINATIONS] [SAVES]
#include "GeneratedDatabase.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "SearchTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both values are in milliseconds.
struct Figures
{
    double median;
    double p95;
};

// Works on its own sorted copy and needs at least one time. With 21 times the median is entry 10
// and the 95th percentile entry 21 * 95 / 100 = 19, the second slowest. An even count takes the
// upper of the two middle values.
Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

// Both sides of the comparison save these records. Just the time and the number after the name
// change from one to the next, so the amount of data stays nearly constant.
Examination examination(int i)
{
    Examination exam;
    exam.time = QDateTime::currentDateTime();
    exam.name = u"张三"_s + QString::number(i);
    exam.sex = u"男"_s;
    exam.age = u"45"_s;
    exam.ageUnitCaption = u"岁"_s;
    exam.addressCaption = u"门诊号"_s;
    exam.address = u"20261214"_s;
    exam.findings = u"肝脏形态大小正常，被膜光滑，实质回声均匀，肝内管状结构清晰。胆囊大小正常，壁光滑，腔内未见异常回声。"_s;
    exam.conclusion = u"肝、胆未见明显异常。"_s;
    exam.referringDoctor = u"李医生"_s;
    exam.examiningDoctor = u"王医生"_s;
    exam.department = u"内科"_s;
    exam.picture = QByteArray(60000, 'j');
    return exam;
}

// The bare write: one INSERT of every field of the examination's record,
// one of its picture, one COMMIT, on a plain connection.
std::vector<double> bareInserts(const QString &path, int saves)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QStringList names, marks;
    // Byte fields are left out because their data goes into a table of its own. Names and marks
    // grow together, so there is one placeholder per column.
    for (const FieldSpec &f : RecordSchema::fields()) {
        if (f.type == FieldType::ByteSet)
            continue;
        names << u'"' + f.name + u'"';
        marks << u"?"_s;
    }
    sqlite3_stmt *bytesTable = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM _fields WHERE type = 11", -1, &bytesTable, nullptr);
    sqlite3_step(bytesTable);
    // The name of the picture table is built from the id found in _fields: an id of 21 gives
    // _bytes_21.
    const QString pictures = u"_bytes_%1"_s.arg(sqlite3_column_int(bytesTable, 0));
    sqlite3_finalize(bytesTable);
    // The new record number is one above the highest present; coalesce turns the missing maximum
    // of an empty table into 0, so numbering starts at 1.
    const QString insertRecord = u"INSERT INTO _records(_recno, _deleted, %1) VALUES((SELECT coalesce(max(_recno), 0) + 1 FROM _records), 0, %2)"_s
                                     .arg(names.join(u", "_s), marks.join(u", "_s));
    // last_insert_rowid() ties the picture to its record, so this has to run right after the
    // record's INSERT on the same connection.
    const QString insertPicture = u"INSERT INTO %1(rid, data) VALUES(last_insert_rowid(), ?)"_s.arg(pictures);
    sqlite3_stmt *record = nullptr, *picture = nullptr;
    sqlite3_prepare16_v2(db, insertRecord.utf16(), -1, &record, nullptr);
    sqlite3_prepare16_v2(db, insertPicture.utf16(), -1, &picture, nullptr);
    std::vector<double> times;
    for (int i = 0; i < saves; ++i) {
        // Built before the clock starts, so that this loop times the database work alone.
        const Examination exam = examination(i);
        QElapsedTimer t;
        t.start();
        // Joins both inserts in one transaction; without it each would commit by itself and the
        // disk would be waited for twice.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        int column = 1;
        // Must skip the same fields, in the same order, as the loop that built the column list, or
        // values would land in the wrong columns. Parameters count from 1.
        for (const FieldSpec &f : RecordSchema::fields()) {
            if (f.type == FieldType::ByteSet)
                continue;
            const QString text = f.name == RecordSchema::PatientName   ? exam.name
                                 : f.name == RecordSchema::Findings    ? exam.findings
                                 : f.name == RecordSchema::Conclusion  ? exam.conclusion
                                 : f.name == RecordSchema::Address     ? exam.address
                                 : f.name == RecordSchema::Department  ? exam.department
                                 : f.name == RecordSchema::ItemName    ? exam.name
                                 : QString();
            // Numeric and logical fields take the loop counter. Text is bound as SQLITE_TRANSIENT,
            // so SQLite copies it, because the string is gone before the statement is stepped.
            if (f.type == FieldType::Integer || f.type == FieldType::Logical)
                sqlite3_bind_int(record, column, i);
            else
                sqlite3_bind_text16(record, column, text.utf16(), -1, SQLITE_TRANSIENT);
            ++column;
        }
        sqlite3_step(record);
        // A stepped statement must be reset before new values can be bound to it in the next
        // round.
        sqlite3_reset(record);
        // SQLITE_STATIC spares a copy of the picture; exam keeps the bytes alive until the step
        // below is done.
        sqlite3_bind_blob(picture, 1, exam.picture.constData(), int(exam.picture.size()), SQLITE_STATIC);
        sqlite3_step(picture);
        sqlite3_reset(picture);
        // The commit belongs inside the measured time, since that is where the transaction is made
        // durable.
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "bare insert: %s\n", sqlite3_errmsg(db));
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(record);
    sqlite3_finalize(picture);
    sqlite3_close(db);
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An odd default gives a true middle value for the median.
    const int saves = argc > 2 ? atoi(argv[2]) : 21;
    const GeneratedDatabase generated(argc, argv);
    if (!generated.made)
        return 1;
    // Copied before anything is saved, so both sides start from the same contents and neither adds
    // to the other's file.
    const QString copy = generated.dir.filePath(u"bare.edb"_s);
    if (!QFile::copy(generated.path, copy)) {
        std::fprintf(stderr, "cannot copy the database\n");
        return 1;
    }
    const Figures bare = figures(bareInserts(copy, saves));

    RecordFile db;
    // Opened once, before the clock, so the times hold the saves and not the opening.
    if (!db.open(generated.path, RecordSchema::MainAlias, true)) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(db.lastError()));
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < saves; ++i) {
        QElapsedTimer t;
        t.start();
        const SaveResult saved = saveExamination(db, examination(i));
        // Taken before the result is checked, so the error handling stays out of the figure.
        times.push_back(t.nsecsElapsed() / 1e6);
        if (!saved.ok) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(saved.error));
            return 1;
        }
    }
    const Figures save = figures(times);
    std::printf("%d examinations, %d saves with a 60 KB picture\n\n", generated.examinations, saves);
    std::printf("%-34s %10s %10s\n", "", "median ms", "p95 ms");
    std::printf("%-34s %10.1f %10.1f\n", "save", save.median, save.p95);
    std::printf("%-34s %10.1f %10.1f\n", "bare INSERT + COMMIT", bare.median, bare.p95);
    // Above 1 the full save is slower than the bare one: medians of 12 and 8 ms give 1.50.
    std::printf("%-34s %10.2f\n", "ratio of the medians", save.median / bare.median);
    // A row for other programs to read: its name, the measured value, then the baseline.
    std::printf("@row save_ms %.2f %.2f\n", save.median, bare.median);
    return 0;
}
