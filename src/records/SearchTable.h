#pragma once
// The search table of "超声库": beside every record, its searched fields as
// one text, so that a keyword search reads one value per record instead of
// fourteen. Triggers keep it in the statement (and so the transaction) of
// every insert, change and delete of a record, whoever makes it; renumbering
// the tree touches none of its fields and so never fires them.
//
// One row per record, keyed by the record's row id:
//   words  the sex as a number, then item name, name, referring doctor,
//          examining doctor, age unit, age, address kind, address,
//          department, findings, conclusion and remarks; numbers in plain
//          decimal (empty as 0), an empty text as nothing, each field ended
//          by U+0001. Inside a field U+0002 is written U+0002 U+0003 and
//          U+0001 is written U+0002 U+0004, so no field holds the break.
//   time   the examination time as stored.
// Beside it two indexes of the records: where each record sits in the tree,
// for the search, and the largest item number, for every save.
//
// A word without the characters U+0001 to U+0004 is found in the escaped
// text exactly where it is found in the field itself, with or without
// letter case.
#include <QString>
#include <QStringView>

class RecordFile;

namespace search {

inline constexpr char16_t kFieldEnd = 1;
inline constexpr char16_t kEscape = 2;

enum WordsField { WordsSex, WordsItemName, WordsName, WordsReferrer, WordsExaminer, WordsFieldCount = 13 };

// Gives the current database the table and its triggers, filled from the
// records, when it lacks them or holds another version of them: one atomic
// step, joining an open transaction. A database without the fields of
// "超声库" is left alone. False, with the reason, when it could not be done;
// the database is then as it was, and searches read the records themselves.
bool ensureSearchTable(RecordFile &db, QString *error = nullptr);

// Whether the current database holds the table and triggers as written here.
bool searchTableReady(RecordFile &db);

// The field text the escaped `stored` stands for.
QString unescapedField(QStringView stored);

} // namespace search
