#pragma once
// The search of the records tab: which stored items match a name, doctors, a
// keyword and an exclusion word, walked in record order a slice at a time so
// that a caller can show results as they come and stop between slices.
//
// Every field is compared as the text the search defines: numbers in plain
// decimal (an empty number of an older file as 0), the examination time as
// "2021年6月5日9时30分". Name and doctor tests respect letter case, the
// keyword and the exclusion ignore it.
#include "RecordFile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace search {

enum class Scope { All, Conclusion, Findings };

struct Query
{
    QString name {};
    QString referrer {};
    QString examiner {};
    QString keyword {};
    QString exclude {};
    Scope scope = Scope::All;
};

// The boxes' texts with half- and full-width spaces removed.
Query cleaned(Query query);

enum class Refusal { None, Nothing, Overlap };
// Nothing to search for, or an exclusion word that holds or is held by a
// word searched for (the keyword; with all items, also name and doctors).
Refusal refusal(const Query &query);
inline const QString NothingMessage = QStringLiteral("您还没有输入要搜索的内容呢~");
inline const QString OverlapMessage = QStringLiteral("排除字与搜索内容有重叠！");

struct Result
{
    int index = 0;   // item index ("项目索引"), the record number - 1
    int sex = 0;     // 1 male, 2 female, else a year or month item
    QString text;    // the name, or the item text of a year or month
    QString path;    // "2021年\6月\5—张三"
    int number = 0;  // running number, 1 for the first result
    int icon() const { return sex == 1 ? 0 : sex == 2 ? 2 : 4; }
    QString sexText() const;
};

// One search over "超声库" (the current database must be it).
class Search
{
public:
    // Where the records are read from: the search table when it serves the
    // query, or the records' own fields (the rule as it stands, for tests and
    // benchmarks to compare with).
    enum class Source { Best, Records };
    Search(RecordFile &db, const Query &query, Source source = Source::Best);
    ~Search();
    Search(const Search &) = delete;
    Search &operator=(const Search &) = delete;

    // Reads up to `records` more records and appends their matches to
    // `found`. False once every record was read, or on failure (error()).
    bool step(int records, QList<Result> &found);
    bool finished() const { return m_done; }
    const QString &error() const { return m_error; }

    // Whether the search reads the search table (see SearchTable.h) rather
    // than the records' fields; the results are the same.
    bool fromTable() const { return m_fromTable; }

private:
    struct Matcher;
    qint64 stepRecords(int records, QList<Result> &found);
    qint64 stepWords(int records, QList<Result> &found);
    RecordFile &m_db;
    std::unique_ptr<Matcher> m_matcher;
    qint64 m_position = 0;
    bool m_done = false;
    bool m_fromTable = false;
    int m_numbered = 0;
    QString m_error;
};

// The whole search at once, for the database tool; false on failure.
bool searchAll(RecordFile &db, const Query &query, QList<Result> &found, QString *error = nullptr);

} // namespace search
