/*
 * Copies what the diagnosis tab or the records tab shows into a ReportPageValues. Both public
 * functions go through readPage, which looks up the controls by the object names in a PageSources
 * table, so the tabs differ in their table and in where the picture comes from. A control that is
 * not found gives an empty text, a null date or a fixed canvas size, and the rest of the page is
 * still read.
 */
#include "ReportSnapshot.h"

#include "Imaging.h"
#include "MainWindow.h"
#include "RecordsPage.h"
#include "ReportBoxText.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Whatever kind of control the name stands for; line breaks as the report
// text has them (CR LF).
QString textOf(const MainWindow &window, const char *name)
{
    QWidget *w = window.control<QWidget>(name);
    // None of the four classes derives from another, so the order of the tests does not matter. A
    // null w fails each cast and ends at the empty string.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(w))
        return report::boxText(box);
    return {};
}

QDate dateOf(const MainWindow &window, const char *name)
{
    auto *box = window.control<QDateTimeEdit>(name);
    // Only the day is taken; the time of day in the box is dropped.
    return box ? box->date() : QDate();
}

QSize sizeOf(const MainWindow &window, const char *name)
{
    auto *canvas = window.control<QWidget>(name);
    // This is the size of the widget on screen at this moment; 472 by 184 stands in when there is
    // no canvas.
    return canvas ? canvas->size() : QSize(472, 184);
}

// The controls a page is read from: the source table of the page.
struct PageSources {
    const char *addressCaption;
    const char *name;
    const char *sex;
    const char *age;
    const char *ageUnit;
    const char *address;
    const char *department;
    const char *findings;
    const char *conclusion;
    const char *remarks;
    const char *date;
    const char *referringDoctor;
    const char *examiningDoctor;
    const char *canvas;
};

// The names must follow the field order of PageSources. They are all plain character pointers, so
// a swapped pair still compiles and puts one control's text into another field.
const PageSources kDiagnosisSources{"地址标签", "姓名编辑框", "性别编辑框", "年龄编辑框", "岁标签",
                                    "地址编辑框", "送检科室组合框", "超声所见编辑框", "超声提示编辑框",
                                    "备注编辑框", "检查日期框", "送检医师组合框", "检查医师组合框", "诊断画板"};
const PageSources kRecordsSources{"地址记录标签", "姓名记录编辑框", "性别记录编辑框", "年龄记录编辑框",
                                  "岁记录标签", "地址记录编辑框", "科室记录编辑框", "描述记录编辑框",
                                  "结论记录编辑框", "备注记录编辑框", "记录日期框", "送检医师记录编辑框",
                                  "检查医师记录编辑框", "记录画板"};

printing::ReportPageValues readPage(const MainWindow &window, const PageSources &from, const QString &title,
                                    const QImage &logo)
{
    printing::ReportPageValues v;
    v.title = title;
    v.logo = logo;
    v.addressCaption = textOf(window, from.addressCaption);
    v.name = textOf(window, from.name);
    v.sex = textOf(window, from.sex);
    v.age = textOf(window, from.age);
    v.ageUnit = textOf(window, from.ageUnit);
    v.address = textOf(window, from.address);
    v.department = textOf(window, from.department);
    v.findings = textOf(window, from.findings);
    v.conclusion = textOf(window, from.conclusion);
    v.remarks = textOf(window, from.remarks);
    v.date = dateOf(window, from.date);
    v.referringDoctor = textOf(window, from.referringDoctor);
    v.examiningDoctor = textOf(window, from.examiningDoctor);
    v.canvasPixels = sizeOf(window, from.canvas);
    return v;
}

} // namespace

printing::ReportPageValues diagnosisReport(const MainWindow &window, imaging::Imaging *imaging,
                                           const QString &title, const QImage &logo)
{
    printing::ReportPageValues v = readPage(window, kDiagnosisSources, title, logo);
    v.examiningDoctorRaised = true;
    if (imaging)
        v.picture = imaging->reportPicture();
    return v;
}

printing::ReportPageValues recordsReport(const MainWindow &window, RecordsPage *records, const QString &title,
                                         const QImage &logo)
{
    printing::ReportPageValues v = readPage(window, kRecordsSources, title, logo);
    // fromData works out the format from the bytes themselves; empty or undecodable data gives a
    // null image.
    if (records)
        v.picture = QImage::fromData(records->shownPicture());
    return v;
}
