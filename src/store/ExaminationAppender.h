#pragma once
// Appends examinations at the end of the record tree: a new year item, a new
// month item under the last year item, the examination item under the last
// month item, so the tree stays in pre-order with every subtree contiguous.
//
// Only the last year item and its last month item are compared with the
// examination's date, never older ones: an examination of an earlier month or
// year than the last one gets new year and month items at the end. start()
// reads them (and the next item number) from the file once, from the end of
// the tree where its shape allows; later appends follow what they wrote, so a
// long run of appends never searches the file.
//
// No transaction of its own: the caller opens one around the appends and
// rolls it back when an append fails. After a rollback, start() again.
#include "Examination.h"
#include "RecordFile.h"
#include "TreeItem.h"

#include <QList>
#include <QString>

#include <functional>

// Called after each item's record is completely written; returning false
// makes the append fail there (tests use it to break a save in the middle).
using ItemWrittenCheck = std::function<bool(const TreeItem &)>;

class ExaminationAppender
{
public:
    explicit ExaminationAppender(RecordFile &db);

    // Reads the last year and month items and the largest item number of the
    // current database.
    bool start();
    // Appends the items `exam` needs; `created` receives them in order (year,
    // month, examination, as far as created).
    bool append(const Examination &exam, QList<TreeItem> *created = nullptr, const ItemWrittenCheck &check = {});

    QString error() const { return m_error; }

private:
    bool readTreeEnd(int count);
    bool searchTreeEnd();
    bool appendFolder(int parentIndex, const QString &text, QList<TreeItem> *created, const ItemWrittenCheck &check,
                      TreeItem &item);
    bool appendExamination(const Examination &exam, int parentIndex, QList<TreeItem> *created,
                           const ItemWrittenCheck &check);
    bool addItemRecord(const TreeItem &item);
    bool written(const TreeItem &item, QList<TreeItem> *created, const ItemWrittenCheck &check);
    bool write(const QString &field, const QVariant &value);
    bool fail(const QString &message);

    RecordFile &m_db;
    bool m_started = false;
    int m_yearIndex = -1; // -1: no year item yet
    QString m_yearText;
    int m_monthIndex = -1; // -1: the last year item has no month item
    QString m_monthText;
    int m_nextItemNumber = 1;
    QString m_error;
};
