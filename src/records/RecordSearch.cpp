#include "RecordSearch.h"

#include "GbkText.h"
#include "ItemTexts.h"
#include "RecordSchema.h"
#include "RecordsLog.h"
#include "SearchTable.h"
#include "SqliteSupport.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace search {

namespace {

namespace F = RecordSchema;

// The fields read, in this order.
enum Column {
    ItemIndex, ParentIndex, ItemName, Name, Sex, AgeUnit, Age, AddressKind, Address, Department,
    Findings, Conclusion, Remarks, Referrer, Examiner, Time, ColumnCount
};

const QString &fieldOf(Column c)
{
    static const QString fields[ColumnCount] = {F::ItemIndex, F::ParentIndex, F::ItemName, F::PatientName, F::Sex,
                                                F::AgeUnit, F::Age, F::AddressKind, F::Address, F::Department,
                                                F::Findings, F::Conclusion, F::Remarks, F::ReferringDoctor,
                                                F::ExaminingDoctor, F::ExaminationTime};
    return fields[c];
}

// A scanned record read by column. Only the columns a query needs are
// selected: SQLite builds every selected column of every row.
struct Row
{
    const RecordFile::ScanRow &row;
    const int *position; // in the selected fields, per column

    QStringView text(Column c) const { return row.text(position[c]); }
    qint64 integer(Column c) const { return row.integer(position[c]); }
    bool isNull(Column c) const { return row.isNull(position[c]); }
};

constexpr Column kTextColumns[] = {ItemName, Name, Age, Address, Department, Findings, Conclusion, Remarks, Referrer, Examiner};
constexpr Column kNumberColumns[] = {Sex, AgeUnit, AddressKind};

// Characters whose case-insensitive match is the plain match: ASCII other
// than letters and the CJK blocks. A word made only of them is compared the
// fast way.
bool caseless(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return !((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'));
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || c.isSurrogate();
}

bool onlyOf(const QString &word, QStringView allowed)
{
    for (QChar c : word)
        if (!allowed.contains(c))
            return false;
    return true;
}

// What a number field or the time field can hold when read as text.
const QString kNumberChars = u"-0123456789"_s;
const QString kTimeChars = u"0123456789年月日时分秒"_s;

// A number as plain decimal text, as QString::number writes it, without
// allocating: every record has three of them.
QStringView decimal(qint64 value, char16_t (&buffer)[24])
{
    int at = 24;
    const bool negative = value < 0;
    quint64 rest = negative ? 0 - quint64(value) : quint64(value);
    do {
        buffer[--at] = char16_t('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (negative)
        buffer[--at] = u'-';
    return QStringView(buffer + at, 24 - at);
}

// The time field's text from its stored form "yyyy-MM-ddTHH:mm:ss.zzz",
// as ItemTexts::dateTime writes it; empty when it is not that.
QStringView timeText(QStringView stored, char16_t (&buffer)[40])
{
    if (stored.size() != 23)
        return {};
    int n[6];
    const int at[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
    for (int k = 0; k < 6; ++k) {
        int v = 0;
        for (int i = at[k][0]; i < at[k][0] + at[k][1]; ++i) {
            const char16_t c = stored[i].unicode();
            if (c < '0' || c > '9')
                return {};
            v = v * 10 + (c - '0');
        }
        n[k] = v;
    }
    if (!QDate::isValid(n[0], n[1], n[2]) || n[3] > 23 || n[4] > 59 || n[5] > 59)
        return {};
    int length = 0;
    auto put = [&](int value, char16_t unit) {
        char16_t digits[6];
        int d = 0;
        do {
            digits[d++] = char16_t('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (d > 0)
            buffer[length++] = digits[--d];
        buffer[length++] = unit;
    };
    put(n[0], u'年');
    put(n[1], u'月');
    put(n[2], u'日');
    if (n[3] != 0 || n[4] != 0 || n[5] != 0) {
        put(n[3], u'时');
        if (n[4] != 0 || n[5] != 0)
            put(n[4], u'分');
        if (n[5] != 0)
            put(n[5], u'秒');
    }
    return QStringView(buffer, length);
}

// Case folding of a text character where the word to find holds only ASCII
// and caseless characters: ASCII letters fold to lower case, and the only
// other characters whose case folding gives an ASCII letter are the Kelvin
// sign and the long s; everything else can only match itself.
char16_t asciiFold(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + 32);
    if (c == 0x212A)
        return u'k';
    if (c == 0x017F)
        return u's';
    return c;
}

// A word to find in any of the searched fields, with what it can match.
struct Word
{
    enum class Compare { Plain, AsciiFolded, Folded };
    QString text;
    QString folded; // for AsciiFolded
    Compare compare = Compare::Folded;
    bool inNumbers = false;
    bool inTime = false;

    explicit Word(const QString &word)
        : text(word)
    {
        bool plain = true;
        bool ascii = true;
        for (QChar c : word) {
            plain = plain && caseless(c);
            ascii = ascii && (caseless(c) || c.unicode() < 0x80);
        }
        compare = plain ? Compare::Plain : ascii ? Compare::AsciiFolded : Compare::Folded;
        for (QChar c : word)
            folded += QChar(asciiFold(c.unicode()));
        inNumbers = onlyOf(word, kNumberChars);
        inTime = onlyOf(word, kTimeChars);
    }

    bool in(QStringView field) const
    {
        switch (compare) {
        case Compare::Folded:
            return field.contains(text, Qt::CaseInsensitive);
        case Compare::AsciiFolded:
            return containsFolded(field);
        case Compare::Plain:
            break;
        }
        // The plain compare of the standard library: cheaper than the
        // toolkit's on the many short fields of a record.
        const std::u16string_view haystack(reinterpret_cast<const char16_t *>(field.utf16()), size_t(field.size()));
        const std::u16string_view needle(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
        return haystack.find(needle) != std::u16string_view::npos;
    }

    bool containsFolded(QStringView field) const
    {
        const qsizetype n = folded.size();
        const char16_t *f = reinterpret_cast<const char16_t *>(folded.utf16());
        const char16_t *h = reinterpret_cast<const char16_t *>(field.utf16());
        for (qsizetype start = 0; start + n <= field.size(); ++start) {
            qsizetype i = 0;
            while (i < n && asciiFold(h[start + i]) == f[i])
                ++i;
            if (i == n)
                return true;
        }
        return false;
    }

    // In the search table's words of a record (every field but the time)
    // or in its time.
    bool inWords(QStringView words, QStringView storedTime) const
    {
        // The toolkit's vectorised search pays on one long text.
        if (compare == Compare::Plain ? words.contains(text) : in(words))
            return true;
        char16_t buffer[40];
        return inTime && in(timeText(storedTime, buffer));
    }

    bool inAnyField(const Row &v) const
    {
        for (Column c : kTextColumns)
            if (in(v.text(c)))
                return true;
        if (inNumbers) {
            for (Column c : kNumberColumns) {
                char16_t buffer[24];
                if (in(decimal(v.integer(c), buffer)))
                    return true;
            }
        }
        if (inTime) {
            char16_t buffer[40];
            if (in(timeText(v.text(Time), buffer)))
                return true;
        }
        return false;
    }
};

} // namespace

Query cleaned(Query query)
{
    for (QString *text : {&query.name, &query.referrer, &query.examiner, &query.keyword, &query.exclude})
        *text = gbk::removeAllSpaces(*text);
    return query;
}

// An exclusion overlaps a word that holds it: every match would contain
// what it excludes, so nothing could be found. An exclusion that holds the
// word is a narrower search ("结石" but not "胆囊结石") and is allowed.
static bool overlap(const QString &word, const QString &exclude)
{
    return !word.isEmpty() && word.contains(exclude);
}

Refusal refusal(const Query &q)
{
    if (q.name.isEmpty() && q.referrer.isEmpty() && q.examiner.isEmpty() && q.keyword.isEmpty() && q.exclude.isEmpty())
        return Refusal::Nothing;
    if (q.exclude.isEmpty())
        return Refusal::None;
    if (overlap(q.keyword, q.exclude))
        return Refusal::Overlap;
    if (q.scope == Scope::All
        && (overlap(q.name, q.exclude) || overlap(q.referrer, q.exclude) || overlap(q.examiner, q.exclude)))
        return Refusal::Overlap;
    return Refusal::None;
}

QString Result::sexText() const
{
    return sex == 1 ? u"男"_s : sex == 2 ? u"女"_s : QString();
}

struct Search::Matcher
{
    Query query;
    Word keyword;
    Word exclude;
    struct Folder
    {
        QString text;
        qint64 parent;
    };
    QHash<qint64, Folder> folders; // year and month items by item index
    QStringList fields;              // selected, in this order
    int position[ColumnCount];

    explicit Matcher(const Query &q)
        : query(q), keyword(q.keyword), exclude(q.exclude)
    {
        bool needed[ColumnCount] = {};
        for (Column c : {ItemIndex, ParentIndex, ItemName, Name, Sex})
            needed[c] = true;
        needed[Referrer] = !q.referrer.isEmpty();
        needed[Examiner] = !q.examiner.isEmpty();
        if (!q.keyword.isEmpty() || !q.exclude.isEmpty()) {
            if (q.scope == Scope::All)
                std::fill(std::begin(needed), std::end(needed), true);
            needed[Conclusion] = needed[Conclusion] || q.scope == Scope::Conclusion;
            needed[Findings] = needed[Findings] || q.scope == Scope::Findings;
        }
        for (int c = 0; c < ColumnCount; ++c) {
            position[c] = needed[c] ? int(fields.size()) : -1;
            if (needed[c])
                fields << fieldOf(Column(c));
        }
    }

    bool matches(const Row &v) const
    {
        if (!nameAndDoctorsMatch(v.text(Name), v.text(Referrer), v.text(Examiner)))
            return false;
        const Query &q = query;
        if (q.scope != Scope::All && !(q.keyword.isEmpty() && q.exclude.isEmpty())) {
            const QStringView text = v.text(q.scope == Scope::Conclusion ? Conclusion : Findings);
            return (q.keyword.isEmpty() || keyword.in(text)) && (q.exclude.isEmpty() || !exclude.in(text));
        }
        return allItemsMatch(v.integer(Sex), [&](const Word &w) { return w.inAnyField(v); });
    }

    // matches() for a record read from the search table.
    bool matchesWords(qint64 sex, QStringView name, QStringView referrer, QStringView examiner, QStringView words,
                      QStringView time) const
    {
        return nameAndDoctorsMatch(name, referrer, examiner)
            && allItemsMatch(sex, [&](const Word &w) { return w.inWords(words, time); });
    }

    bool nameAndDoctorsMatch(QStringView name, QStringView referrer, QStringView examiner) const
    {
        const Query &q = query;
        return (q.name.isEmpty() || name.contains(q.name)) && (q.referrer.isEmpty() || referrer.contains(q.referrer))
            && (q.examiner.isEmpty() || examiner.contains(q.examiner));
    }

    // The keyword and the exclusion word over all items, with the rule for
    // "男" and "女"; `found(word)` looks for a word in every searched field.
    template <typename Found>
    bool allItemsMatch(qint64 sex, const Found &found) const
    {
        const Query &q = query;
        const bool k = !q.keyword.isEmpty();
        const bool x = !q.exclude.isEmpty();
        if (!k && !x)
            return true;
        if ((q.keyword == u"男"_s && sex == 1) || (q.keyword == u"女"_s && sex == 2))
            return !x || !found(exclude);
        if ((q.exclude == u"男"_s && sex == 1) || (q.exclude == u"女"_s && sex == 2))
            return false;
        return (!k || found(keyword)) && (!x || !found(exclude));
    }

    QString path(qint64 parent, QStringView own) const
    {
        QString path = own.toString();
        for (int depth = 0; parent >= 0 && depth < 2; ++depth) {
            const auto it = folders.constFind(parent);
            if (it == folders.constEnd())
                break;
            path = it->text + u'\\' + path;
            parent = it->parent;
        }
        return path;
    }
};

// A query the search table can answer: a keyword or an exclusion word over
// all items, and no word holding the characters the table marks fields with.
static bool tableServes(const Query &q)
{
    if (q.scope != Scope::All || (q.keyword.isEmpty() && q.exclude.isEmpty()))
        return false;
    for (const QString *text : {&q.name, &q.referrer, &q.examiner, &q.keyword, &q.exclude})
        for (QChar c : *text)
            if (c.unicode() >= 1 && c.unicode() <= 4)
                return false;
    return true;
}

// A field of the search table's words as the record holds it.
static QString fieldText(QStringView stored)
{
    return stored.contains(QChar(kEscape)) ? unescapedField(stored) : stored.toString();
}

Search::Search(RecordFile &db, const Query &query, Source source)
    : m_db(db), m_matcher(std::make_unique<Matcher>(query))
{
    m_fromTable = source == Source::Best && tableServes(query) && searchTableReady(db);
}

Search::~Search() = default;

bool Search::step(int records, QList<Result> &found)
{
    if (m_done)
        return false;
    const qint64 next = m_fromTable ? stepWords(records, found) : stepRecords(records, found);
    if (next < 0) {
        m_error = m_db.lastError();
        m_done = true;
        return false;
    }
    m_position = next;
    m_done = next == 0;
    return !m_done;
}

qint64 Search::stepRecords(int records, QList<Result> &found)
{
    Matcher &m = *m_matcher;
    return m_db.scan(m.fields, m_position, records, [&](const RecordFile::ScanRow &row) {
        const Row v {row, m.position};
        const qint64 sex = v.integer(Sex);
        const bool examination = sex == 1 || sex == 2;
        if (!examination)
            m.folders.insert(v.integer(ItemIndex), {v.text(ItemName).toString(), v.integer(ParentIndex)});
        if (!m.matches(v))
            return;
        Result r;
        r.index = row.number() - 1;
        r.sex = int(sex);
        r.text = (examination ? v.text(Name) : v.text(ItemName)).toString();
        r.path = m.path(v.isNull(ParentIndex) ? -1 : v.integer(ParentIndex), v.text(ItemName));
        r.number = ++m_numbered;
        found.append(r);
    });
}

// The same slice from the search table: the tree fields of the records, then
// their words beside them, row for row. A table that does not hold the same
// rows as the records is left for the rest of the search, and the slice is
// read again from the records.
qint64 Search::stepWords(int records, QList<Result> &found)
{
    Matcher &m = *m_matcher;
    struct Place
    {
        qint64 row;
        int number;
        bool deleted;
        qint64 index;
        qint64 parent; // -1 when empty
    };
    std::vector<Place> places;
    places.reserve(size_t(records));
    static const QString placesSql = u"SELECT _rid, _recno, _deleted, %1, %2 FROM _records INDEXED BY _search_places WHERE _rid > ?1 ORDER BY _rid LIMIT ?2"_s
                                         .arg(recordstore::quoted(RecordSchema::ItemIndex), recordstore::quoted(RecordSchema::ParentIndex));
    const qint64 next = m_db.scanQuery(placesSql, m_position, records, [&](const RecordFile::ScanRow &row) {
        places.push_back({row.rowId(), row.number(), row.integer(0) != 0, row.integer(1), row.isNull(2) ? -1 : row.integer(2)});
    });
    if (next < 0)
        return -1;

    const bool withTime = m.keyword.inTime || m.exclude.inTime;
    static const QString wordsSql = u"SELECT rid, 0, words FROM _search WHERE rid > ?1 ORDER BY rid LIMIT ?2"_s;
    static const QString wordsAndTimeSql = u"SELECT rid, 0, words, time FROM _search WHERE rid > ?1 ORDER BY rid LIMIT ?2"_s;
    QList<Result> slice;
    int numbered = m_numbered;
    size_t at = 0;
    bool same = true;
    const qint64 read = m_db.scanQuery(withTime ? wordsAndTimeSql : wordsSql, m_position, records,
                                       [&](const RecordFile::ScanRow &row) {
        if (!same || at >= places.size() || places[at].row != row.rowId()) {
            same = false;
            return;
        }
        const Place &p = places[at++];
        if (p.deleted)
            return;
        const QStringView words = row.text(0);
        const QStringView time = withTime ? row.text(1) : QStringView();
        QStringView field[WordsExaminer + 1];
        qsizetype start = 0;
        for (QStringView &f : field) {
            const qsizetype end = words.indexOf(QChar(kFieldEnd), start);
            if (end < 0) {
                same = false;
                return;
            }
            f = words.sliced(start, end - start);
            start = end + 1;
        }
        const qint64 sex = field[WordsSex].toLongLong();
        const bool examination = sex == 1 || sex == 2;
        if (!examination)
            m.folders.insert(p.index, {fieldText(field[WordsItemName]), p.parent});
        if (!m.matchesWords(sex, field[WordsName], field[WordsReferrer], field[WordsExaminer], words, time))
            return;
        Result r;
        r.index = p.number - 1;
        r.sex = int(sex);
        const QString itemName = fieldText(field[WordsItemName]);
        r.text = examination ? fieldText(field[WordsName]) : itemName;
        r.path = m.path(p.parent, itemName);
        r.number = ++numbered;
        slice.append(r);
    });
    if (read < 0)
        return -1;
    if (!same || at != places.size()) {
        qCWarning(lcRecords).noquote() << "the search table does not match the records; searching the records";
        m_fromTable = false;
        return stepRecords(records, found);
    }
    m_numbered = numbered;
    found.append(slice);
    return next;
}

bool searchAll(RecordFile &db, const Query &query, QList<Result> &found, QString *error)
{
    Search search(db, query);
    while (search.step(4096, found)) {
    }
    if (error)
        *error = search.error();
    return search.error().isEmpty();
}

} // namespace search
