// A damaged archive side table (a column missing) never blocks a save: the
// examination is saved, archiving is suspended with a note, and the file
// check names the table's problem.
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

// A good first save shows that settings, steps and table work together, so a later note can only
// come from the table swapped in after it. The swap goes through the same RecordFile that the save
// uses. The swapped table is then read back to show that the failed step left it alone. The check
// program runs last, as a process of its own, once the inner block has ended and its RecordFile is
// gone.
TEST(DamagedArchiveTable, TheSaveGoesThroughAndTheCheckNamesTheTable)
{
    QTemporaryDir dir;
    settings::Settings settings(dir.filePath(u"set.dll"_s));
    settings.load();
    ASSERT_TRUE(settings.store(settings::Key::DicomLocalAe, u"USROOM1"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchiveAe, u"ARCHIVE"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchiveHost, u"127.0.0.1"_s));
    ASSERT_TRUE(settings.store(settings::Key::ArchivePort, u"104"_s));

    const QString path = dir.filePath(u"exams.edb"_s);
    ASSERT_TRUE(RecordSchema::createDatabase(path));
    QStringList suspended;
    {
        RecordFile db;
        ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
        const auto steps = dicom::registerArchiveSteps(
            {[&] { return dicom::readNetworkConfig(settings); }, {}, [&](const QString &why) { suspended << why; }});
        Examination exam;
        exam.time = QDateTime(QDate(2021, 6, 5), QTime(9, 30));
        exam.name = u"张三"_s;
        exam.sex = u"男"_s;
        const SaveResult first = saveExamination(db, exam);
        ASSERT_TRUE(first.ok) << first.error.toStdString();
        // The baseline: a whole table gives no note and no problem, so the single note counted
        // below belongs to the second save.
        ASSERT_TRUE(suspended.isEmpty());
        ASSERT_TRUE(dicom::checkArchiveTable(db).isEmpty());

        // The table as a damaged or foreign file may hold it.
        ASSERT_TRUE(db.execute(u"DROP TABLE _dicom_archive"_s));
        // With only these two columns, patient_id is among the missing ones, and it is the name
        // that both the note and the check must give.
        ASSERT_TRUE(db.execute(u"CREATE TABLE _dicom_archive(item_number INTEGER PRIMARY KEY, state INTEGER)"_s));
        ASSERT_TRUE(db.execute(u"INSERT INTO _dicom_archive VALUES (1, 0)"_s));
        const int before = db.recordCount();
        exam.name = u"李四"_s;
        const SaveResult saved = saveExamination(db, exam);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_GT(db.recordCount(), before);
        ASSERT_EQ(suspended.size(), 1);
        EXPECT_TRUE(suspended.first().contains(u"patient_id"_s)) << suspended.first().toStdString();
        bool ok = false;
        // The row (1, 0) put in by hand must still be the only one: the step neither changed it
        // nor added its own.
        EXPECT_EQ(db.query(u"SELECT item_number, state FROM _dicom_archive"_s, {}, &ok),
                  (QList<QVariantList>{{1, 0}}));
        EXPECT_EQ(dicom::checkArchiveTable(db).size(), 1);
    }

    QProcess check;
    check.start(QStringLiteral(USWKSTN_DB), {u"check"_s, path});
    // The exit code and the output mean something only once the process has ended, hence the fatal
    // check. The limit is 60000 ms, one minute.
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 1);
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(u"archive table: no column patient_id"_s)) << out.toStdString();
}

} // namespace
