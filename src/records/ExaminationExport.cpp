/*
 * Turns the choices of an export into a record condition, and the values of a matching record into
 * one line of spreadsheet cells. Three orders have to agree: fields() sets the order in which
 * values are read, the Value positions name that same order, and headings() sets the columns that
 * row() fills by number. departmentFilter() and patientSexCode() prepare form texts for the filter
 * that condition() reads.
 */
#include "ExaminationExport.h"

#include "GbkText.h"
#include "ItemTexts.h"
#include "RecordCodes.h"
#include "RecordSchema.h"

using namespace Qt::Literals::StringLiterals;
using namespace RecordSchema;

namespace ExaminationExport {

namespace {

// Positions in fields().
enum Value { VTime, VName, VSex, VAgeUnit, VAge, VKind, VAddress, VConclusion, VDepartment, VReferring, VExamining,
             // Stays last, so that it equals the number of fields, 11 here, which row() asserts.
             VCount };

// Column of the address when its kind is 0 ("地址") in the row.
constexpr int kFirstAddressColumn = 4;

QString sexCell(qlonglong code)
{
    if (code == RecordCodes::Male)
        return u"男"_s;
    if (code == RecordCodes::Female)
        return u"女"_s;
    return u"未知"_s;
}

} // namespace

QString departmentFilter(const QString &comboText)
{
    // An empty result makes condition() leave the department out.
    if (comboText.isEmpty() || comboText == u"所有科"_s)
        return {};
    return gbk::removeAllSpaces(comboText);
}

int patientSexCode(const QString &sexText)
{
    if (sexText == u"男"_s)
        return RecordCodes::Male;
    if (sexText == u"女"_s)
        return RecordCodes::Female;
    return 0;
}

Condition condition(const ExportFilter &filter)
{
    const QDate low = std::min(filter.from, filter.to);
    const QDate high = std::max(filter.from, filter.to);
    // Whole days: times are kept to the millisecond, the last one of the upper day included.
    Condition c = Condition::ge(ExaminationTime, low.startOfDay()) && Condition::le(ExaminationTime, high.endOfDay())
                  && Condition::lt(ImageIndex, 4);
    if (filter.patient)
        c = c && Condition::eq(PatientName, filter.patient->name) && Condition::eq(Sex, filter.patient->sex);
    if (!filter.department.isEmpty())
        c = c && Condition::eq(Department, filter.department);
    return c;
}

const QStringList &fields()
{
    static const QStringList names = {ExaminationTime, PatientName, Sex, AgeUnit, Age, AddressKind, Address,
                                      Conclusion, Department, ReferringDoctor, ExaminingDoctor};
    return names;
}

const QStringList &headings()
{
    static const QStringList texts = {u"日期"_s, u"姓名"_s, u"性别"_s, u"年龄"_s, u"地址"_s, u"住院号"_s, u"门诊号"_s,
                                      u"床号"_s, u"部位"_s, u"诊断"_s, u"送检科室"_s, u"送检医师"_s, u"检查医师"_s};
    return texts;
}

QStringList row(const QVariantList &values)
{
    Q_ASSERT(values.size() == VCount);
    QStringList cells(headings().size());
    cells[0] = ItemTexts::dateTime(values[VTime].toDateTime());
    cells[1] = values[VName].toString();
    cells[2] = sexCell(values[VSex].toLongLong());
    // An age of 3 with unit code 1 gives "3月"; an unknown unit code leaves the bare number.
    cells[3] = values[VAge].toString()
               + RecordCodes::ageUnitCaption(static_cast<int>(values[VAgeUnit].toLongLong())).value_or(QString());
    const qlonglong kind = values[VKind].toLongLong();
    // Kind 2 ("门诊号") puts the address into cell 4 + 2 = 6. The other four address cells stay
    // empty, and so do all five for a kind outside 0 to 4.
    if (kind >= 0 && kind < RecordCodes::addressKindCaptions().size())
        cells[kFirstAddressColumn + kind] = values[VAddress].toString();
    cells[9] = values[VConclusion].toString();
    cells[10] = values[VDepartment].toString();
    cells[11] = values[VReferring].toString();
    cells[12] = values[VExamining].toString();
    return cells;
}

} // namespace ExaminationExport
