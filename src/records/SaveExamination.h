#pragma once
// Saving an examination into "超声库": its year and month items when needed,
// then the examination record with the particulars, the three report texts
// and the picture. The whole save is one transaction, so either all of it is
// stored or nothing.
#include "ExaminationAppender.h"

struct SaveResult
{
    bool ok = false;
    QString error;
    // The items the tree gains, in order (year, month, examination). Only
    // the ones that were kept: empty when the save failed.
    QList<TreeItem> created;
};

SaveResult saveExamination(RecordFile &db, const Examination &exam, const ItemWrittenCheck &check = {});

// Why the diagnosis page may not save `exam`, in the words shown to the
// doctor, or empty when it may. Every examination has a name, and a sex of
// exactly "男" or "女": the stored code would turn anything else into 女.
QString saveRefusal(const Examination &exam);
