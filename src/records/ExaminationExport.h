#pragma once
// Which examinations the spreadsheet export takes and the row each one
// fills. Dates count as whole days, both ends of the range included in
// either order; only examination items count (year and month items carry
// folder icons); optionally one patient by name and sex, and one referring
// department.
#include "Condition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

struct ExportPatient
{
    QString name; // compared exactly
    int sex = 0;  // 1 male, 2 female, 0 unknown
};

struct ExportFilter
{
    QDate from; // the two ends, in either order
    QDate to;
    std::optional<ExportPatient> patient;
    QString department; // compared exactly; empty for every department
};

namespace ExaminationExport {

// The department the export compares for the text of its combo box: none
// for "所有科" or an empty text, else the text without its spaces.
QString departmentFilter(const QString &comboText);
// "男" 1, "女" 2, anything else 0.
int patientSexCode(const QString &sexText);

Condition condition(const ExportFilter &filter);

// The record fields a row is made of, in the order row() takes their values.
const QStringList &fields();
// Row 1 of the sheet.
const QStringList &headings();
// The 13 cells of one examination from the values of fields().
QStringList row(const QVariantList &values);

} // namespace ExaminationExport
