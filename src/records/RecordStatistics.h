#pragma once
// The department overview: examinations of a date range counted by day,
// month or year, by examining doctor, by referring department, by sex, by
// age band, or conclusion lines counted by the organs they name.
//
// The counting is SQL (GROUP BY over the record table, with the examination
// day as a group so that the date range applies to the groups, never pasted
// into the SQL), run a slice of records at a time on the caller's connection:
// the window runs one slice per turn of its event loop, the tool and the
// tests take the whole table as one slice. A change of the database between slices (a save, a
// delete) starts the count over, so a finished table is always one state of
// the file. Only examination items count; year and month items never do.
//
// Failures: step() returns Failed with error() set (in the system's own
// words); the table is then empty. Nothing here writes the database.
#include "RecordFile.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace stats {

enum class Grouping { Day, Month, Year, Doctor, Department, Sex, Age, Organ };

// Groupings in the order the window offers them, with the names of the
// command line ("day", "month", ...) and the window's captions.
const QList<Grouping> &groupings();
QString groupingName(Grouping by);
QString groupingCaption(Grouping by); // "按月"
std::optional<Grouping> groupingFromName(const QString &name);
// Heading of the key column ("月份", "检查医师", ...) and of the count column.
QString keyHeading(Grouping by);
// The name an export of the overview is offered under, without the suffix:
// "按月统计_2020-01-01至2020-12-31" (the two days in order).
QString exportName(Grouping by, QDate from, QDate to);

// A count axis of whole numbers: from 0 to `top` in steps of `step`
// (1, 2 or 5 times a power of ten), at most about six steps, `top` at
// least `highest` and at least 1.
struct CountAxis {
    qint64 top = 1;
    qint64 step = 1;
};
CountAxis countAxis(qint64 highest);
QString countHeading(Grouping by); // "检查人数", or "结论条数" by organ

struct Query {
    QDate from; // the two ends in either order, both days included
    QDate to;
    Grouping by = Grouping::Month;
};

struct Row {
    QString key;
    qint64 count = 0;
    bool operator==(const Row &) const = default;
};

struct Table {
    Grouping by = Grouping::Month;
    QList<Row> rows;        // in key order: time in order, sex 男 女 未知, age bands upwards, organs in slot order, names by count
    qint64 examinations = 0; // examinations in the range
};

// Texts the keys use for an empty field and for sexes and age bands.
QString emptyKey();                   // "未填写"
QString sexKey(qint64 sex);           // "男", "女", "未知"
QString ageBandKey(int unit, const QString &age); // "不满1岁", "0—9岁", ..., "80岁及以上", "未填写"

class Run {
public:
    explicit Run(const Query &query);

    enum class State { More, Done, Failed };
    // Counts the records of the next `records` row ids of the current
    // database of `db`.
    State step(RecordFile &db, int records = 20000);
    // Runs the rest at once.
    State finish(RecordFile &db);

    State state() const { return m_state; }
    const QString &error() const { return m_error; }
    // The table once Done.
    const Table &table() const { return m_table; }
    const Query &query() const { return m_query; }
    // Restarts caused by changes between slices.
    int restarts() const { return m_restarts; }

private:
    void reset();
    void addGroup(const QString &day, const QString &key, qint64 count);
    void makeTable();

    Query m_query;
    QString m_from, m_to; // "yyyy-MM-dd"
    State m_state = State::More;
    QString m_error;
    qint64 m_next = 0;       // last row id counted
    qint64 m_end = 0;        // the largest row id when the count began
    bool m_started = false;
    QVariant m_changes;      // the connection's change count when the run began
    QHash<QString, qint64> m_counts;
    qint64 m_examinations = 0;
    Table m_table;
    int m_restarts = 0;
};

// The whole count at once (the tool, tests); nullopt with `error` on failure.
std::optional<Table> count(RecordFile &db, const Query &query, QString *error = nullptr);

// The table as tab-separated lines: heading, rows, then "合计" with the
// number of examinations. Each line ends in "\n".
QString toTsv(const Table &table);

} // namespace stats
