/*
 * Counts examinations in slices of row ids. For each slice, SQL groups the records by day and a
 * raw key, addGroup() turns each group into its final key and adds it to m_counts, and makeTable()
 * sorts the totals into rows after the last slice. The slices share the position m_next, the
 * counts and the connection's change count, so step() has to be called until it returns something
 * other than More, with the same database each time. table() holds the result only after Done.
 */
#include "RecordStatistics.h"

#include "ConclusionOrgans.h"
#include "RecordSchema.h"
#include "RecordsLog.h"
#include "SqliteSupport.h"

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace stats {
namespace {

namespace F = RecordSchema;
using recordstore::quoted;

struct GroupingRow {
    Grouping by;
    const char *name;
    const char *caption;
    const char *heading;
};
// Row order is the order groupings() returns, and `name` is the exact, case-sensitive text
// groupingFromName() accepts.
const GroupingRow kGroupings[] = {
    {Grouping::Day, "day", "按日", "日期"},
    {Grouping::Month, "month", "按月", "月份"},
    {Grouping::Year, "year", "按年", "年份"},
    {Grouping::Doctor, "doctor", "按检查医师", "检查医师"},
    {Grouping::Department, "department", "按送检科室", "送检科室"},
    {Grouping::Sex, "sex", "按性别", "性别"},
    {Grouping::Age, "age", "按年龄段", "年龄段"},
    {Grouping::Organ, "organ", "按结论器官", "器官"},
};

// The search result is dereferenced without a check for the end, so every Grouping value needs a
// row in kGroupings.
const GroupingRow &rowOf(Grouping by)
{
    return *std::find_if(std::begin(kGroupings), std::end(kGroupings), [by](const GroupingRow &r) { return r.by == by; });
}

constexpr int kTopBand = 8; // 80 and over

// A band is the age in whole tens: 3 gives 30 to 39, kTopBand has no upper end, and the -1 of the
// SQL in keyExpression() means no usable age.
QString ageBandLabel(int band)
{
    if (band < 0)
        return emptyKey();
    if (band >= kTopBand)
        return u"%1岁及以上"_s.arg(kTopBand * 10);
    return u"%1—%2岁"_s.arg(band * 10).arg(band * 10 + 9);
}

// The group key of one record, computed by SQL; the day is grouped beside it.
QString keyExpression(Grouping by)
{
    switch (by) {
    case Grouping::Day:
    case Grouping::Month:
    case Grouping::Year:
        // Time groupings need no key of their own: addGroup() cuts the month or year from the day.
        return u"''"_s;
    case Grouping::Doctor:
        return u"ifnull(%1, '')"_s.arg(quoted(F::ExaminingDoctor));
    case Grouping::Department:
        return u"ifnull(%1, '')"_s.arg(quoted(F::Department));
    case Grouping::Sex:
        return u"ifnull(%1, 0)"_s.arg(quoted(F::Sex));
    case Grouping::Age:
        // Years from the leading digits of the age as typed, by its unit;
        // the same rule as ageBandKey().
        return u"CASE WHEN %1 GLOB '[0-9]*' THEN min(CAST(%1 AS INTEGER) / CASE ifnull(%2, 0) WHEN 1 THEN 12 "
               "WHEN 2 THEN 365 ELSE 1 END / 10, %3) ELSE -1 END"_s.arg(quoted(F::Age), quoted(F::AgeUnit))
            .arg(kTopBand);
    case Grouping::Organ:
        // The whole conclusion is the key, because one text can name several organs; addGroup()
        // takes it apart.
        return u"ifnull(%1, '')"_s.arg(quoted(F::Conclusion));
    }
    return u"''"_s;
}

// ?1: the last row id counted, ?2: how many row ids the slice spans. A
// range of row ids is read straight from the table's b-tree, no sort of the
// slice's records first; records outside the date range or not
// examinations group under a null day.
QString sliceSql(Grouping by)
{
    // With ?1 = 20000 and ?2 = 20000 this covers row ids 20001 to 40000. The callback in step()
    // reads day, key and count as columns 0, 1 and 2, behind the two leading zeros, so the column
    // order must stay in line with it.
    return u"SELECT 0, 0, day, key, count(*) FROM (SELECT CASE WHEN _deleted = 0 AND %1 < 4 AND %2 >= 0 "
           "THEN substr(%3, 1, 10) END AS day, %4 AS key FROM _records WHERE _rid > ?1 AND _rid <= ?1 + ?2) "
           "GROUP BY day, key"_s
        .arg(quoted(F::ImageIndex), quoted(F::ParentIndex), quoted(F::ExaminationTime), keyExpression(by));
}

QString failure(const QString &why)
{
    return u"统计失败：%1"_s.arg(why);
}

} // namespace

const QList<Grouping> &groupings()
{
    static const QList<Grouping> all = [] {
        QList<Grouping> list;
        for (const GroupingRow &r : kGroupings)
            list.append(r.by);
        return list;
    }();
    return all;
}

QString groupingName(Grouping by)
{
    return QString::fromUtf8(rowOf(by).name);
}

QString groupingCaption(Grouping by)
{
    return QString::fromUtf8(rowOf(by).caption);
}

QString exportName(Grouping by, QDate from, QDate to)
{
    if (to < from)
        std::swap(from, to);
    return groupingCaption(by) + QStringLiteral("统计_%1至%2")
                                     .arg(from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd")));
}

// Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first step that covers `highest` in at most
// six. For 37, steps of 5 would take 8, steps of 10 take 4, so the axis ends at 40. A highest of 0
// is raised to 1, giving top 1 and step 1.
CountAxis countAxis(qint64 highest)
{
    highest = std::max<qint64>(highest, 1);
    qint64 step = 1;
    for (qint64 power = 1;; power *= 10) {
        const qint64 steps[] = {power, 2 * power, 5 * power};
        const auto fits = std::find_if(std::begin(steps), std::end(steps),
                                       [highest](qint64 s) { return (highest + s - 1) / s <= 6; });
        if (fits != std::end(steps)) {
            step = *fits;
            break;
        }
    }
    return {(highest + step - 1) / step * step, step};
}

std::optional<Grouping> groupingFromName(const QString &name)
{
    for (const GroupingRow &r : kGroupings) {
        if (name == QLatin1String(r.name))
            return r.by;
    }
    return std::nullopt;
}

QString keyHeading(Grouping by)
{
    return QString::fromUtf8(rowOf(by).heading);
}

QString countHeading(Grouping by)
{
    return by == Grouping::Organ ? u"结论条数"_s : u"检查人数"_s;
}

QString emptyKey()
{
    return u"未填写"_s;
}

QString sexKey(qint64 sex)
{
    return sex == 1 ? u"男"_s : sex == 2 ? u"女"_s : u"未知"_s;
}

// Only leading digits count, so "45岁" is 45 and a text starting with anything else is the empty
// key. Unit 1 divides by 12 and unit 2 by 365: "30" with unit 1 is 2 years, band 0. A change here
// must also be made in the SQL of keyExpression().
QString ageBandKey(int unit, const QString &age)
{
    qsizetype digits = 0;
    while (digits < age.size() && age[digits] >= u'0' && age[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return emptyKey();
    const qint64 value = age.left(digits).toLongLong();
    const qint64 years = value / (unit == 1 ? 12 : unit == 2 ? 365 : 1);
    return ageBandLabel(int(std::min<qint64>(years / 10, kTopBand)));
}

Run::Run(const Query &query)
    : m_query(query)
{
    QDate a = query.from, b = query.to;
    if (a > b)
        std::swap(a, b);
    // In this form text order equals date order, which lets step() compare days as plain strings.
    m_from = a.toString(u"yyyy-MM-dd"_s);
    m_to = b.toString(u"yyyy-MM-dd"_s);
    m_table.by = query.by;
}

// Clears what a partial count has gathered but keeps the state, the error and the restart count.
// m_end needs no clearing: with m_started false, the next step() reads it again.
void Run::reset()
{
    m_next = 0;
    m_started = false;
    m_counts.clear();
    m_examinations = 0;
    m_table.rows.clear();
    m_table.examinations = 0;
}

// Adds to whatever earlier slices and other days left under the same key; a new key starts at 0.
// By month, "2021-06-05" goes to "2021-06".
void Run::addGroup(const QString &day, const QString &key, qint64 n)
{
    switch (m_query.by) {
    case Grouping::Day:
        m_counts[day] += n;
        break;
    case Grouping::Month:
        m_counts[day.left(7)] += n;
        break;
    case Grouping::Year:
        m_counts[day.left(4)] += n;
        break;
    case Grouping::Doctor:
    case Grouping::Department:
        // Empty fields share one row with records whose field literally holds the placeholder
        // text.
        m_counts[key.isEmpty() ? emptyKey() : key] += n;
        break;
    case Grouping::Sex:
        m_counts[sexKey(key.toLongLong())] += n;
        break;
    case Grouping::Age:
        m_counts[ageBandLabel(key.toInt())] += n;
        break;
    case Grouping::Organ:
        // Counts per line and organ: a line naming two organs adds to both, and two lines naming
        // the same organ add to it twice. The rows can therefore sum to more or less than the
        // examinations.
        for (QStringView line : QStringView(key).split(u'\n')) {
            for (const QString &organ : organsNamedIn(line))
                m_counts[organ] += n;
        }
        break;
    }
}

Run::State Run::step(RecordFile &db, int records)
{
    // Done and Failed are final; another count needs a new Run.
    if (m_state != State::More)
        return m_state;
    if (m_next == 0) {
        // SQLite reads a double-quoted name it does not know as a text, so a
        // missing field would count nothing instead of failing.
        for (const QString &field : {F::ImageIndex, F::ParentIndex, F::ExaminationTime, F::ExaminingDoctor,
                                     F::Department, F::Sex, F::AgeUnit, F::Age, F::Conclusion}) {
            if (!db.fieldExists(field)) {
                m_error = failure(u"数据库中没有字段“%1”。"_s.arg(field));
                qCWarning(lcRecords).noquote() << "statistics: no field" << field;
                return m_state = State::Failed;
            }
        }
    }
    // SQLite's total_changes() covers rows changed through this connection since it was opened, so
    // values are comparable only between steps on the same connection.
    const QVariant changes = db.queryValue(u"SELECT total_changes()"_s);
    if (!db.lastError().isEmpty()) {
        m_error = failure(db.lastError());
        qCWarning(lcRecords).noquote() << "statistics:" << db.lastError();
        return m_state = State::Failed;
    }
    // The first step has no earlier value to compare with. After a reset this same call goes on
    // with the first slice.
    if (m_started && changes != m_changes) {
        // The database changed under the count: begin again on the new state.
        reset();
        ++m_restarts;
    }
    m_changes = changes;
    if (!m_started) {
        // An empty table gives 0, so the first slice already ends the count with no rows.
        const QVariant last = db.queryValue(u"SELECT ifnull(max(_rid), 0) FROM _records"_s);
        if (!db.lastError().isEmpty()) {
            m_error = failure(db.lastError());
            qCWarning(lcRecords).noquote() << "statistics:" << db.lastError();
            return m_state = State::Failed;
        }
        m_end = last.toLongLong();
        m_started = true;
    }

    const qint64 result = db.scanQuery(sliceSql(m_query.by), m_next, records, [&](const RecordFile::ScanRow &row) {
        // A null day gathers the records that sliceSql() excludes from the count.
        if (row.isNull(0))
            return;
        const QString day = row.text(0).toString();
        if (day < m_from || day > m_to)
            return;
        const qint64 n = row.integer(2);
        // Taken before the key is looked at, so each examination counts once here even when its
        // conclusion adds to several organs or to none.
        m_examinations += n;
        addGroup(day, row.text(1).toString(), n);
    });
    if (result < 0) {
        m_error = failure(db.lastError());
        qCWarning(lcRecords).noquote() << "statistics:" << db.lastError();
        // Drops the groups already added, so that no partial count is left behind.
        reset();
        return m_state = State::Failed;
    }
    // Advances by row ids spanned, not by records found, so gaps in the ids do no harm. With m_end
    // at 45000 and slices of 20000, the third step reaches 60000 and finishes. `records` must be
    // positive, or the position never moves on.
    m_next += records;
    if (m_next >= m_end) {
        makeTable();
        return m_state = State::Done;
    }
    return State::More;
}

// Also completes a Run that was already stepped, from where it stands. The loop goes round again
// only if row ids exceed the largest int.
Run::State Run::finish(RecordFile &db)
{
    // Nobody waits on a window here: the whole table in one statement.
    while (step(db, std::numeric_limits<int>::max()) == State::More) {
    }
    return m_state;
}

// m_counts is a hash without a defined order, so every grouping has to sort its rows here.
void Run::makeTable()
{
    m_table.rows.clear();
    m_table.examinations = m_examinations;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        m_table.rows.append({it.key(), it.value()});
    auto byKey = [](const Row &a, const Row &b) { return a.key < b.key; };
    auto rankOf = [](const QStringList &order) {
        return [order](const Row &a, const Row &b) {
            // A key missing from `order` has index -1 and would sort first, so the list should
            // hold every key that addGroup() can produce.
            const qsizetype ia = order.indexOf(a.key), ib = order.indexOf(b.key);
            return ia < ib;
        };
    };
    switch (m_query.by) {
    case Grouping::Day:
    case Grouping::Month:
    case Grouping::Year:
        std::sort(m_table.rows.begin(), m_table.rows.end(), byKey);
        break;
    case Grouping::Doctor:
    case Grouping::Department:
        // Largest count first; equal counts fall back to the key, so the order is the same on
        // every run.
        std::sort(m_table.rows.begin(), m_table.rows.end(), [](const Row &a, const Row &b) {
            return a.count != b.count ? a.count > b.count : a.key < b.key;
        });
        break;
    case Grouping::Sex:
        std::sort(m_table.rows.begin(), m_table.rows.end(), rankOf({u"男"_s, u"女"_s, u"未知"_s}));
        break;
    case Grouping::Age: {
        // Built with the same ageBandLabel() that made the keys, so the texts match; records
        // without an age come last.
        QStringList order;
        for (int band = 0; band <= kTopBand; ++band)
            order.append(ageBandLabel(band));
        order.append(emptyKey());
        std::sort(m_table.rows.begin(), m_table.rows.end(), rankOf(order));
        break;
    }
    case Grouping::Organ:
        std::sort(m_table.rows.begin(), m_table.rows.end(), rankOf(organNames()));
        break;
    }
}

// `error` is written only on failure and keeps its old value otherwise.
std::optional<Table> count(RecordFile &db, const Query &query, QString *error)
{
    Run run(query);
    if (run.finish(db) != Run::State::Done) {
        if (error)
            *error = run.error();
        return std::nullopt;
    }
    return run.table();
}

QString toTsv(const Table &table)
{
    QString out = keyHeading(table.by) + u'\t' + countHeading(table.by) + u'\n';
    // Tabs and line breaks within a key become spaces, as either would break the two-column
    // layout. The key is copied first because replace() changes the string it is called on.
    for (const Row &row : table.rows)
        out += QString(row.key).replace(u'\t', u' ').replace(u'\n', u' ') + u'\t' + QString::number(row.count) + u'\n';
    // This is the number of examinations, not the sum of the rows above, which can differ by
    // organ.
    out += u"检查人数合计\t"_s + QString::number(table.examinations) + u'\n';
    return out;
}

} // namespace stats
