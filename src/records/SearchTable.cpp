/*
 * Builds the SQL for a search table kept beside the records and installs it when the stored
 * definitions differ from those composed here. The same helper produces the words expression for
 * the first fill and for the triggers, so rows written either way have the same layout. The
 * comparison is on the exact SQL text, so a changed definition leads to a rebuild the next time
 * the table is ensured. Reading goes the other way through the unescape function, which undoes the
 * escaping done in SQL.
 */
#include "SearchTable.h"

#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsLog.h"
#include "SqliteSupport.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace search {

namespace {

namespace F = RecordSchema;

// The words expression over the record `row` ("NEW." or "").
QString wordsOf(const QString &row)
{
    struct Part
    {
        const QString &field;
        bool number;
    };
    // The order here is the layout of the words text and must agree with WordsField: Sex is 0,
    // ItemName 1, PatientName 2 and so on. The assertion below catches a changed count, not a
    // changed order.
    const Part parts[] = {{F::Sex, true},           {F::ItemName, false},   {F::PatientName, false},
                          {F::ReferringDoctor, false}, {F::ExaminingDoctor, false}, {F::AgeUnit, true},
                          {F::Age, false},           {F::AddressKind, true}, {F::Address, false},
                          {F::Department, false},    {F::Findings, false},   {F::Conclusion, false},
                          {F::Remarks, false}};
    static_assert(std::size(parts) == WordsFieldCount);
    QStringList pieces;
    for (const Part &p : parts) {
        const QString value = row + recordstore::quoted(p.field);
        // U+0002 has to be escaped before U+0001. In the other order a U+0001 would first become
        // U+0002 U+0004, and the second step would then escape that new U+0002 as well, giving
        // U+0002 U+0003 U+0004.
        pieces << (p.number ? u"CAST(ifnull(%1, 0) AS INTEGER)"_s.arg(value)
                            : u"replace(replace(ifnull(%1, ''), char(2), char(2, 3)), char(1), char(2, 4))"_s.arg(value));
    }
    // The join puts a break between fields and the suffix adds one after the last, so every field
    // is closed by a break. Sex 1 and item name "A" begin the text as 1, U+0001, A, U+0001.
    return pieces.join(u" || char(1) || "_s) + u" || char(1)"_s;
}

QStringList searchedFields()
{
    // This list decides which column changes fire the update trigger, so a field used in wordsOf
    // must also stand here; otherwise a change to it would leave a stale row in _search.
    return {F::Sex,     F::ItemName,    F::PatientName, F::ReferringDoctor, F::ExaminingDoctor,
            F::AgeUnit, F::Age,         F::AddressKind, F::Address,         F::Department,
            F::Findings, F::Conclusion, F::Remarks,     F::ExaminationTime};
}

const QString kTable = u"CREATE TABLE _search(rid INTEGER PRIMARY KEY, words TEXT NOT NULL, time TEXT)"_s;

QString insertTrigger()
{
    // rid is the primary key, so OR REPLACE overwrites a row already kept for this record instead
    // of failing the insert.
    return u"CREATE TRIGGER _search_insert AFTER INSERT ON _records BEGIN "
           "INSERT OR REPLACE INTO _search(rid, words, time) VALUES (NEW._rid, %1, NEW.%2); END"_s
        .arg(wordsOf(u"NEW."_s), recordstore::quoted(F::ExaminationTime));
}

QString updateTrigger()
{
    QStringList columns;
    for (const QString &f : searchedFields())
        columns << recordstore::quoted(f);
    return u"CREATE TRIGGER _search_update AFTER UPDATE OF %1 ON _records BEGIN "
           "INSERT OR REPLACE INTO _search(rid, words, time) VALUES (NEW._rid, %2, NEW.%3); END"_s
        .arg(columns.join(u", "_s), wordsOf(u"NEW."_s), recordstore::quoted(F::ExaminationTime));
}

const QString kDeleteTrigger =
    u"CREATE TRIGGER _search_delete AFTER DELETE ON _records BEGIN DELETE FROM _search WHERE rid = OLD._rid; END"_s;

// Where each record sits in the tree, read beside the words without walking
// the records themselves: renumbering the tree keeps it up to date at the
// cost of an index entry, not of a trigger.
QString placesIndex()
{
    return u"CREATE INDEX _search_places ON _records(_rid, _recno, _deleted, %1, %2)"_s.arg(recordstore::quoted(F::ItemIndex),
                                                                                            recordstore::quoted(F::ParentIndex));
}

// The largest item number, which every save looks up (RecordFile::maximum
// orders by this very expression). Item numbers never change once written.
QString numbersIndex()
{
    return u"CREATE INDEX _search_numbers ON _records(coalesce(%1, 0))"_s.arg(recordstore::quoted(F::ItemNumber));
}

// The definitions as SQLite keeps them, in name order.
QString expectedSchema()
{
    // The stored definitions are compared as one string sorted by object name, so a new object
    // must be added at its alphabetical place here and to the name list in kStoredSchema. If the
    // two disagree, the table is rebuilt on every ensureSearchTable call.
    return QStringList{kTable, kDeleteTrigger, insertTrigger(), numbersIndex(), placesIndex(), updateTrigger()}.join(u'\n');
}

const QString kStoredSchema =
    u"SELECT group_concat(sql, char(10)) FROM (SELECT sql FROM sqlite_master WHERE name IN "
    "('_search', '_search_insert', '_search_update', '_search_delete', '_search_places', '_search_numbers') ORDER BY name)"_s;

bool hasSearchedFields(RecordFile &db)
{
    for (const QString &f : searchedFields())
        if (!db.fieldExists(f))
            return false;
    return true;
}

} // namespace

bool searchTableReady(RecordFile &db)
{
    return hasSearchedFields(db) && db.queryValue(kStoredSchema).toString() == expectedSchema();
}

bool ensureSearchTable(RecordFile &db, QString *error)
{
    // Success here does not mean the table exists; searchTableReady tells that.
    if (!hasSearchedFields(db))
        return true;
    const QVariant stored = db.queryValue(kStoredSchema);
    if (stored.toString() == expectedSchema())
        return true;
    // A mismatch can also come from a query that failed, so the error is looked at before anything
    // is dropped.
    if (!db.lastError().isEmpty()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    // The triggers and indexes belong to _records and would outlive a dropped _search, so they are
    // dropped by name before being created again. The fill uses wordsOf with an empty prefix,
    // because a plain SELECT has no NEW row.
    const QString sql =
        u"DROP TRIGGER IF EXISTS _search_insert; DROP TRIGGER IF EXISTS _search_update; "
        "DROP TRIGGER IF EXISTS _search_delete; DROP INDEX IF EXISTS _search_places; DROP INDEX IF EXISTS _search_numbers; DROP TABLE IF EXISTS _search; %1; "
        "INSERT INTO _search(rid, words, time) SELECT _rid, %2, %3 FROM _records; %4; %5; %6; %7; %8;"_s
            .arg(kTable, wordsOf({}), recordstore::quoted(F::ExaminationTime), insertTrigger(), updateTrigger(), kDeleteTrigger,
                 placesIndex(), numbersIndex());
    if (!db.execute(sql)) {
        qCWarning(lcRecords).noquote() << "search table not made:" << db.lastError();
        if (error)
            *error = db.lastError();
        return false;
    }
    qCInfo(lcRecords).noquote() << "search table made for" << db.currentPath();
    return true;
}

QString unescapedField(QStringView stored)
{
    QString text;
    text.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // An escape as the last character has no partner and is copied as it stands. Otherwise the
        // pair becomes one character: A, U+0002, U+0004, B is read back as A, U+0001, B.
        if (stored[i].unicode() == kEscape && i + 1 < stored.size()) {
            ++i;
            text += QChar(stored[i].unicode() == 3 ? kEscape : kFieldEnd);
        } else {
            text += stored[i];
        }
    }
    return text;
}

} // namespace search
