// uswkstn-db repair carries the archive side table with the examinations:
// each row under the examination's new item number, a damaged table rebuilt
// whole.
#include "ArchiveSteps.h"
#include "ArchiveTable.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "Settings.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Accession number and study UID of each examination's row, by patient name.
QMap<QString, QStringList> rowsByName(RecordFile &db)
{
    // Keyed by patient name because the name survives a repair while the item number does not. A
    // record that cannot be reached or has no archive row is left out, so a lost row shows up as a
    // missing key. Two examinations with one name would collapse into a single entry, hence the
    // distinct names below.
    QMap<QString, QStringList> rows;
    const int total = db.recordCount();
    for (int n = 1; n <= total; ++n) {
        if (!db.goTo(n))
            continue;
        // The record's current item number is the only link to its row, so a row left under an old
        // number is not found or turns up under the wrong name.
        const auto row = dicom::readArchiveRow(db, db.read(RecordSchema::ItemNumber).toLongLong());
        if (row)
            rows.insert(db.read(RecordSchema::PatientName).toString(), {row->accessionNumber, row->studyUid});
    }
    return rows;
}

TEST(RepairSideTables, RowsFollowTheirExaminationsAndADamagedTableIsRebuilt)
{
    QTemporaryDir dir;
    settings::Settings settings(dir.filePath(u"set.dll"_s));
    settings.load();
    ASSERT_TRUE(settings.store(settings::Key::DicomLocalAe, u"USROOM1"_s));
    const QString path = dir.filePath(u"exams.edb"_s);
    ASSERT_TRUE(RecordSchema::createDatabase(path));
    QMap<QString, QStringList> before;
    {
        RecordFile db;
        ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
        // Both callbacks capture by reference, so each assignment to chosen in the loop decides
        // the identifiers of the next save.
        dicom::StudyIdentifiers chosen;
        const auto steps = dicom::registerArchiveSteps(
            {[&] { return dicom::readNetworkConfig(settings); }, [&] { return chosen; }});
        // Saved out of time order: the repair appends by time, so the item
        // numbers change.
        const struct
        {
            QString name;
            QDateTime time;
        } exams[] = {{u"丙"_s, QDateTime(QDate(2021, 6, 7), QTime(9, 0))},
                     {u"甲"_s, QDateTime(QDate(2021, 5, 1), QTime(9, 0))},
                     {u"乙"_s, QDateTime(QDate(2021, 6, 5), QTime(9, 0))}};
        int n = 0;
        for (const auto &e : exams) {
            ++n;
            chosen = {u"P%1"_s.arg(n), u"ACC%1"_s.arg(n), u"1.2.3.%1"_s.arg(n), QString()};
            Examination exam;
            exam.time = e.time;
            exam.name = e.name;
            exam.sex = u"男"_s;
            ASSERT_TRUE(saveExamination(db, exam).ok);
        }
        before = rowsByName(db);
        // Without this count, two empty maps would compare equal after the repair and prove
        // nothing.
        ASSERT_EQ(before.size(), 3);
    }

    auto repairTo = [&](const QString &out) {
        QProcess repair;
        repair.start(QStringLiteral(USWKSTN_DB), {u"repair"_s, path, out});
        EXPECT_TRUE(repair.waitForFinished(60000));
        EXPECT_EQ(repair.exitCode(), 0) << repair.readAllStandardError().toStdString();
    };
    const QString repaired = dir.filePath(u"repaired.edb"_s);
    repairTo(repaired);
    {
        RecordFile db;
        ASSERT_TRUE(db.open(repaired, RecordSchema::MainAlias));
        // 丙 is saved first but is the latest, so by time the order becomes 甲, 乙, 丙. 甲 must still
        // carry ACC2 and 1.2.3.2.
        EXPECT_EQ(rowsByName(db), before);
        EXPECT_TRUE(dicom::checkArchiveTable(db).isEmpty());
    }

    // The table damaged: a column gone (the others as they were).
    {
        RecordFile db;
        ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
        // The dropped column is one that rowsByName does not read, so the accession numbers and
        // study UIDs can still be expected unchanged.
        ASSERT_TRUE(db.execute(u"ALTER TABLE _dicom_archive DROP COLUMN patient_id"_s));
        ASSERT_FALSE(dicom::checkArchiveTable(db).isEmpty());
    }
    const QString rebuilt = dir.filePath(u"rebuilt.edb"_s);
    repairTo(rebuilt);
    RecordFile db;
    ASSERT_TRUE(db.open(rebuilt, RecordSchema::MainAlias));
    EXPECT_EQ(rowsByName(db), before);
    EXPECT_TRUE(dicom::checkArchiveTable(db).isEmpty());
}

} // namespace
