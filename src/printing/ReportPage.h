#pragma once
// The printed report: one page laid out in 0.01 mm units from the top-left
// margin corner, drawn on any paged device (a printer, a PDF writer, a print
// preview). It works on a plain snapshot of the values, taken when the print
// was asked for, never on the window's controls.
//
// A value that would reach the caption after it (or the end of the text
// area) is squeezed horizontally, down to 70 % of its width, and below that
// cut with "…"; a value that fits keeps its place and size. The title does
// the same within the text area, clear of the logo.
//
// A findings, conclusion or remarks text longer than its area does not run
// over the section below it: the lines that do not fit continue on further
// pages, each headed by the patient line, the section caption followed by
// "（续）" and the lines, one section under the other.
#include <QDate>
#include <QFont>
#include <QImage>
#include <QPagedPaintDevice>
#include <QString>

class QPainter;

namespace printing {

enum class Paper { K16, A4 };

// The one face of the page (Debian fonts-wqy-zenhei). Its Latin letters,
// digits and signs are exactly half as wide as a Chinese character, as the
// line breaking counts them, so a line of N bytes never runs wider than N
// half-width characters. Not the screen's face: that one shares glyphs
// between ideographs and radicals, so a PDF made with it gives "⻔诊号" for
// "门诊号" to anyone who copies its text.
inline constexpr char kReportFace[] = "WenQuanYi Zen Hei Mono";

// Every value of the page as it is to be printed; the composer removes the
// spaces the layout asks to remove.
struct ReportPageValues {
    QString title;          // already the one in force ("超声影像报告单" for a cleared title)
    QString addressCaption; // "地址", "门诊号", "部位", "住院号" or "床号"
    QString name;
    QString sex;
    QString age;
    QString ageUnit;
    QString address;
    QString department;
    QString findings;
    QString conclusion;
    QString remarks;
    QDate date;
    QString referringDoctor;
    QString examiningDoctor;
    bool examiningDoctorRaised = false; // the diagnosis tab's print: 10 units higher
    QImage picture;                     // null: no picture
    QSize canvasPixels{472, 184};       // on-screen size of the canvas the picture belongs to
    QImage logo;                        // null: no logo ("不显", or a file that is no picture)
};

// One row of the paper table, 0.01 mm.
struct PaperLayout {
    int pageWidth;
    int pageHeight;
    int leftMargin;
    int topMargin;
    int titleY;
    int conclusionCaptionY;
    int conclusionY;
    int remarksCaptionY;
    int remarksY;
    int dateLineY;
    int raisedDoctorY;
    int lowerUnderlineY;
    int footerY;
    int logoY;
};

const PaperLayout &paperLayout(Paper paper);

// The page's face at `points`, sized in page units.
QFont reportFont(int points, bool bold);

// The right end of the text area, in page units: a line of its full width
// (the remarks' lines are the widest). The values that end the patient and
// date lines stop there.
double textAreaRight();

// Sets the device's page to the paper's size, portrait, without margins (the
// layout places everything from the sheet's corner).
void setUpPage(QPagedPaintDevice &device, Paper paper);

// Draws the report on a device set up by setUpPage(), on as many pages as
// the texts need (one unless a text is longer than its area). `painter` is
// active on `device`. Returns the number of pages drawn.
int paintReport(QPainter &painter, QPagedPaintDevice &device, const ReportPageValues &values, Paper paper);

// The report as a PDF file; false with `error` set when it cannot be written.
bool writeReportPdf(const QString &path, const ReportPageValues &values, Paper paper, QString *error = nullptr);

// The date line's date: "2021年6月6日".
QString reportDate(const QDate &date);

} // namespace printing
