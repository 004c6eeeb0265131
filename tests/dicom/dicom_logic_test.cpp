// DICOM logic without peers: ages in the form's units, person names,
// the worklist filter, setting checks, UIDs, and the archive side table
// written and removed inside the save's and the delete's transactions.
#include "ArchiveSteps.h"
#include "ArchiveTable.h"
#include "NetworkConfig.h"
#include "PatientAge.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "SubtreeDelete.h"
#include "Uids.h"
#include "Worklist.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first tests call plain functions with lists of inputs, refused ones included. The others
// share a fixture with a new database in a temporary folder, and each registers its side-table
// steps before it saves or deletes, because those steps run inside saveExamination and
// deleteSubtree. Where a callback returns the fixture's config or chosen, it reads the member when
// called, so assigning to chosen changes what the next save stores. Rows are then read back by
// item number and taken through the pending, failed, archived and queued-again states.
TEST(PatientAge, YearsMonthsOrDaysAsTheFormCountsThem)
{
    // The largest unit with at least one whole step wins; unit 0 is years, 1 months, 2 days. From
    // 2020-06-16 to 2021-06-15 one day is lacking to a year, so the age is 11 months; from
    // 2021-05-16 one is lacking to a month, so it is 30 days. A birthday that the target month
    // lacks counts as reached on its last day: 2021-01-31 to 2021-02-28 is 1 month.
    const struct {
        const char *birth;
        const char *day;
        int value;
        int unit;
    } cases[] = {
        {"1980-06-15", "2021-06-15", 41, 0}, {"1980-06-16", "2021-06-15", 40, 0}, {"2020-06-15", "2021-06-15", 1, 0},
        {"2020-06-16", "2021-06-15", 11, 1}, {"2021-05-15", "2021-06-15", 1, 1}, {"2021-05-16", "2021-06-15", 30, 2},
        {"2021-06-15", "2021-06-15", 0, 2},  {"2021-01-31", "2021-02-28", 1, 1}, {"2020-02-29", "2021-02-28", 1, 0},
    };
    for (const auto &c : cases) {
        const auto age = dicom::ageOn(QDate::fromString(QString::fromLatin1(c.birth), Qt::ISODate),
                                      QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate));
        // Fatal, because the lines below read through the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(age.has_value()) << c.birth;
        EXPECT_EQ(age->value, c.value) << c.birth << " " << c.day;
        EXPECT_EQ(age->unit, c.unit) << c.birth << " " << c.day;
    }
    // A birth after the examination day and an invalid birth date give no age at all. Zero could
    // not stand for that, since it is the real answer for a birth on the same day.
    EXPECT_FALSE(dicom::ageOn(QDate(2022, 1, 1), QDate(2021, 1, 1)));
    EXPECT_FALSE(dicom::ageOn(QDate(), QDate(2021, 1, 1)));
    EXPECT_EQ(dicom::ageUnitCaption(0), u"岁"_s);
    EXPECT_EQ(dicom::ageUnitCaption(1), u"月"_s);
    EXPECT_EQ(dicom::ageUnitCaption(2), u"天"_s);
}

TEST(Worklist, PersonNamesAndTheFilter)
{
    EXPECT_EQ(dicom::personName(u"张三"_s), u"张三"_s);
    // Of the groups separated by =, the second, in Chinese characters, wins over the first, and
    // its parts are joined without a space. In a name of one group the parts are joined by a
    // space, also for 李^四, and empty parts at the end leave no trailing space.
    EXPECT_EQ(dicom::personName(u"Zhang^San=张^三=zhang^san"_s), u"张三"_s);
    EXPECT_EQ(dicom::personName(u"Müller^Jürgen"_s), u"Müller Jürgen"_s);
    EXPECT_EQ(dicom::personName(u"李^四^^^"_s), u"李 四"_s);

    dicom::WorklistItem item;
    item.name = u"王小东"_s;
    item.patientId = u"P001"_s;
    item.accessionNumber = u"A9"_s;
    item.department = u"消化内科"_s;
    // The filter is split at spaces, and each word must be found, though not in the same field: 内科
    // 王 matches by department and name, while 王 外科 fails on its second word. Letter case is
    // ignored, so p001 finds P001, and an empty filter lets the entry through.
    for (const auto &[filter, expected] : std::vector<std::pair<QString, bool>>{
             {u""_s, true}, {u"小东"_s, true}, {u"p001"_s, true}, {u"内科 王"_s, true}, {u"外科"_s, false},
             {u"王 外科"_s, false}})
        EXPECT_EQ(dicom::matchesFilter(item, filter), expected) << filter.toStdString();
}

TEST(NetworkConfig, TitlesPortsAndRootsThatAreRefused)
{
    for (const QString &ok : {u"USROOM1"_s, u"ORTHANC"_s, u"A-B_C.1"_s})
        EXPECT_TRUE(dicom::aeTitleProblem(ok).isEmpty()) << ok.toStdString();
    // The long title has 17 letters, one more than DICOM allows, and the backslash is the
    // character that separates values in DICOM.
    for (const QString &bad : {u""_s, u"   "_s, u"超声室"_s, u"ABCDEFGHIJKLMNOPQ"_s, u"A\\B"_s})
        EXPECT_FALSE(dicom::aeTitleProblem(bad).isEmpty()) << bad.toStdString();
    EXPECT_EQ(dicom::portNumber(u"104"_s), 104);
    // Zero is the answer for text that is no usable port, so port 0 itself can't be told from a
    // refusal. 65536 is the first number above the range.
    for (const QString &bad : {u""_s, u"0"_s, u"65536"_s, u"abc"_s, u"-4"_s})
        EXPECT_EQ(dicom::portNumber(bad), 0) << bad.toStdString();
    EXPECT_TRUE(dicom::uidRootProblem(u"1.2.826.0.1.3680043.10.999"_s).isEmpty());
    // These are a leading zero, an empty component, a dot at the end, letters, and 41 digits that
    // are well formed but too long.
    for (const QString &bad : {u"1.02.3"_s, u"1..2"_s, u"1.2."_s, u"abc"_s, QString(41, u'1')})
        EXPECT_FALSE(dicom::uidRootProblem(bad).isEmpty()) << bad.toStdString();
}

TEST(Uids, UnderTheRootOrUuidDerivedAndAlwaysValid)
{
    static const QRegularExpression valid(u"^(0|[1-9][0-9]*)(\\.(0|[1-9][0-9]*))*$"_s);
    // The literal has 41 characters and loses its last digit here. A 40-character root and its dot
    // leave 23 characters for the rest of a UID, which may have 64 at most.
    const QString longRoot = u"1.2.826.0.1.3680043.10.999.123456.7890123"_s.left(40);
    for (const QString &root : {QString(), u"1.2.826.0.1.3680043.10.999"_s, longRoot}) {
        const QString a = dicom::newUid(root);
        const QString b = dicom::newUid(root);
        EXPECT_NE(a, b);
        EXPECT_LE(a.size(), 64) << a.toStdString();
        EXPECT_TRUE(valid.match(a).hasMatch()) << a.toStdString();
        // Without a root the UID starts with 2.25., the DICOM prefix for a UUID written as one
        // decimal number. Such a number has at most 39 digits, so the UID stays within 44
        // characters.
        EXPECT_TRUE(a.startsWith(root.isEmpty() ? u"2.25."_s : root + u'.')) << a.toStdString();
    }
}

TEST(ArchiveTable, BackOffGrowsAndStops)
{
    // The delay starts at 10 seconds and doubles with each attempt: the fourth waits 10 × 2 × 2 ×
    // 2 = 80. Attempt 40 would come to 10 × 2^39 seconds, more than a 32-bit integer holds, and
    // gets the ceiling of 900.
    EXPECT_EQ(dicom::retryDelaySeconds(1), 10);
    EXPECT_EQ(dicom::retryDelaySeconds(2), 20);
    EXPECT_EQ(dicom::retryDelaySeconds(4), 80);
    EXPECT_EQ(dicom::retryDelaySeconds(40), 15 * 60);
}

// Each test gets a new fixture object, so no rows or identifiers carry over from one test to the
// next. An empty chosen stands for a patient who was not picked from the worklist.
class ArchiveSideTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"exams.edb"_s);
        ASSERT_TRUE(RecordSchema::createDatabase(path));
        ASSERT_TRUE(db.open(path, RecordSchema::MainAlias));
        config.localAe = u"USROOM1"_s;
        // No test here connects to this peer; its title, host and port only make archiving count
        // as switched on.
        config.archive = {u"PACS"_s, u"127.0.0.1"_s, 11112};
    }

    Examination exam(const QString &name, const QDateTime &time = QDateTime(QDate(2021, 6, 5), QTime(9, 30)))
    {
        Examination e;
        e.time = time;
        e.name = name;
        e.sex = u"女"_s;
        e.findings = u"肝脏大小正常。"_s;
        return e;
    }

    qint64 itemNumberOfLast()
    {
        // This moves db to its last record, so it has to be called straight after the save it asks
        // about. The check is not fatal because a fatal one can't be used in a function that
        // returns a value.
        EXPECT_TRUE(db.last());
        return db.read(RecordSchema::ItemNumber).toLongLong();
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file is
    // removed.
    QTemporaryDir dir;
    QString path;
    RecordFile db;
    dicom::NetworkConfig config;
    dicom::StudyIdentifiers chosen;
};

TEST_F(ArchiveSideTable, SaveWritesTheRowDeleteRemovesItAndABrokenSaveWritesNone)
{
    const auto steps = dicom::registerArchiveSteps({[this] { return config; }, [this] { return chosen; }});
    chosen = {u"P-77"_s, u"ACC123"_s, u"1.2.3.4.5"_s, u"19800615"_s};
    ASSERT_TRUE(saveExamination(db, exam(u"张三"_s)).ok);
    const qint64 first = itemNumberOfLast();
    const auto row = dicom::readArchiveRow(db, first);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->patientId, u"P-77"_s);
    EXPECT_EQ(row->accessionNumber, u"ACC123"_s);
    EXPECT_EQ(row->studyUid, u"1.2.3.4.5"_s);
    EXPECT_EQ(row->birthDate, u"19800615"_s);
    EXPECT_TRUE(row->fromWorklist);
    EXPECT_EQ(row->state, dicom::ArchiveState::Pending);
    EXPECT_EQ(dicom::stateText(*row), u"待发送"_s);
    // A UID has to be unique in DICOM, so the picture and the PDF of one examination may not share
    // one.
    EXPECT_NE(row->pictureUid, row->pdfUid);

    // A walk-in patient: identifiers made here, the patient ID stable for the examination.
    chosen = {};
    ASSERT_TRUE(saveExamination(db, exam(u"李四"_s)).ok);
    const qint64 second = itemNumberOfLast();
    const auto made = dicom::readArchiveRow(db, second);
    ASSERT_TRUE(made.has_value());
    // The ID is made of this station's title, the examination time to the second and the item
    // number. The item number keeps two examinations of the same second apart, as here, where both
    // were made at 09:30:00.
    EXPECT_EQ(made->patientId, u"USROOM1-20210605093000-%1"_s.arg(second));
    EXPECT_TRUE(made->accessionNumber.isEmpty());
    EXPECT_FALSE(made->fromWorklist);
    EXPECT_TRUE(made->studyUid.startsWith(u"2.25."_s));

    // A save broken after its records were written leaves neither records nor row.
    const int records = db.recordCount();
    const SaveResult broken = saveExamination(db, exam(u"王五"_s), [](const TreeItem &item) { return item.icon >= 4; });
    ASSERT_FALSE(broken.ok);
    EXPECT_EQ(db.recordCount(), records);
    EXPECT_FALSE(dicom::readArchiveRow(db, second + 1));

    // Deleting the month removes both rows with its records.
    ASSERT_TRUE(deleteSubtree(db, 1).ok);
    EXPECT_FALSE(dicom::readArchiveRow(db, first));
    EXPECT_FALSE(dicom::readArchiveRow(db, second));
    bool ok = false;
    // Reading the whole table also finds a row left under some other number. The ok flag is needed
    // because a failed query could look like an empty table.
    EXPECT_TRUE(db.query(u"SELECT * FROM _dicom_archive"_s, {}, &ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST_F(ArchiveSideTable, IdentifiersFromOutsideAreStoredAsTheyAre)
{
    const auto steps = dicom::registerArchiveSteps({[this] { return config; }, [this] { return chosen; }});
    // The quote in the patient ID would end a string literal if the ID were pasted into the SQL
    // text. Reading back the same text and counting three records, as one save makes in a new
    // file, shows that the values were stored as plain data.
    chosen = {u"P'); DROP TABLE _records; --"_s, u"A\"1"_s, u"1.2.3"_s, QString()};
    ASSERT_TRUE(saveExamination(db, exam(u"张三"_s)).ok);
    const auto row = dicom::readArchiveRow(db, itemNumberOfLast());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->patientId, chosen.patientId);
    EXPECT_EQ(row->accessionNumber, chosen.accessionNumber);
    EXPECT_EQ(db.recordCount(), 3);
}

// A side table's fault never stops the examination from being saved (nor
// deleted): the failing step's own changes are undone, the failure is told.
TEST_F(ArchiveSideTable, AFailingStepIsUndoneAndTheSaveGoesOn)
{
    QStringList told;
    SideTableSteps failing;
    failing.saved = [](RecordFile &db, const Examination &, qint64, QString *error) {
        // Half of its change made before it fails.
        db.execute(u"CREATE TABLE _half(x)"_s);
        *error = u"side table refused"_s;
        return false;
    };
    failing.deleting = [](RecordFile &, int, int, QString *error) {
        *error = u"side table refused the delete"_s;
        return false;
    };
    failing.failed = [&told](const QString &why) { told << why; };
    // The failing steps are registered directly, without the archive's own, so the test covers
    // what save and delete do with any side table.
    const auto steps = registerSideTableSteps(failing);
    const SaveResult saved = saveExamination(db, exam(u"张三"_s));
    EXPECT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(db.recordCount(), 3);
    EXPECT_EQ(told, QStringList{u"side table refused"_s});
    bool ok = false;
    // sqlite_master lists the tables of the file, so no _half there means the step's half-made
    // change was taken back, while the three records of the same save stayed.
    EXPECT_TRUE(db.query(u"SELECT name FROM sqlite_master WHERE name = '_half'"_s, {}, &ok).isEmpty());
    EXPECT_TRUE(ok);

    ASSERT_TRUE(deleteSubtree(db, 0).ok);
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_EQ(told, (QStringList{u"side table refused"_s, u"side table refused the delete"_s}));
}

TEST_F(ArchiveSideTable, WithArchivingOffAFileStaysAsItWas)
{
    // A default configuration names no peers, which is what switches archiving off. As chosen is
    // empty too, the step has nothing to keep and must not even create its table.
    const auto steps = dicom::registerArchiveSteps({[] { return dicom::NetworkConfig(); }, [this] { return chosen; }});
    ASSERT_TRUE(saveExamination(db, exam(u"张三"_s)).ok);
    EXPECT_FALSE(dicom::archiveTableExists(db));
    ASSERT_TRUE(deleteSubtree(db, 0).ok);
    EXPECT_FALSE(dicom::archiveTableExists(db));

    // A worklist entry with archiving off keeps its identifiers, not queued.
    chosen = {u"P-1"_s, u"A-1"_s, u"1.2.3"_s, QString()};
    ASSERT_TRUE(saveExamination(db, exam(u"张三"_s)).ok);
    const auto row = dicom::readArchiveRow(db, itemNumberOfLast());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->state, dicom::ArchiveState::NotQueued);
    EXPECT_TRUE(dicom::stateText(*row).isEmpty());
    // With no row waiting there is no next time to report, so the out parameter stays invalid.
    QDateTime earliest;
    EXPECT_FALSE(dicom::nextDueRow(db, QDateTime::currentDateTime(), &earliest));
    EXPECT_FALSE(earliest.isValid());
}

TEST_F(ArchiveSideTable, OutboxOrderFailureBackOffAndResend)
{
    const auto steps = dicom::registerArchiveSteps({[this] { return config; }, [] { return dicom::StudyIdentifiers(); }});
    ASSERT_TRUE(saveExamination(db, exam(u"甲"_s)).ok);
    const qint64 a = itemNumberOfLast();
    ASSERT_TRUE(saveExamination(db, exam(u"乙"_s)).ok);
    const qint64 b = itemNumberOfLast();
    // One second ahead, so that rows queued by the two saves above can't be later than the time
    // asked about.
    const QDateTime now = QDateTime::currentDateTime().addSecs(1);

    auto due = dicom::nextDueRow(db, now, nullptr);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->itemNumber, a);
    // The failure puts the first row behind its back-off, so the younger row comes next and is not
    // held up by it.
    ASSERT_TRUE(dicom::markFailed(db, a, u"对方拒绝了连接"_s, now, nullptr));
    due = dicom::nextDueRow(db, now, nullptr);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->itemNumber, b);
    ASSERT_TRUE(dicom::markArchived(db, b, nullptr));
    EXPECT_EQ(dicom::stateText(*dicom::readArchiveRow(db, b)), u"已归档"_s);

    QDateTime earliest;
    // Nothing is due now: one row is archived and the other waits. The call then hands out the
    // time of the earliest wait, 10 seconds on after one failure; the second failure below makes
    // it 20.
    EXPECT_FALSE(dicom::nextDueRow(db, now, &earliest));
    EXPECT_EQ(earliest, now.addSecs(10));
    const auto failed = dicom::readArchiveRow(db, a);
    EXPECT_EQ(dicom::stateText(*failed), u"发送失败：对方拒绝了连接"_s);
    EXPECT_EQ(failed->attempts, 1);
    ASSERT_TRUE(dicom::markFailed(db, a, u"超时"_s, now, nullptr));
    EXPECT_EQ(dicom::readArchiveRow(db, a)->nextTry, now.addSecs(20));

    // Queueing again sets the attempts back to 0 and drops the wait, so the row is due at once
    // although its next try was 20 seconds away.
    ASSERT_TRUE(dicom::queueAgain(db, a, now, nullptr));
    due = dicom::nextDueRow(db, now, nullptr);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->itemNumber, a);
    EXPECT_EQ(due->attempts, 0);
    EXPECT_EQ(dicom::stateText(*due), u"待发送"_s);
}

} // namespace
