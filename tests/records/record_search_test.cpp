// The records tab's search: its matching rules on a small tree of four
// examinations, its refusals, slices that keep what was found, the search
// table kept through every change, and the fast walk against a plain reading
// of the rule on a generated database.
#include "GbkText.h"
#include "ItemTexts.h"
#include "RecordSchema.h"
#include "RecordSearch.h"
#include "SaveExamination.h"
#include "SearchTable.h"
#include "SubtreeDelete.h"
#include "ToolRun.h"
#include "TreeFixture.h"

#include <random>

using namespace Qt::Literals::StringLiterals;
using search::Query;
using search::Scope;

namespace {

// Every column of every result, from the search table or from the records.
QStringList results(RecordFile &db, const Query &query, search::Search::Source source, bool *fromTable = nullptr)
{
    // A slice of three records makes even the eleven-record tree take several steps, so whatever
    // the walk carries from one step to the next is exercised too.
    search::Search walk(db, query, source);
    QList<search::Result> found;
    // The body is empty because step() appends to found itself. The call that returns false may
    // still have added results, so found is complete only after the loop.
    while (walk.step(3, found)) {
    }
    EXPECT_EQ(walk.error(), QString());
    if (fromTable)
        *fromTable = walk.fromTable();
    // One line per result lets two whole searches be compared, and printed on failure, as string
    // lists.
    QStringList lines;
    // Text and path go into one arg() call, which fills both places in a single pass. Chained
    // calls would take a "%5" inside a stored text for a place to fill.
    for (const search::Result &r : found)
        lines << u"%1 %2 %3 %4 %5"_s.arg(r.number).arg(r.index).arg(r.sex).arg(r.text, r.path);
    return lines;
}

class RecordSearch : public TreeFixture
{
protected:
    // The base set-up comes first because the saves below need db. The rows are then saved in date
    // order, and the indexes the tests expect depend on that order.
    void SetUp() override
    {
        TreeFixture::SetUp();
        struct Row {
            const char16_t *when, *name, *sex, *findings, *conclusion, *remarks, *referrer, *examiner;
        };
        // Items: 0 2020年, 1 3月, 2 张三丰, 3 2021年, 4 6月, 5 张三, 6 7月, 7 李四,
        // 8 2022年, 9 1月, 10 王五.
        const Row rows[] = {
            {u"2020-03-02 10:00", u"张三丰", u"男", u"前列腺大小正常。", u"前列腺未见异常。", u"探头7.5MHz，\u212A", u"李医生", u"刘医生"},
            {u"2021-06-05 09:30", u"张三", u"男", u"肝内见强回声，CDFI未见血流。", u"肝结石。", u"", u"李医生", u"王医生"},
            {u"2021-07-01 00:00", u"李四", u"女", u"胆囊内见强回声。", u"胆囊结石。", u"男友陪同", u"赵医生", u"Zhang"},
            {u"2022-01-01 08:00", u"王五", u"女", u"子宫大小正常。", u"子宫未见异常。", u"", u"李医生", u"王医生"},
        };
        // Saving adds the year and month items that are not there yet. The first row makes items
        // 0, 1 and 2; the July row finds 2021年 already present and adds just 6 and 7.
        for (const Row &r : rows) {
            Examination exam = examination(QString::fromUtf16(r.when), QString::fromUtf16(r.name), QString::fromUtf16(r.sex));
            exam.findings = QString::fromUtf16(r.findings);
            exam.conclusion = QString::fromUtf16(r.conclusion);
            exam.remarks = QString::fromUtf16(r.remarks);
            exam.referringDoctor = QString::fromUtf16(r.referrer);
            exam.examiningDoctor = QString::fromUtf16(r.examiner);
            // The date as eight digits, 20210605 for 5 June 2021.
            exam.address = exam.time.toString(u"yyyyMMdd"_s);
            const SaveResult saved = saveExamination(db, exam);
            ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        }
    }

    // Runs a query through cleaned() first, so the cases may hold spaces as typed, and gives back
    // the zero-based record indexes in the order found.
    QList<int> indexes(const Query &query)
    {
        QList<search::Result> found;
        QString error;
        EXPECT_TRUE(search::searchAll(db, search::cleaned(query), found, &error)) << error.toStdString();
        QList<int> list;
        for (const search::Result &r : found) {
            // The list is still one short here, so the first result must carry number 1, the
            // second 2, without gaps.
            EXPECT_EQ(r.number, list.size() + 1);
            list.append(r.index);
        }
        return list;
    }
};

// Expected values are item indexes from the table in SetUp(). For 男, items 2 and 5 match by their
// sex and 7, a woman, by 男友陪同 in her remarks. Adding the exclusion 肝 drops 5, whose findings hold
// it. With 结石 excluded from the conclusion, 5 and 7 go, while year and month items stay because
// they have no conclusion to hold the word.
TEST_F(RecordSearch, MatchingRules)
{
    const struct {
        const char *what;
        Query query;
        QList<int> expected;
    } cases[] = {
        {"name, running numbers in record order", {u"张三"_s}, {2, 5}},
        {"name typed with spaces", {u" 张 三 "_s}, {2, 5}},
        {"name and examining doctor", {u"张三"_s, {}, u"王医生"_s}, {5}},
        {"referring doctor", {{}, u"李医生"_s}, {2, 5, 10}},
        {"doctor tests respect case", {{}, {}, u"zhang"_s}, {}},
        {"doctor tests respect case (2)", {{}, {}, u"Zhang"_s}, {7}},
        {"男: every male, and any text holding it", {{}, {}, {}, u"男"_s}, {2, 5, 7}},
        {"男 and an exclusion", {{}, {}, {}, u"男"_s, u"肝"_s}, {2, 7}},
        {"女", {{}, {}, {}, u"女"_s}, {7, 10}},
        {"exclusion 男: no male, no text holding it", {{}, {}, {}, {}, u"男"_s}, {0, 1, 3, 4, 6, 8, 9, 10}},
        {"conclusion without 结石, years and months too", {{}, {}, {}, {}, u"结石"_s, Scope::Conclusion},
         {0, 1, 2, 3, 4, 6, 8, 9, 10}},
        {"2021: the year item and the examinations of 2021", {{}, {}, {}, u"2021"_s}, {3, 5, 7}},
        {"keyword ignores case", {{}, {}, {}, u"cdfi"_s}, {5}},
        {"letters fold as the toolkit folds them (the Kelvin sign is a k)", {{}, {}, {}, u"k"_s}, {2}},
        {"keyword in the findings", {{}, {}, {}, u"Cdfi"_s, {}, Scope::Findings}, {5}},
        {"keyword not in the conclusion", {{}, {}, {}, u"CDFI"_s, {}, Scope::Conclusion}, {}},
        {"numbers read as text, a folder's as 0", {{}, {}, {}, u"0"_s}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"the time as text", {{}, {}, {}, u"9时30分"_s}, {5}},
        {"the day, midnight without hours", {{}, {}, {}, u"1日"_s}, {7, 10}},
        {"keyword and exclusion", {{}, {}, {}, u"结石"_s, u"胆囊"_s}, {5}},
        {"name and keyword in another field", {u"李四"_s, {}, {}, u"陪同"_s}, {7}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(indexes(c.query), c.expected) << c.what;
}

// A folder shows no sex and has icon 4; a male examination has icon 0 and a female one icon 2. In
// the path the last part joins the day of the month to the name, so 5 June becomes 5—张三 below 6月.
TEST_F(RecordSearch, ResultColumns)
{
    QList<search::Result> found;
    ASSERT_TRUE(search::searchAll(db, {{}, {}, {}, u"2021"_s}, found));
    // The results are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].text, u"2021年"_s);
    EXPECT_EQ(found[0].path, u"2021年"_s);
    EXPECT_EQ(found[0].icon(), 4);
    EXPECT_EQ(found[0].sexText(), QString());
    EXPECT_EQ(found[1].text, u"张三"_s);
    EXPECT_EQ(found[1].path, u"2021年\\6月\\5—张三"_s);
    EXPECT_EQ(found[1].icon(), 0);
    EXPECT_EQ(found[1].sexText(), u"男"_s);
    EXPECT_EQ(found[2].path, u"2021年\\7月\\1—李四"_s);
    EXPECT_EQ(found[2].icon(), 2);
    EXPECT_EQ(found[2].sexText(), u"女"_s);
}

// A query is refused as Overlap when the exclusion occurs in a word that must be present, since a
// record holding 肝囊肿 also holds 肝 and nothing could match. The other direction is allowed: 结石
// without 胆囊结石 still leaves other stones. Names and doctors count towards this only in the scope
// that covers their fields, so with Findings or Conclusion the same words pass. The ideographic
// space is blank too, and a query of blanks is Nothing.
TEST(RecordSearchRefusal, NothingAndOverlap)
{
    using search::Refusal;
    const struct {
        Query query;
        Refusal expected;
    } cases[] = {
        {{}, Refusal::Nothing},
        {{u" "_s, u"　"_s}, Refusal::Nothing},
        {{{}, {}, {}, u"肝"_s, u"肝囊肿"_s}, Refusal::None},      // a narrower exclusion
        {{{}, {}, {}, u"结石"_s, u"胆囊结石"_s}, Refusal::None},
        {{{}, {}, {}, u"肝囊肿"_s, u"肝"_s}, Refusal::Overlap},   // the exclusion occurs in the keyword
        {{{}, {}, {}, u"肝"_s, u"肝"_s}, Refusal::Overlap},
        {{u"张三"_s, {}, {}, {}, u"张"_s}, Refusal::Overlap},
        {{u"张"_s, {}, {}, {}, u"张三"_s}, Refusal::None},
        {{{}, u"王医生"_s, {}, {}, u"医生"_s}, Refusal::Overlap},
        {{{}, {}, u"李医生"_s, {}, u"李"_s}, Refusal::Overlap},
        {{{}, {}, u"李医生"_s, {}, u"李"_s, Scope::Findings}, Refusal::None},
        {{u"张三"_s, {}, {}, {}, u"张"_s, Scope::Conclusion}, Refusal::None},
        {{{}, {}, {}, u"肝"_s, u"胆"_s}, Refusal::None},
        {{{}, {}, {}, {}, u"胆"_s}, Refusal::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search::refusal(search::cleaned(c.query)), c.expected)
            << c.query.name.toStdString() << "/" << c.query.keyword.toStdString() << "/" << c.query.exclude.toStdString();
}

TEST_F(RecordSearch, SlicesKeepWhatWasFound)
{
    search::Search walk(db, {{}, {}, {}, u"2021"_s});
    QList<search::Result> found;
    // Six of eleven records are read, so step() reports that more remain.
    EXPECT_TRUE(walk.step(6, found)); // records 1 to 6: the year item and 张三
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[1].index, 5);
    // The second slice has just five records left and ends the walk. It adds item 7 behind the two
    // results already in the list.
    EXPECT_FALSE(walk.step(6, found));
    EXPECT_TRUE(walk.finished());
    ASSERT_EQ(found.size(), 3);
    // Numbering runs on across slices: a count started afresh in the second slice would give 1
    // here.
    EXPECT_EQ(found[2].number, 3);
}

// The table made for the file follows saves, odd characters, deletes and
// marks, and a table that no longer matches the records is passed over.
TEST_F(RecordSearch, SearchTableFollowsEveryChange)
{
    // The words range from one character to four and include ones that occur in names, dates,
    // numbers and long texts. Some queries have an exclusion alone or join a name with an
    // exclusion, so that both sources are compared on different kinds of test.
    const QList<Query> queries = {
        {{}, {}, {}, u"2021"_s}, {{}, {}, {}, u"男"_s}, {{}, {}, {}, u"女"_s, u"子宫"_s}, {{}, {}, {}, u"k"_s},
        {{}, {}, {}, u"cdfi"_s}, {{}, {}, {}, u"结石"_s}, {u"张"_s, {}, {}, u"医生"_s}, {{}, u"李"_s, {}, {}, u"胆"_s},
        {{}, {}, {}, u"6月"_s}, {{}, {}, {}, u"0"_s}, {{}, {}, {}, u"三"_s}, {{}, {}, {}, {}, u"男"_s},
        {{}, {}, {}, u"六"_s}, {{}, {}, {}, u"六七"_s}, {{}, {}, {}, u"7月"_s},
    };
    // Compares the two sources for each query, with all columns and their order. The label says
    // after which change they came apart.
    const auto expectSame = [&](const char *when, bool tableServes) {
        for (const Query &q : queries) {
            bool fromTable = false;
            const QStringList fast = results(db, q, search::Search::Source::Best, &fromTable);
            EXPECT_EQ(fast, results(db, q, search::Search::Source::Records))
                << when << ": " << q.keyword.toStdString() << "/" << q.exclude.toStdString();
            // Equal results alone would not show that the table was used, because a walk that fell
            // back to the records gives the same lines.
            EXPECT_EQ(fromTable, tableServes) << when;
        }
    };
    expectSame("without the table", false);
    QString error;
    ASSERT_TRUE(search::ensureSearchTable(db, &error)) << error.toStdString();
    ASSERT_TRUE(search::searchTableReady(db));
    expectSame("made", true);

    // A name and texts holding the characters the table marks fields with.
    Examination odd = examination(u"2021-06-07 11:00"_s, u"赵\u0001六\u0002"_s, u"女"_s);
    // The marks lie between 六 and 七 in the findings, so 六七 does not occur there. It does in the
    // conclusion, and the record must be found for that reason in both sources.
    odd.findings = u"肝\u0002\u0004六\u0001七"_s;
    odd.conclusion = u"六七"_s;
    const SaveResult saved = saveExamination(db, odd);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    expectSame("saved", true);
    const QStringList oddFound = results(db, {{}, {}, {}, u"六"_s}, search::Search::Source::Best);
    ASSERT_FALSE(oddFound.isEmpty());
    // The name has to come back with its control characters unchanged, although the table uses
    // such characters as marks.
    EXPECT_TRUE(oddFound.first().contains(u"赵\u0001六\u0002"_s)) << oddFound.first().toStdString();

    // The records after item 5 move up, so table rows still tied to the old positions would give
    // wrong indexes in the comparison that follows.
    const DeleteResult deleted = deleteSubtree(db, 5); // 张三, the tree renumbered after it
    ASSERT_TRUE(deleted.ok) << deleted.error.toStdString();
    expectSame("deleted", true);

    // The return value is the number of records marked, and one patient has this name.
    ASSERT_EQ(db.remove(Condition::eq(RecordSchema::PatientName, u"李四"_s)), 1); // marked, not packed
    expectSame("marked", true);

    // The same file made again leaves the table as it is.
    ASSERT_TRUE(search::ensureSearchTable(db, &error));
    // One row per record: a second filling on top of the first would give a higher count.
    EXPECT_EQ(db.queryValue(u"SELECT count(*) FROM _search"_s).toInt(), db.recordCount());

    // Rows lost behind the engine's back: the records are read instead.
    ASSERT_TRUE(db.execute(u"DELETE FROM _search WHERE rid = 3"_s));
    for (const Query &q : queries)
        EXPECT_EQ(results(db, q, search::Search::Source::Best), results(db, q, search::Search::Source::Records))
            << q.keyword.toStdString();

    // A word holding a field mark cannot be looked up in the table.
    bool fromTable = true;
    // The flag starts as true, so a false afterwards can only have been set by the walk. The
    // results themselves are not needed here.
    results(db, {{}, {}, {}, u"六\u0001七"_s}, search::Search::Source::Best, &fromTable);
    EXPECT_FALSE(fromTable);
}

// The rule read plainly: every field through the record engine's own
// reading, compared as text, record after record.
QString fieldText(const QVariant &v, FieldType type)
{
    // An empty number converts to 0 and becomes the text "0", which is why the keyword 0 finds
    // year and month items. Times take the form made by ItemTexts::dateTime(), so 9时30分 can be
    // searched for.
    switch (type) {
    case FieldType::Integer: return QString::number(v.toLongLong());
    case FieldType::DateTime: return ItemTexts::dateTime(v.toDateTime());
    default: return v.toString();
    }
}

// The yardstick for the fast walk. It uses no table and no shortcut, just one pass over the
// records, and returns zero-based indexes in record order. A change to the matching rule has to be
// made here as well, or the equivalence test fails.
QList<int> plainSearch(RecordFile &db, const Query &q)
{
    QList<int> found;
    const QList<FieldSpec> fields = db.fields();
    // Without a first record there is nothing to read, and the do loop below would read before
    // testing.
    if (!db.first())
        return found;
    do {
        QStringList all; // fields 11 to 24
        // Zero-based 10 to 23. The last field, the picture at 24, is bytes and takes no part in
        // the text search.
        for (int i = 10; i < 24; ++i)
            all << fieldText(db.read(i + 1), fields[i].type);
        const auto text = [&](const QString &name) { return db.read(name).toString(); };
        const qlonglong sex = db.read(RecordSchema::Sex).toLongLong();
        const auto any = [&](const QString &word) {
            return std::any_of(all.begin(), all.end(), [&](const QString &f) { return f.contains(word, Qt::CaseInsensitive); });
        };
        // Name and doctors are tested in their own fields, respecting case, and each one given
        // must match. An empty one asks for nothing.
        bool match = (q.name.isEmpty() || text(RecordSchema::PatientName).contains(q.name))
                     && (q.referrer.isEmpty() || text(RecordSchema::ReferringDoctor).contains(q.referrer))
                     && (q.examiner.isEmpty() || text(RecordSchema::ExaminingDoctor).contains(q.examiner));
        const bool k = !q.keyword.isEmpty(), x = !q.exclude.isEmpty();
        if (match && (k || x)) {
            // With a narrower scope one field decides. 男 and 女 are then ordinary words and the sex
            // of the record plays no part.
            if (q.scope != Scope::All) {
                const QString t = text(q.scope == Scope::Conclusion ? RecordSchema::Conclusion : RecordSchema::Findings);
                match = (!k || t.contains(q.keyword, Qt::CaseInsensitive)) && (!x || !t.contains(q.exclude, Qt::CaseInsensitive));
            } else if ((q.keyword == u"男"_s && sex == 1) || (q.keyword == u"女"_s && sex == 2)) {
                // The keyword is met by the sex alone, so what remains is the exclusion. For 男
                // without 肝, 张三 is male but his findings hold 肝, and he is left out.
                match = !x || !any(q.exclude);
            } else if ((q.exclude == u"男"_s && sex == 1) || (q.exclude == u"女"_s && sex == 2)) {
                // Excluding a sex drops its records even when no text holds the word. Records of
                // the other sex go on to the text test below, where 男友陪同 in a woman's remarks
                // still excludes her.
                match = false;
            } else {
                // Keyword and exclusion may be met in different fields: one field holding the
                // keyword is enough, and one holding the exclusion is enough to drop the record.
                match = (!k || any(q.keyword)) && (!x || !any(q.exclude));
            }
        }
        // Record numbers start at 1, the index in a search result at 0.
        if (match)
            found << db.recordNumber() - 1;
    } while (db.next());
    return found;
}

TEST(RecordSearchEquivalence, TheFastWalkFindsWhatThePlainRuleFinds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"g.edb"_s);
    const ToolRun made = runTool(QStringLiteral(USWKSTN_GENDB), {u"400"_s, path});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    RecordFile db;
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias, true));
    // Without a ready table the Best source would read the records, and the comparison below would
    // set the same path against itself.
    ASSERT_TRUE(search::searchTableReady(db)); // made with the file

    // Words drawn from the stored texts themselves, so that most queries
    // find something.
    QStringList names, doctors, texts;
    ASSERT_TRUE(db.first());
    do {
        names << db.read(RecordSchema::PatientName).toString();
        doctors << db.read(RecordSchema::ReferringDoctor).toString() << db.read(RecordSchema::ExaminingDoctor).toString();
        texts << db.read(RecordSchema::Findings).toString() << db.read(RecordSchema::Conclusion).toString();
    } while (db.next());
    // The fixed seed gives the same queries on each run, so a failure can be repeated. Adding or
    // moving a call to random() changes all queries after it.
    std::mt19937 random(20261214);
    // Cuts a random piece of 1 to longest characters from a random entry. mid() stops at the end
    // of the text, so the piece may be shorter.
    const auto pick = [&](const QStringList &from, int longest) {
        const QString s = from[int(random() % from.size())];
        // Folder items and unfilled fields give empty strings, and the remainder by size() below
        // would divide by zero.
        if (s.isEmpty())
            return s;
        const int length = 1 + int(random() % longest);
        return s.mid(int(random() % s.size()), length);
    };
    // Used for keywords and exclusions, which ignore case. Names and doctors are picked as stored
    // because their tests respect it.
    const auto maybeUpper = [&](QString s) { return random() % 4 == 0 ? s.toUpper() : s; };
    const QStringList special = {u"男"_s, u"女"_s, u"2021"_s, u"2020年"_s, u"6月"_s, u"0"_s, u"1"_s, u"日"_s, u"时"_s};

    // An exclusion that holds the keyword ("结石" but not "胆囊结石"): a stored
    // text around an occurrence of it.
    const auto around = [&](const QString &word) {
        // The tries are limited because a keyword such as 2021 need not occur in findings or
        // conclusions at all. The word with one character added then serves instead, and still
        // holds the keyword.
        for (int tries = 0; tries < 50; ++tries) {
            const QString &t = texts[int(random() % texts.size())];
            const qsizetype at = t.indexOf(word, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            // Takes up to two more characters on either side, without going before the start. For
            // 结石 in 胆囊结石。 the position is 2; going back 2 and adding none behind gives 胆囊结石.
            const qsizetype from = std::max<qsizetype>(0, at - qsizetype(random() % 3));
            return t.mid(from, at - from + word.size() + qsizetype(random() % 3));
        }
        return word + u"甲"_s;
    };

    int compared = 0;
    int narrower = 0; // searched with an exclusion that holds the keyword
    for (int i = 0; i < 300; ++i) {
        Query q;
        // Half of the draws take a keyword from the stored texts, and the rest are shared evenly
        // between names, doctors and the special words.
        switch (random() % 6) {
        case 0: q.name = pick(names, 2); break;
        case 1: q.referrer = pick(doctors, 2); q.examiner = random() % 2 ? pick(doctors, 2) : QString(); break;
        case 2: q.keyword = special[int(random() % special.size())]; break;
        default: q.keyword = maybeUpper(pick(texts, 4)); break;
        }
        if (random() % 5 == 0)
            q.name = pick(names, 1);
        // A third of the queries get an independent exclusion, a quarter of those being 男 or 女,
        // the first two special words. Of the others with a keyword, about half get one built
        // around it.
        if (random() % 3 == 0)
            q.exclude = random() % 4 == 0 ? special[int(random() % 2)] : maybeUpper(pick(texts, 3));
        else if (!q.keyword.isEmpty() && random() % 2 == 0)
            q.exclude = around(q.keyword);
        q.scope = Scope(random() % 3);
        // Cleaning comes before the refusal test, as a picked piece may be nothing but blanks or
        // hold spaces that hide an overlap.
        q = search::cleaned(q);
        if (search::refusal(q) != search::Refusal::None)
            continue;
        QList<search::Result> found;
        ASSERT_TRUE(search::searchAll(db, q, found));
        QList<int> fast;
        for (const search::Result &r : found)
            fast << r.index;
        // First table against records in all columns, then the indexes against the plain rule. The
        // second check is needed because the two sources could share the same mistake.
        EXPECT_EQ(results(db, q, search::Search::Source::Best), results(db, q, search::Search::Source::Records));
        ASSERT_EQ(fast, plainSearch(db, q)) << "name " << q.name.toStdString() << " referrer " << q.referrer.toStdString()
                                            << " examiner " << q.examiner.toStdString() << " keyword "
                                            << q.keyword.toStdString() << " exclude " << q.exclude.toStdString()
                                            << " scope " << int(q.scope);
        ++compared;
        // The exclusion must be truly longer than the keyword. This test respects case, so pairs
        // that differ in case are not counted and the number is a lower bound.
        if (!q.keyword.isEmpty() && q.exclude.size() > q.keyword.size() && q.exclude.contains(q.keyword))
            ++narrower;
    }
    // Both counts guard the test itself: if refusals or the random choice left few queries to
    // compare, the loop would pass without having shown much.
    EXPECT_GT(compared, 200); // most random queries are searchable, not refused
    EXPECT_GT(narrower, 10);
}

} // namespace
