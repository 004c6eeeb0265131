/*
 * Validates and stores an examination. The save opens a transaction, lets the appender write the
 * tree items and the record, then runs the side-table steps against the new item's number, and
 * commits last. A failure at any of these steps leads to the single rollback at the end, so
 * created items reach the result only after a successful commit.
 */
#include "SaveExamination.h"

#include "ItemRecord.h"
#include "RecordSchema.h"
#include "SideTableSteps.h"

#include "GbkText.h"

namespace {

// The tables kept beside the records learn of the examination item just
// written, inside the same transaction.
bool writeSideTables(RecordFile &db, const Examination &exam, const QList<TreeItem> &created, QString *error)
{
    // With no created item there is no new record whose number the side tables could take.
    if (created.isEmpty())
        return true;
    if (!ItemRecord::goToItem(db, created.last().index, error))
        return false;
    const qint64 itemNumber = db.read(RecordSchema::ItemNumber).toLongLong();
    return runSavedSteps(db, exam, itemNumber, error);
}

} // namespace

QString saveRefusal(const Examination &exam)
{
    using namespace Qt::Literals::StringLiterals;
    // Spaces are removed first, so a name made only of spaces counts as missing.
    if (gbk::removeSpaces(exam.name).isEmpty())
        return u"请输入姓名。"_s;
    if (exam.sex != u"男"_s && exam.sex != u"女"_s)
        return u"请选择性别。"_s;
    return {};
}

SaveResult saveExamination(RecordFile &db, const Examination &exam, const ItemWrittenCheck &check)
{
    SaveResult result;
    if (!ItemRecord::useMainDatabase(db, &result.error))
        return result;
    if (!db.begin()) {
        result.error = db.lastError();
        return result;
    }
    ExaminationAppender appender(db);
    QList<TreeItem> created;
    QString sideError;
    if (appender.start() && appender.append(exam, &created, check)
        && writeSideTables(db, exam, created, &sideError)) {
        if (db.commit()) {
            result.ok = true;
            result.created = created;
            return result;
        }
        result.error = db.lastError();
    } else {
        // An empty sideError means the appender stopped the chain, so its error is the one to
        // report.
        result.error = sideError.isEmpty() ? appender.error() : sideError;
    }
    // A failed commit may have ended the transaction already.
    if (db.inTransaction() && !db.rollback())
        result.error += QStringLiteral("; ") + db.lastError();
    return result;
}
