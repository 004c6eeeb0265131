#include "ReportSnapshot.h"

#include "Imaging.h"
#include "MainWindow.h"
#include "RecordsPage.h"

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
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(w))
        return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return {};
}

QDate dateOf(const MainWindow &window, const char *name)
{
    auto *box = window.control<QDateTimeEdit>(name);
    return box ? box->date() : QDate();
}

QSize sizeOf(const MainWindow &window, const char *name)
{
    auto *canvas = window.control<QWidget>(name);
    return canvas ? canvas->size() : QSize(472, 184);
}

} // namespace

printing::ReportPageValues diagnosisReport(const MainWindow &window, imaging::Imaging *imaging,
                                           const QString &title, const QImage &logo)
{
    printing::ReportPageValues v;
    v.title = title;
    v.logo = logo;
    v.addressCaption = textOf(window, "地址标签");
    v.name = textOf(window, "姓名编辑框");
    v.sex = textOf(window, "性别编辑框");
    v.age = textOf(window, "年龄编辑框");
    v.ageUnit = textOf(window, "岁标签");
    v.address = textOf(window, "地址编辑框");
    v.department = textOf(window, "送检科室组合框");
    v.findings = textOf(window, "超声所见编辑框");
    v.conclusion = textOf(window, "超声提示编辑框");
    v.remarks = textOf(window, "备注编辑框");
    v.date = dateOf(window, "检查日期框");
    v.referringDoctor = textOf(window, "送检医师组合框");
    v.examiningDoctor = textOf(window, "检查医师组合框");
    v.examiningDoctorRaised = true;
    if (imaging)
        v.picture = imaging->reportPicture();
    v.canvasPixels = sizeOf(window, "诊断画板");
    return v;
}

printing::ReportPageValues recordsReport(const MainWindow &window, RecordsPage *records, const QString &title,
                                         const QImage &logo)
{
    printing::ReportPageValues v;
    v.title = title;
    v.logo = logo;
    v.addressCaption = textOf(window, "地址记录标签");
    v.name = textOf(window, "姓名记录编辑框");
    v.sex = textOf(window, "性别记录编辑框");
    v.age = textOf(window, "年龄记录编辑框");
    v.ageUnit = textOf(window, "岁记录标签");
    v.address = textOf(window, "地址记录编辑框");
    v.department = textOf(window, "科室记录编辑框");
    v.findings = textOf(window, "描述记录编辑框");
    v.conclusion = textOf(window, "结论记录编辑框");
    v.remarks = textOf(window, "备注记录编辑框");
    v.date = dateOf(window, "记录日期框");
    v.referringDoctor = textOf(window, "送检医师记录编辑框");
    v.examiningDoctor = textOf(window, "检查医师记录编辑框");
    if (records)
        v.picture = QImage::fromData(records->shownPicture());
    v.canvasPixels = sizeOf(window, "记录画板");
    return v;
}
