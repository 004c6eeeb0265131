// The record engine against real SQLite files in a temporary folder.
#include "GbkText.h"
#include "RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives RecordFile through its whole range of work: creating and opening files, moving between
// records, reading and writing fields, searching, packing, sorting, copying, transactions and
// refusals. The engine keeps one current database and one current record, so the order of calls
// matters: open makes a database current, addBlank moves to the new record, and read and write act
// on wherever the engine stands. Tests mostly fill a database with makeDatabase, change it, and
// compare the record order through numbers(). Closing and reopening before reading shows that a
// value reached the file and was not merely remembered.
const QString kNumber = u"编号"_s;
const QString kFlag = u"标记"_s;
const QString kTime = u"时间"_s;
const QString kName = u"名称"_s;
const QString kPicture = u"图"_s;
const QString kNote = u"说明"_s;

// The order counts: reading by position, the list of filler values and the check on fields()[3]
// all depend on it. Only the Text field has a width; create refuses an Integer field given one.
QList<FieldSpec> sampleFields()
{
    return {{kNumber, FieldType::Integer, 0}, {kFlag, FieldType::Logical, 0}, {kTime, FieldType::DateTime, 0},
            {kName, FieldType::Text, 10},     {kPicture, FieldType::ByteSet, 0}, {kNote, FieldType::Memo, 0}};
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so two equal
    // results do not prove by themselves that the file is there.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RecordFileTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A database of the sample fields, open and current, holding one record
    // per number, "名称" = "n<number>" and a picture of its own.
    QString makeDatabase(const QString &name, const QList<int> &numbers)
    {
        const QString p = path(name);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one. The alias is the bare file name, not the path, and tests
        // use it to switch between databases.
        EXPECT_TRUE(db.create(p, sampleFields())) << db.lastError().toStdString();
        EXPECT_TRUE(db.open(p, name)) << db.lastError().toStdString();
        EXPECT_TRUE(db.begin());
        for (int n : numbers) {
            EXPECT_TRUE(db.addBlank());
            EXPECT_TRUE(db.write(kNumber, n));
            EXPECT_TRUE(db.write(kName, QStringLiteral("n%1").arg(n)));
            EXPECT_TRUE(db.write(kPicture, QByteArray("pic") + QByteArray::number(n)));
        }
        EXPECT_TRUE(db.commit());
        return p;
    }

    // The numbers of all records, in record order, checking that the record
    // numbers run 1, 2, 3 ... on the way.
    QList<int> numbers()
    {
        QList<int> out;
        if (!db.first())
            return out;
        // The first record is already current, so the body runs before next(). The size is taken
        // before the append, so the first record is compared with 0 + 1. The walk moves the
        // engine: afterwards it is at eof and still on the last record, so a test must call goTo
        // before it reads a particular one.
        do {
            EXPECT_EQ(db.recordNumber(), out.size() + 1);
            out.append(db.read(kNumber).toInt());
        } while (db.next());
        return out;
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its files is
    // removed. Keep dir declared first.
    QTemporaryDir dir;
    RecordFile db;
};

TEST_F(RecordFileTest, WrittenValuesReadBackAfterReopen)
{
    // The 250 milliseconds check that a time keeps its fraction of a second.
    const QDateTime when(QDate(2021, 6, 5), QTime(14, 30, 15, 250));
    struct Case
    {
        QString field;
        QVariant written;
        QVariant expected;
    };
    // Written and expected differ where the engine converts: an int comes back as a 64-bit
    // integer, the text "17" as a number, a bare date as midnight of that day, and empty text or
    // bytes as null. The byte literals carry their length of 8 because they hold a zero byte, at
    // which the length would otherwise be taken to end.
    const QList<Case> cases = {
        {kNumber, -42, qlonglong(-42)},
        {kNumber, QStringLiteral("17"), qlonglong(17)},
        {kFlag, true, true},
        {kFlag, false, false},
        {kTime, when, when},
        {kTime, QDate(2021, 12, 31), QDateTime(QDate(2021, 12, 31), QTime(0, 0))},
        {kName, u"张三 abc"_s, u"张三 abc"_s},
        {kName, QString(), QVariant()},
        {kPicture, QByteArray("\xff\xd8\x00\x01jpeg", 8), QByteArray("\xff\xd8\x00\x01jpeg", 8)},
        {kPicture, QByteArray(), QVariant()},
        {kNote, u"肝脏大小正常。\r\n胆囊壁光滑。"_s, u"肝脏大小正常。\r\n胆囊壁光滑。"_s},
        {kNote, QVariant(), QVariant()},
    };
    const QString p = path(QStringLiteral("all.edb"));
    ASSERT_TRUE(db.create(p, sampleFields()));
    ASSERT_TRUE(db.open(p));
    const QList<QVariant> filled = {1, true, QDate(2000, 1, 1), QStringLiteral("x"), QByteArray("old"), QStringLiteral("x")};
    ASSERT_TRUE(db.begin());
    for (const Case &c : cases) {
        ASSERT_TRUE(db.addBlank());
        // Something in every field first, so that an empty write has to clear it.
        for (int i = 0; i < filled.size(); ++i)
            ASSERT_TRUE(db.write(sampleFields()[i].name, filled[i]));
        ASSERT_TRUE(db.write(c.field, c.written)) << c.field.toStdString();
    }
    ASSERT_TRUE(db.commit());
    // Reopening makes the reads below come from the file.
    db.closeAll();
    ASSERT_TRUE(db.open(p));
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        ASSERT_TRUE(db.goTo(i + 1));
        const QVariant value = db.read(c.field);
        EXPECT_EQ(value, c.expected) << "case " << i << " " << c.field.toStdString() << " read "
                                     << value.toString().toStdString();
        // Nullness is compared on its own, so that an empty value in place of a null one would be
        // noticed.
        EXPECT_EQ(value.isNull(), c.expected.isNull()) << "case " << i;
        int position = 0;
        // Finds the field's place in the layout. Places given to read() count from 1, so kName at
        // index 3 is read as 4. The loop has no bound: a case must name one of the sample fields.
        while (sampleFields()[position].name != c.field)
            ++position;
        EXPECT_EQ(db.read(position + 1), c.expected) << "by position, case " << i;
    }
}

TEST_F(RecordFileTest, ValuesOfTheWrongKindAreRefused)
{
    makeDatabase(QStringLiteral("kinds.edb"), {1});
    // Text is not refused as such, since "17" is accepted for an Integer field; it is refused when
    // it does not convert. The final read shows that a refused write leaves the old value in
    // place.
    EXPECT_FALSE(db.write(kNumber, u"zwölf"_s));
    EXPECT_FALSE(db.write(kFlag, QStringLiteral("yes")));
    EXPECT_FALSE(db.write(kTime, QStringLiteral("not a date")));
    EXPECT_FALSE(db.write(kPicture, QStringLiteral("text")));
    EXPECT_FALSE(db.write(u"没有"_s, 1));
    EXPECT_EQ(db.read(kNumber).toInt(), 1);
}

TEST_F(RecordFileTest, RecordsAreNumberedFromOneAndNextStopsAtTheEnd)
{
    const QString p = path(QStringLiteral("nav.edb"));
    ASSERT_TRUE(db.create(p, sampleFields()));
    ASSERT_TRUE(db.open(p));
    // With no records the current number is 0, which is no valid record, and eof is already true.
    // Moves and writes report false, and a read gives an invalid value, not a zero.
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_EQ(db.recordNumber(), 0);
    EXPECT_TRUE(db.eof());
    EXPECT_FALSE(db.first());
    EXPECT_FALSE(db.last());
    EXPECT_FALSE(db.next());
    EXPECT_FALSE(db.write(kNumber, 1));
    EXPECT_FALSE(db.read(kNumber).isValid());

    for (int n : {10, 20, 30}) {
        ASSERT_TRUE(db.addBlank());
        ASSERT_TRUE(db.write(kNumber, n));
        // A new record goes to the end and becomes current, so its number equals the count.
        EXPECT_EQ(db.recordNumber(), db.recordCount());
    }
    EXPECT_EQ(numbers(), (QList<int>{10, 20, 30}));

    // Past the end: false, eof, and still on the last record.
    EXPECT_TRUE(db.eof());
    EXPECT_EQ(db.recordNumber(), 3);
    EXPECT_EQ(db.read(kNumber).toInt(), 30);
    EXPECT_FALSE(db.next());

    ASSERT_TRUE(db.goTo(2));
    EXPECT_FALSE(db.eof());
    EXPECT_EQ(db.read(kNumber).toInt(), 20);
    // Valid numbers run from 1 to the count, here 3. A refused goTo must not move the engine, so
    // it stays on record 2.
    EXPECT_FALSE(db.goTo(0));
    EXPECT_FALSE(db.goTo(4));
    EXPECT_EQ(db.recordNumber(), 2);
    ASSERT_TRUE(db.last());
    EXPECT_EQ(db.read(kNumber).toInt(), 30);

    // A write between steps does not disturb the walk.
    ASSERT_TRUE(db.first());
    ASSERT_TRUE(db.write(kNumber, 11));
    ASSERT_TRUE(db.next());
    EXPECT_EQ(db.read(kNumber).toInt(), 20);
    EXPECT_EQ(numbers(), (QList<int>{11, 20, 30}));
}

TEST_F(RecordFileTest, PackRemovesMarkedRecordsAndRenumbersTheRest)
{
    struct Case
    {
        const char *name;
        QList<int> removed;
    };
    const QList<Case> cases = {
        {"middle", {3}}, {"first", {1}}, {"last", {6}}, {"several", {1, 3, 4, 6}}, {"all", {1, 2, 3, 4, 5, 6}}, {"none", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeDatabase(QStringLiteral("pack-%1.edb").arg(QLatin1String(c.name)), {1, 2, 3, 4, 5, 6});
        // No record holds -1, so this condition matches nothing and gives the loop something to
        // extend with "or". For the case "none" it stays as it is and remove marks 0 records.
        Condition which = Condition::eq(kNumber, -1);
        for (int n : c.removed)
            which = which || Condition::eq(kNumber, n);
        EXPECT_EQ(db.remove(which), c.removed.size());

        // Marked records keep their place until the pack.
        EXPECT_EQ(db.recordCount(), 6);
        for (int n = 1; n <= 6; ++n) {
            ASSERT_TRUE(db.goTo(n));
            // The numbers written are 1 to 6 in order, so number n is also record n and the mark
            // can be looked up directly.
            EXPECT_EQ(db.isDeleted(), c.removed.contains(n));
        }

        ASSERT_TRUE(db.pack()) << db.lastError().toStdString();
        QList<int> expected;
        for (int n = 1; n <= 6; ++n) {
            if (!c.removed.contains(n))
                expected.append(n);
        }
        EXPECT_EQ(numbers(), expected);
        EXPECT_EQ(db.recordCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(db.goTo(i + 1));
            // The picture must move with its record: once record 3 is removed, record 3 is the old
            // fourth and has to hold "pic4".
            EXPECT_EQ(db.read(kPicture).toByteArray(), QByteArray("pic") + QByteArray::number(expected[i]));
            EXPECT_FALSE(db.isDeleted());
        }
        // The next record appended follows on densely.
        ASSERT_TRUE(db.addBlank());
        EXPECT_EQ(db.recordNumber(), expected.size() + 1);
        // The new record takes a number that a removed one may have had. In the case "last" it
        // becomes record 6 again and must not come up with the old "pic6".
        EXPECT_FALSE(db.read(kPicture).isValid());
        db.closeAll();
    }
}

TEST_F(RecordFileTest, RemoveRunDropsARunAndShiftsTheRecordsAfterIt)
{
    // Records numbered 10, 20, ... 60; the run is records 2..3. Later records
    // holding at least 40 are lowered by 5; record 6 is marked beforehand and
    // stays marked; a picture goes with its record.
    makeDatabase(u"run.edb"_s, {10, 20, 30, 40, 50, 60});
    const QString shifted = u"run-empty.edb"_s;
    ASSERT_EQ(db.remove(Condition::eq(kNumber, 60)), 1);
    // The condition looks at the value before the shift. Once 20 and 30 are gone, 40, 50 and 60
    // become 35, 45 and 55, while 10 fails the condition and stays.
    const QList<RecordFile::FieldShift> shifts{{kNumber, -5, Condition::ge(kNumber, 40)}};
    ASSERT_TRUE(db.removeRun(2, 3, shifts)) << db.lastError().toStdString();
    EXPECT_EQ(numbers(), QList<int>({10, 35, 45, 55}));
    EXPECT_EQ(db.recordCount(), 4);
    const QList<QByteArray> pictures{"pic10", "pic40", "pic50", "pic60"};
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(db.goTo(n));
        EXPECT_EQ(db.read(kPicture).toByteArray(), pictures[n - 1]);
        // The mark set on record 6 follows it to its new place, 4, two lower because the run held
        // two records.
        EXPECT_EQ(db.isDeleted(), n == 4);
    }
    EXPECT_EQ(db.recordNumber(), 4);
    ASSERT_TRUE(db.addBlank());
    EXPECT_EQ(db.recordNumber(), 5);
    db.closeAll();

    // An empty field counts as 0 in the condition and as 0 when shifted.
    makeDatabase(shifted, {1, 2, 3});
    ASSERT_TRUE(db.goTo(3));
    ASSERT_TRUE(db.write(kNumber, QVariant()));
    // Record 1 goes. The 2 is above 0 and is left alone; the emptied field matches as 0 and
    // becomes 0 + 7 = 7.
    ASSERT_TRUE(db.removeRun(1, 1, {{kNumber, 7, Condition::le(kNumber, 0)}}));
    EXPECT_EQ(numbers(), QList<int>({2, 7}));
    db.closeAll();
}

TEST_F(RecordFileTest, RemoveRunThatFailsOrIsBrokenOffChangesNothing)
{
    makeDatabase(u"broken.edb"_s, {1, 2, 3, 4, 5});
    const QByteArray before = [&] {
        QByteArray all;
        for (int n : numbers())
            all += QByteArray::number(n) + ',';
        return all;
    }();
    struct Case
    {
        const char *what;
        int first, last;
        QList<RecordFile::FieldShift> shifts;
        int breakAt; // -1: no step check
    };
    const Case cases[] = {
        {"a run past the end", 4, 6, {}, -1},
        {"an empty run", 3, 2, {}, -1},
        {"a field that is not an integer", 1, 1, {{kName, 1, Condition::all()}}, -1},
        {"an unknown field", 1, 1, {{u"无此字段"_s, 1, Condition::all()}}, -1},
        {"broken off after the removal", 1, 2, {{kNumber, -2, Condition::all()}}, 0},
        {"broken off after the second later record", 1, 2, {{kNumber, -2, Condition::all()}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int steps = 0;
        // Returning false breaks the run off. With breakAt 0 the first call already does; with 2
        // the calls give true, true, false. So the number of calls is breakAt + 1, which the check
        // below relies on to show that no call follows the refusal.
        const std::function<bool()> step = [&] { return steps++ < c.breakAt; };
        EXPECT_FALSE(db.removeRun(c.first, c.last, c.shifts, c.breakAt < 0 ? std::function<bool()>() : step));
        EXPECT_FALSE(db.lastError().isEmpty());
        if (c.breakAt >= 0)
            EXPECT_EQ(steps, c.breakAt + 1);
        QByteArray after;
        for (int n : numbers())
            after += QByteArray::number(n) + ',';
        // The last two cases stop when records have already been removed, so being equal here
        // means that the work done up to then was undone as a whole, not just refused beforehand.
        EXPECT_EQ(after, before);
        EXPECT_EQ(db.recordCount(), 5);
        ASSERT_TRUE(db.goTo(1));
        EXPECT_EQ(db.read(kPicture).toByteArray(), QByteArray("pic1"));
    }
    // Inside a transaction of the caller the step joins it.
    ASSERT_TRUE(db.begin());
    // The caller's rollback has to undo the removal too, so removeRun may not commit on its own
    // when a transaction is already open.
    ASSERT_TRUE(db.removeRun(1, 2, {{kNumber, -2, Condition::all()}}));
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(numbers(), QList<int>({1, 2, 3, 4, 5}));
}

TEST_F(RecordFileTest, FindSearchesForwardFromTheCurrentRecordInclusive)
{
    makeDatabase(QStringLiteral("find.edb"), {7, 8, 7, 9});
    const Condition seven = Condition::eq(kNumber, 7);

    ASSERT_TRUE(db.first());
    // The current record itself is tried first, so a repeated find stays at 1. To reach the next
    // match, step on with next() and search from there: from record 2 the next 7 is record 3.
    EXPECT_TRUE(db.find(seven));
    EXPECT_EQ(db.recordNumber(), 1);
    ASSERT_TRUE(db.next());
    EXPECT_TRUE(db.find(seven));
    EXPECT_EQ(db.recordNumber(), 3);
    EXPECT_EQ(db.read(kName).toString(), QStringLiteral("n7"));

    ASSERT_TRUE(db.goTo(4));
    // The search does not wrap round to the 7s before record 4, and it leaves the engine where it
    // stood.
    EXPECT_FALSE(db.find(seven));
    EXPECT_EQ(db.recordNumber(), 4);
    // A search without a match is not an error. Both it and an unknown field return false, so a
    // caller tells them apart by lastError().
    EXPECT_TRUE(db.lastError().isEmpty());
    EXPECT_EQ(db.read(kNumber).toInt(), 9);

    EXPECT_FALSE(db.find(Condition::eq(u"没有"_s, 1)));
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_EQ(db.recordNumber(), 4);
}

TEST_F(RecordFileTest, ConditionsCount)
{
    const QString p = path(QStringLiteral("count.edb"));
    ASSERT_TRUE(db.create(p, sampleFields()));
    ASSERT_TRUE(db.open(p));
    struct Row
    {
        int number;
        QString name;
        QVariant flag;
        QString note;
    };
    // The number 0 stands for an empty field and is written below as a null. The names are chosen
    // so that "5—" begins two of them but also occurs inside "15—李四".
    const QList<Row> rows = {
        {1, u"5—张三"_s, true, u"肝脏大小正常"_s},
        {2, u"15—李四"_s, false, u"100%回声"_s},
        {3, u"5—王五"_s, QVariant(), QString()},
        {0, QString(), QVariant(), QStringLiteral("a_b")},
    };
    for (const Row &r : rows) {
        ASSERT_TRUE(db.addBlank());
        db.write(kNumber, r.number == 0 ? QVariant() : QVariant(r.number));
        db.write(kName, r.name);
        db.write(kFlag, r.flag);
        db.write(kNote, r.note);
    }
    const QString five = u"5—"_s;
    struct Case
    {
        const char *what;
        Condition condition;
        int expected;
    };
    // Empty fields take part in comparisons as 0, false or empty text. So lt 3 counts 1, 2 and the
    // empty one, and ne 2 counts 1, 3 and the empty one. In like, % stands for any run of
    // characters and a backslash makes the next character literal, whereas contains takes % as it
    // is.
    const QList<Case> cases = {
        {"all", Condition::all(), 4},
        {"eq", Condition::eq(kNumber, 2), 1},
        {"empty integer is 0", Condition::eq(kNumber, 0), 1},
        {"ne counts empty", Condition::ne(kNumber, 2), 3},
        {"lt", Condition::lt(kNumber, 3), 3},
        {"ge", Condition::ge(kNumber, 2), 2},
        {"logical", Condition::eq(kFlag, true), 1},
        {"empty logical is false", Condition::eq(kFlag, false), 3},
        {"starts with", Condition::startsWith(kName, five), 2},
        {"contains", Condition::contains(kName, five), 3},
        {"contains percent literally", Condition::contains(kNote, QStringLiteral("%")), 1},
        {"like", Condition::like(kNote, u"%正常"_s), 1},
        {"like escaped", Condition::like(kNote, QStringLiteral("a\\_b")), 1},
        {"empty text", Condition::eq(kName, QString()), 1},
        {"is empty", Condition::isEmpty(kNote), 1},
        {"and", Condition::startsWith(kName, five) && Condition::gt(kNumber, 1), 1},
        {"or", Condition::eq(kNumber, 1) || Condition::eq(kNumber, 2), 2},
        {"not", !Condition::startsWith(kName, five), 2},
        {"picture empty", Condition::isEmpty(kPicture), 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db.count(c.condition), c.expected) << c.what;

    // A condition that cannot be applied gives -1, which keeps it apart from 0, a valid count of
    // no matches: an unknown field, contains on an Integer field, or a value that is no number.
    EXPECT_EQ(db.count(Condition::eq(u"没有"_s, 1)), -1);
    EXPECT_EQ(db.count(Condition::contains(kNumber, QStringLiteral("1"))), -1);
    EXPECT_EQ(db.count(Condition::eq(kNumber, QStringLiteral("abc"))), -1);
}

TEST_F(RecordFileTest, ConditionValuesMatchLiterally)
{
    const QString p = path(QStringLiteral("quotes.edb"));
    const QString odd = QStringLiteral("a\"b");
    // The second field's name holds a double quote, the character that SQL puts round names, so
    // the name needs escaping wherever it enters a statement.
    ASSERT_TRUE(db.create(p, {{kName, FieldType::Text, 40}, {odd, FieldType::Memo, 0}}));
    ASSERT_TRUE(db.open(p));
    // Values with quotes and pieces of SQL have to be compared as plain text. Were the first one
    // read as part of the statement, its OR 1=1 would match all four records instead of one.
    const QStringList values = {QStringLiteral("x' OR 1=1 --"), QStringLiteral("plain"), QStringLiteral("'); DROP TABLE _records; --"),
                                QStringLiteral("\"quoted\"")};
    for (const QString &v : values) {
        ASSERT_TRUE(db.addBlank());
        ASSERT_TRUE(db.write(kName, v));
        ASSERT_TRUE(db.write(odd, v));
    }
    for (const QString &v : values) {
        EXPECT_EQ(db.count(Condition::eq(kName, v)), 1) << v.toStdString();
        EXPECT_EQ(db.count(Condition::eq(odd, v)), 1) << v.toStdString();
        // The search runs forward from the current record, so each round has to go back to the
        // start.
        ASSERT_TRUE(db.first());
        ASSERT_TRUE(db.find(Condition::contains(kName, v)));
        EXPECT_EQ(db.read(odd).toString(), v);
    }
    EXPECT_EQ(db.count(Condition::eq(kName, QStringLiteral("x"))), 0);
    EXPECT_EQ(db.count(Condition::contains(kName, QStringLiteral("'"))), 2);
    EXPECT_EQ(db.recordCount(), values.size());
}

TEST_F(RecordFileTest, MaximumAndMinimumLandOnTheFirstHolder)
{
    makeDatabase(QStringLiteral("extreme.edb"), {5, 9, 2, 9, 2});
    // Starting on the last record shows that the whole database is searched, not just what
    // follows. The value 9 is in records 2 and 4 and the value 2 in records 3 and 5; the engine
    // lands on the earlier of each pair.
    ASSERT_TRUE(db.goTo(5));
    EXPECT_EQ(db.maximum(kNumber).toInt(), 9);
    EXPECT_EQ(db.recordNumber(), 2);
    EXPECT_EQ(db.minimum(kNumber).toInt(), 2);
    EXPECT_EQ(db.recordNumber(), 3);
    EXPECT_EQ(db.maximum(kNumber, Condition::lt(kNumber, 9)).toInt(), 5);
    EXPECT_EQ(db.recordNumber(), 1);
    EXPECT_EQ(db.maximum(kName).toString(), QStringLiteral("n9"));
    EXPECT_EQ(db.recordNumber(), 2);

    ASSERT_TRUE(db.goTo(4));
    const QVariant none = db.maximum(kNumber, Condition::gt(kNumber, 100));
    // When nothing matches, the result is a valid 0 and the current record does not move. A
    // picture field, which has no order, gives an invalid value instead.
    EXPECT_TRUE(none.isValid());
    EXPECT_EQ(none.toInt(), 0);
    EXPECT_EQ(db.recordNumber(), 4);
    EXPECT_EQ(db.minimum(kNumber, Condition::gt(kNumber, 100)).toInt(), 0);
    EXPECT_EQ(db.recordNumber(), 4);
    EXPECT_FALSE(db.maximum(kPicture).isValid());

    const QString emptyPath = path(QStringLiteral("empty.edb"));
    ASSERT_TRUE(db.create(emptyPath, sampleFields()));
    ASSERT_TRUE(db.open(emptyPath));
    // Because an empty database gives 0, maximum plus one yields 1 as the first number without a
    // special case.
    EXPECT_EQ(db.maximum(kNumber).toInt() + 1, 1);
    EXPECT_EQ(db.recordNumber(), 0);
}

TEST_F(RecordFileTest, DateTimesCompareAndSortAsDates)
{
    const QString p = path(QStringLiteral("dates.edb"));
    ASSERT_TRUE(db.create(p, sampleFields()));
    ASSERT_TRUE(db.open(p));
    // The year 999 is there because, compared as plain text without padding, it would come after
    // 2022; it has to be the minimum.
    const QList<QDateTime> dates = {QDateTime(QDate(2021, 12, 31), QTime(23, 0)), QDateTime(QDate(999, 1, 2), QTime(0, 0)),
                                    QDateTime(QDate(2022, 1, 2), QTime(8, 5)), QDateTime(QDate(2021, 2, 3), QTime(9, 0))};
    for (const QDateTime &d : dates) {
        ASSERT_TRUE(db.addBlank());
        ASSERT_TRUE(db.write(kTime, d));
    }
    EXPECT_EQ(db.maximum(kTime).toDateTime(), dates[2]);
    EXPECT_EQ(db.minimum(kTime).toDateTime(), dates[1]);
    // A bare date counts as its midnight, so the last day of 2021 and the January date are counted
    // and the February one is not.
    EXPECT_EQ(db.count(Condition::ge(kTime, QDate(2021, 6, 1))), 2);
    EXPECT_EQ(db.count(Condition::eq(kTime, dates[3])), 1);
}

TEST_F(RecordFileTest, TextIsCutToItsWidthAtACharacterBoundary)
{
    struct Case
    {
        int width;
        QString written;
        QString expected;
    };
    const QString wide = QString::fromUcs4(U"\U00020000"); // four bytes in GB18030
    // The width counts GBK bytes, not characters: two for 中, four for the wide one. "中文字" needs 6,
    // so a width of 5 keeps two characters and leaves a byte unused, while "a中文" fills 1 + 2 + 2
    // exactly. The wide character takes two QChars, and a cut must not fall between them either.
    const QList<Case> cases = {
        {10, QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghij")},
        {10, QStringLiteral("abc"), QStringLiteral("abc")},
        {5, u"中文字"_s, u"中文"_s},
        {5, u"a中文字"_s, u"a中文"_s},
        {1, u"中"_s, QString()},
        {5, QStringLiteral("a") + wide + QStringLiteral("b"), QStringLiteral("a") + wide},
        {4, QStringLiteral("a") + wide, QStringLiteral("a")},
        {6, wide + u"中b"_s, wide + u"中"_s},
    };
    for (const Case &c : cases) {
        // Cases of equal width share a file name, so create replaces the file of the earlier case,
        // which was closed at the end of its round.
        const QString p = path(QStringLiteral("width-%1.edb").arg(c.width));
        ASSERT_TRUE(db.create(p, {{kName, FieldType::Text, c.width}, {kNote, FieldType::Memo, 0}}));
        ASSERT_TRUE(db.open(p));
        ASSERT_TRUE(db.addBlank());
        ASSERT_TRUE(db.write(kName, c.written));
        ASSERT_TRUE(db.write(kNote, c.written));
        const QString stored = db.read(kName).toString();
        EXPECT_EQ(stored, c.expected) << "width " << c.width << " " << c.written.toStdString();
        EXPECT_LE(gbk::byteLength(stored), c.width);
        EXPECT_EQ(db.read(kNote).toString(), c.written) << "a memo keeps everything";
        db.closeAll();
    }
}

TEST_F(RecordFileTest, RenameFieldKeepsValues)
{
    const QString p = makeDatabase(QStringLiteral("rename.edb"), {1, 2});
    const QString newName = u"送检科室"_s;
    const QString newPicture = u"图象"_s;
    ASSERT_TRUE(db.renameField(kName, newName)) << db.lastError().toStdString();
    ASSERT_TRUE(db.renameField(kPicture, newPicture)) << db.lastError().toStdString();
    // A new name must not be in use or be one of the engine's own such as "_rid", and the old one
    // must exist. The refused calls change nothing, as the reopened field list shows.
    EXPECT_FALSE(db.renameField(kNumber, kNote)) << "a name in use";
    EXPECT_FALSE(db.renameField(kNumber, QStringLiteral("_rid")));
    EXPECT_FALSE(db.renameField(u"没有"_s, u"另一个"_s));
    db.closeAll();

    ASSERT_TRUE(db.open(p));
    EXPECT_FALSE(db.fieldExists(kName));
    EXPECT_TRUE(db.fieldExists(newName));
    EXPECT_EQ(db.fields().size(), sampleFields().size());
    // The renamed field keeps its position, so code that reads by position is not affected.
    EXPECT_EQ(db.fields()[3].name, newName);
    ASSERT_TRUE(db.goTo(2));
    EXPECT_EQ(db.read(newName).toString(), QStringLiteral("n2"));
    EXPECT_EQ(db.read(newPicture).toByteArray(), QByteArray("pic2"));
    EXPECT_EQ(db.count(Condition::eq(newName, QStringLiteral("n1"))), 1);
}

TEST_F(RecordFileTest, SortIntoOrdersByTheFieldKeepingTiesInRecordOrder)
{
    makeDatabase(QStringLiteral("unsorted.edb"), {1, 2, 3, 4, 5, 6});
    // "中" after "b": code point order, whatever the bytes on disk.
    const QList<QVariant> keys = {QStringLiteral("b"), QStringLiteral("a"), QVariant(), QStringLiteral("b"), u"中"_s,
                                  QStringLiteral("a")};
    for (int i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(db.goTo(i + 1));
        ASSERT_TRUE(db.write(kNote, keys[i]));
    }
    const QString up = path(QStringLiteral("up.edb"));
    const QString down = path(QStringLiteral("down.edb"));
    QFile existing(down);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("to be replaced");
    existing.close();

    ASSERT_TRUE(db.sortInto(up, kNote, true)) << db.lastError().toStdString();
    ASSERT_TRUE(db.sortInto(down, kNote, false)) << db.lastError().toStdString();
    EXPECT_EQ(db.currentAlias(), QStringLiteral("unsorted.edb"));
    // A picture field cannot be sorted by. The refused call names the same target as the first
    // sort, and the open below shows that the earlier result is still there.
    EXPECT_FALSE(db.sortInto(up, kPicture, true));

    ASSERT_TRUE(db.open(up));
    EXPECT_EQ(db.fields(), sampleFields());
    // Each number is the record's old place. The empty key of 3 comes first, then "a" in 2 and 6,
    // "b" in 1 and 4, and "中" in 5.
    EXPECT_EQ(numbers(), (QList<int>{3, 2, 6, 1, 4, 5}));
    ASSERT_TRUE(db.goTo(2));
    EXPECT_EQ(db.read(kPicture).toByteArray(), QByteArray("pic2"));
    ASSERT_TRUE(db.open(down));
    // Not the ascending list reversed: equal keys stay in record order, so 1 is still before 4 and
    // 2 before 6.
    EXPECT_EQ(numbers(), (QList<int>{5, 1, 4, 2, 6, 3}));
}

TEST_F(RecordFileTest, AppendFromMatchesFieldsByNameAndType)
{
    // An older layout: another department field name, no address kind, the
    // address as a memo, the age as an integer.
    const QString oldPath = path(QStringLiteral("old.edb"));
    ASSERT_TRUE(db.create(oldPath, {{u"姓名"_s, FieldType::Text, 30},
                                    {u"科别"_s, FieldType::Text, 30},
                                    {u"地址"_s, FieldType::Memo, 0},
                                    {u"年龄"_s, FieldType::Integer, 0},
                                    {u"图象"_s, FieldType::ByteSet, 0}}));
    ASSERT_TRUE(db.open(oldPath, u"旧库"_s));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(db.addBlank());
        db.write(u"姓名"_s, u"病人%1"_s.arg(i));
        db.write(u"科别"_s, u"内科"_s);
        db.write(u"地址"_s, u"北京市海淀区中关村大街一号院%1号楼"_s.arg(i));
        db.write(u"年龄"_s, 30 + i);
        // The second record gets no picture, so that the append has an empty one to carry over.
        if (i != 2)
            db.write(u"图象"_s, QByteArray("jpeg") + QByteArray::number(i));
    }

    const QString newPath = path(QStringLiteral("new.edb"));
    ASSERT_TRUE(db.create(newPath, {{u"姓名"_s, FieldType::Text, 30},
                                    {u"送检科室"_s, FieldType::Text, 30},
                                    {u"地址标识"_s, FieldType::Integer, 0},
                                    {u"地址"_s, FieldType::Text, 20},
                                    {u"年龄"_s, FieldType::Text, 20},
                                    {u"图象"_s, FieldType::ByteSet, 0}}));
    ASSERT_TRUE(db.open(newPath, u"新库"_s));
    ASSERT_TRUE(db.addBlank());
    db.write(u"姓名"_s, u"原有"_s);
    // A database cannot be appended to itself, nor from an alias that is not open. The count of 4
    // below, one record plus three, shows that neither call added anything.
    EXPECT_FALSE(db.appendFrom(u"新库"_s));
    EXPECT_FALSE(db.appendFrom(u"没有"_s));
    ASSERT_TRUE(db.appendFrom(u"旧库"_s)) << db.lastError().toStdString();

    EXPECT_EQ(db.recordCount(), 4);
    ASSERT_TRUE(db.first());
    EXPECT_EQ(db.read(u"姓名"_s).toString(), u"原有"_s);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(db.goTo(i + 1));
        EXPECT_EQ(db.read(u"姓名"_s).toString(), u"病人%1"_s.arg(i));
        // The source has no field of this name. Its 科别 is not taken for the department, so the
        // value is dropped and the field stays empty.
        EXPECT_FALSE(db.read(u"送检科室"_s).isValid());
        EXPECT_FALSE(db.read(u"地址标识"_s).isValid());
        // A Memo goes into a Text field, cut to the target's width: 20 bytes hold ten Chinese
        // characters.
        EXPECT_EQ(db.read(u"地址"_s).toString(), u"北京市海淀区中关村大"_s);
        // The names match here but the types do not: an Integer is not turned into Text, and the
        // field is left empty.
        EXPECT_FALSE(db.read(u"年龄"_s).isValid());
        EXPECT_EQ(db.read(u"图象"_s), i == 2 ? QVariant() : QVariant(QByteArray("jpeg") + QByteArray::number(i)));
    }
}

TEST_F(RecordFileTest, CopyToReplacesTheTarget)
{
    const QString source = makeDatabase(QStringLiteral("source.edb"), {4, 5, 6});
    const QString target = path(QStringLiteral("target.edb"));
    makeDatabase(QStringLiteral("target.edb"), {99});
    // close takes a path as well as an alias. Closing the current database leaves none current, so
    // the source has to be chosen again before copyTo, which copies the current one.
    db.close(target);
    ASSERT_TRUE(db.setCurrent(QStringLiteral("source.edb")));
    const QByteArray before = fileBytes(source);

    ASSERT_TRUE(db.copyTo(target)) << db.lastError().toStdString();
    EXPECT_EQ(fileBytes(source), before);
    // The target may not be the source itself, and no copy is made while a transaction is open,
    // when the file and the pending changes could differ.
    EXPECT_FALSE(db.copyTo(source));
    ASSERT_TRUE(db.begin());
    EXPECT_FALSE(db.copyTo(target));
    ASSERT_TRUE(db.rollback());

    ASSERT_TRUE(db.open(target, QStringLiteral("copy")));
    EXPECT_EQ(numbers(), (QList<int>{4, 5, 6}));
    ASSERT_TRUE(db.goTo(3));
    EXPECT_EQ(db.read(kPicture).toByteArray(), QByteArray("pic6"));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
}

TEST_F(RecordFileTest, ExclusiveOpenShutsOutOtherConnectionsAndProcesses)
{
    const QString p = makeDatabase(QStringLiteral("locked.edb"), {1});
    db.closeAll();
    ASSERT_TRUE(db.open(p, u"超声库"_s, true));
    // No goTo is needed, since opening has already put the engine on the only record. The 2 is
    // read back at the end through the other object.
    ASSERT_TRUE(db.write(kNumber, 2));

    RecordFile other;
    EXPECT_FALSE(other.open(p));
    EXPECT_FALSE(other.open(p, QString(), true));

    // A separate program run: the probe mode of this test binary.
    auto openInChild = [&p]() {
        // POSIX file locks belong to a process, so only a second process shows what another
        // program would meet. The path is converted before the fork, and the child then goes
        // straight to exec, because an SQLite connection must not be carried across a fork.
        const QByteArray file = p.toLocal8Bit();
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", "record_tests", "--probe-open", file.constData(), static_cast<char *>(nullptr));
            // Reached only if exec failed. _exit skips the exit handlers and buffered output
            // copied from the parent, and status 3 keeps this apart from the probe's own answers,
            // 0 for opened and 1 for refused.
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "probe did not run";
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(openInChild());

    db.closeAll();
    EXPECT_TRUE(openInChild());
    ASSERT_TRUE(other.open(p));
    EXPECT_EQ(other.read(kNumber).toInt(), 2);
}

TEST_F(RecordFileTest, FilesThatAreNotRecordDatabasesAreLeftUntouched)
{
    // A valid record database to damage.
    const QString good = makeDatabase(QStringLiteral("good.edb"), {});
    ASSERT_TRUE(db.begin());
    // The records make the file large enough that its first half, or its first 4096 bytes, lack
    // pages the database needs.
    for (int i = 0; i < 200; ++i) {
        db.addBlank();
        db.write(kNote, QString(500, QChar(0x4e2d)));
    }
    ASSERT_TRUE(db.commit());
    db.closeAll();
    const QByteArray goodBytes = fileBytes(good);
    ASSERT_GT(goodBytes.size(), 100000);

    auto writeFile = [this](const QString &name, const QByteArray &bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    };
    QByteArray random(8192, '\0');
    // A fixed formula, not a random generator, so each run tests the same bytes; the first is 13 %
    // 251 = 13.
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);

    auto sqliteFile = [this, &good](const QString &name, bool copyOfGood, const char *sql) {
        const QString p = path(name);
        if (copyOfGood) {
            EXPECT_TRUE(QFile::copy(good, p));
        }
        sqlite3 *raw = nullptr;
        // Goes to SQLite directly, because these files must have a shape that the engine does not
        // produce. The handle is closed before the path is returned, so the file is complete when
        // its bytes are read.
        EXPECT_EQ(sqlite3_open(p.toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
        return p;
    };
    const QString foreign = sqliteFile(QStringLiteral("foreign.edb"), false,
                                       "CREATE TABLE patients(name TEXT); INSERT INTO patients VALUES('x');");
    // The list runs from bytes that are no database to sound SQLite files lacking what the engine
    // expects. SQLite itself takes an empty file for a new database, and 100 bytes are just its
    // file header, so the engine needs checks beyond a successful open by SQLite.
    const QStringList candidates = {
        writeFile(QStringLiteral("random.edb"), random),
        writeFile(QStringLiteral("empty.edb"), QByteArray()),
        writeFile(QStringLiteral("truncated.edb"), goodBytes.left(goodBytes.size() / 2)),
        writeFile(QStringLiteral("header-only.edb"), goodBytes.left(100)),
        writeFile(QStringLiteral("ours-then-garbage.edb"), goodBytes.left(4096) + random),
        foreign,
        sqliteFile(QStringLiteral("ours-as-wal.edb"), true, "PRAGMA journal_mode = WAL"),
        sqliteFile(QStringLiteral("ours-without-records.edb"), true, "DROP TABLE _records"),
    };
    for (const QString &p : candidates) {
        const QByteArray before = fileBytes(p);
        RecordFile engine;
        EXPECT_FALSE(engine.open(p)) << p.toStdString();
        EXPECT_FALSE(engine.open(p, QStringLiteral("x"), true)) << p.toStdString();
        EXPECT_FALSE(engine.lastError().isEmpty());
        // A refusal must not write to someone else's file, nor leave SQLite's side files next to
        // it, as reading a database in WAL mode can.
        EXPECT_EQ(fileBytes(p), before) << p.toStdString();
        for (const char *companion : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(p + QLatin1String(companion))) << p.toStdString() << companion;
    }

    const QString missing = path(QStringLiteral("missing.edb"));
    EXPECT_FALSE(db.open(missing));
    // SQLite creates a missing file by default; opening here must not.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(db.open(dir.path()));

    // A failed open leaves the current database as it was.
    ASSERT_TRUE(db.open(good, u"好库"_s));
    // Opening under an alias in use takes it over, but only once the new file has proved good.
    // Here it fails, so the database already open under that alias stays open and current.
    EXPECT_FALSE(db.open(foreign, u"好库"_s));
    EXPECT_EQ(db.currentAlias(), u"好库"_s);
    EXPECT_EQ(db.recordCount(), 200);
}

TEST_F(RecordFileTest, FailedCreateKeepsTheExistingFile)
{
    const QString p = makeDatabase(QStringLiteral("keep.edb"), {1, 2});
    db.closeAll();
    const QByteArray before = fileBytes(p);
    // The refused layouts are: no fields, a width of 0 or 256, a width on an Integer, a name used
    // twice, a name reserved for the engine, a line break in a name, and an unsupported type
    // value.
    const QList<QList<FieldSpec>> bad = {
        {},
        {{kName, FieldType::Text, 0}},
        {{kName, FieldType::Text, 256}},
        {{kNumber, FieldType::Integer, 5}},
        {{kNumber, FieldType::Integer, 0}, {kNumber, FieldType::Memo, 0}},
        {{QStringLiteral("_recno"), FieldType::Integer, 0}},
        {{QStringLiteral("a\nb"), FieldType::Integer, 0}},
        {{kNumber, static_cast<FieldType>(4), 0}},
    };
    for (const auto &fields : bad)
        EXPECT_FALSE(db.create(p, fields));
    EXPECT_EQ(fileBytes(p), before);
    EXPECT_FALSE(db.create(path(QStringLiteral("no/such/folder/x.edb")), sampleFields()));
    // Neither the bad layouts nor the missing folder may leave a partly made file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.edb")});

    // A valid create does replace the existing file, and its two records are gone.
    ASSERT_TRUE(db.create(p, sampleFields()));
    ASSERT_TRUE(db.open(p));
    EXPECT_EQ(db.recordCount(), 0);
}

TEST_F(RecordFileTest, RollbackLeavesTheDatabaseAsBefore)
{
    const QString p = makeDatabase(QStringLiteral("txn.edb"), {1, 2, 3});
    ASSERT_TRUE(db.goTo(2));
    ASSERT_TRUE(db.begin());
    // Transactions do not nest. The refused second begin leaves the first one open, and the writes
    // below belong to it.
    EXPECT_FALSE(db.begin());
    ASSERT_TRUE(db.write(kName, QStringLiteral("changed")));
    ASSERT_TRUE(db.write(kPicture, QByteArray()));
    ASSERT_TRUE(db.addBlank());
    ASSERT_TRUE(db.write(kNumber, 4));
    ASSERT_EQ(db.remove(Condition::eq(kNumber, 1)), 1);
    // Packing renumbers the records and the rename below alters the layout, so the rollback has to
    // restore more than field values.
    ASSERT_TRUE(db.pack());
    ASSERT_TRUE(db.renameField(kNote, u"备注"_s));
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.inTransaction());

    // The position set before begin comes back too, although addBlank and the pack had moved it.
    EXPECT_EQ(db.recordNumber(), 2);
    EXPECT_EQ(db.read(kNumber).toInt(), 2);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
    // The engine must report the old field name again, so what it knows of the layout has to
    // follow the rollback.
    EXPECT_TRUE(db.fieldExists(kNote));
    ASSERT_TRUE(db.goTo(2));
    EXPECT_EQ(db.read(kName).toString(), QStringLiteral("n2"));
    EXPECT_EQ(db.read(kPicture).toByteArray(), QByteArray("pic2"));

    // After a rollback the same connection can start and commit a new transaction.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.addBlank());
    ASSERT_TRUE(db.write(kNumber, 4));
    ASSERT_TRUE(db.commit());
    db.closeAll();
    ASSERT_TRUE(db.open(p));
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4}));
}

TEST_F(RecordFileTest, AliasesAndTheCurrentDatabase)
{
    const QString a = makeDatabase(QStringLiteral("a.edb"), {1});
    const QString b = makeDatabase(QStringLiteral("b.edb"), {2, 3});
    EXPECT_EQ(db.currentAlias(), QStringLiteral("b.edb"));
    ASSERT_TRUE(db.setCurrent(a)) << "by path";
    EXPECT_EQ(db.read(kNumber).toInt(), 1);
    ASSERT_TRUE(db.setCurrent(QStringLiteral("b.edb")));
    EXPECT_EQ(db.recordCount(), 2);
    EXPECT_FALSE(db.setCurrent(QStringLiteral("c")));

    // Reopening under a used alias takes it over.
    ASSERT_TRUE(db.open(a, QStringLiteral("b.edb")));
    // The alias now stands for the first file, which is open twice, under "a.edb" as well. Closing
    // "b.edb" ends just that one use, and the second file is no longer open at all.
    EXPECT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.currentPath(), a);
    ASSERT_TRUE(db.close(QStringLiteral("b.edb")));
    EXPECT_FALSE(db.isOpen(b));
    EXPECT_TRUE(db.isOpen(QStringLiteral("a.edb")));
    // The engine does not fall back to another open database when the current one is closed. Until
    // setCurrent or open is called, operations on records fail.
    EXPECT_EQ(db.currentAlias(), QString());
    EXPECT_FALSE(db.addBlank());
}

} // namespace
