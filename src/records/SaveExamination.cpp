#include "SaveExamination.h"

#include "ItemRecord.h"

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
    if (appender.start() && appender.append(exam, &created, check)) {
        if (db.commit()) {
            result.ok = true;
            result.created = created;
            return result;
        }
        result.error = db.lastError();
    } else {
        result.error = appender.error();
    }
    // A failed commit may have ended the transaction already.
    if (db.inTransaction() && !db.rollback())
        result.error += QStringLiteral("; ") + db.lastError();
    return result;
}
