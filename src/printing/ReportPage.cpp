#include "ReportPage.h"

#include "AtomicFile.h"
#include "GbkText.h"
#include "LineBreak.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace printing {

namespace {

//                           width  height  left  top  title conclCap concl remCap remarks date  raised under footer logo
const PaperLayout kA4Layout{21000, 29700, 1800, 2100, 0, 17400, 18000, 20910, 21510, 23860, 23850, 24410, 24680, -300};
const PaperLayout k16KLayout{19700, 27100, 1700, 1000, 180, 16900, 17500, 20410, 21010, 23160, 23150, 23710, 23980, -200};

constexpr double kUnitsPerPoint = 2540.0 / 72.0;
constexpr double kUnitsPerCanvasPixel = 35.2;
constexpr int kPatientLineY = 1880;
constexpr int kPatientUnderlineY = 2430;
constexpr int kFindingsCaptionY = 9150;
constexpr int kFindingsY = 9750;
constexpr int kPenWidth = 20;
// Continuation pages: where the first continued section starts, the gap
// from a caption to its text (as on the first page) and between sections.
constexpr int kContinuedY = 3000;
constexpr int kCaptionToText = kFindingsY - kFindingsCaptionY;
constexpr int kBetweenSections = 400;

// A value keeps this much room before the next caption.
constexpr int kGapBeforeCaption = 100;

QString withoutSpaces(QString text)
{
    text.remove(u' ');
    text.remove(QChar(0x3000));
    return text;
}

// A value narrower than this share of its own width is cut instead.
constexpr double kNarrowest = 0.7;

// What a value of the page becomes in the room it has.
enum class Overflow {
    Squeeze,       // a text line: squeezed as far as needed, never cut
    SqueezeOrCut,  // a value: squeezed down to kNarrowest, below that cut with "…"
};

struct Fitted {
    QString text;       // as drawn: the value, or its beginning and "…"
    double scale = 1.0; // horizontal squeeze, 1 when it fits
    double width = 0;   // as drawn, in page units
};

// Text and lines in page units (0.01 mm from the margin corner).
class PageWriter {
public:
    explicit PageWriter(QPainter &painter)
        : m_painter(painter)
        , m_dot(2540.0 / std::max(1, painter.device()->logicalDpiY()))
    {
    }

    QFont font(int points, bool bold) const { return reportFont(points, bold); }

    // Placed by the top-left corner of its first character, at its own size.
    void text(int x, int y, const QString &text, int points, bool bold = false)
    {
        if (!text.isEmpty())
            draw(x, y, text, font(points, bold), 1.0);
    }

    // The same, ending no further right than `right`; returns what was drawn.
    Fitted textIn(int x, int y, const QString &text, int points, bool bold, double right, Overflow overflow)
    {
        const Fitted fitted = fit(text, font(points, bold), right - x, overflow);
        if (!fitted.text.isEmpty())
            draw(x, y, fitted.text, font(points, bold), fitted.scale);
        return fitted;
    }

    // Centred on `centre` within [left, right] when the Part's own place
    // `x` does not keep it there.
    void centredIn(int x, int y, const QString &text, int points, bool bold, double centre, double left, double right)
    {
        const QFont f = font(points, bold);
        const double natural = QFontMetricsF(f).horizontalAdvance(text);
        if (x >= left && x + natural <= right) {
            draw(x, y, text, f, 1.0);
            return;
        }
        const Fitted fitted = fit(text, f, 2 * std::min(centre - left, right - centre), Overflow::SqueezeOrCut);
        draw(centre - fitted.width / 2, y, fitted.text, f, fitted.scale);
    }

    // The advance from one printed line to the next, and for an empty line.
    double lineStep(int points) const { return QFontMetricsF(font(points, false)).height() + 2 * m_dot; }
    double emptyStep(int points) const { return QFontMetricsF(font(points, false)).height(); }

    void line(int x1, int x2, int y)
    {
        m_painter.setPen(QPen(Qt::black, kPenWidth));
        m_painter.drawLine(QPointF(x1, y), QPointF(x2, y));
    }

private:
    static Fitted fit(const QString &text, const QFont &f, double room, Overflow overflow)
    {
        const QFontMetricsF metrics(f);
        const double width = metrics.horizontalAdvance(text);
        if (width <= room || text.isEmpty())
            return {text, 1.0, width};
        if (overflow == Overflow::Squeeze || width * kNarrowest <= room)
            return {text, room / width, room};
        // The longest beginning that, with "…", still fits at the narrowest.
        const QString ellipsis = u"…"_s;
        QString kept;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString longer = kept + text.mid(i, n);
            if (metrics.horizontalAdvance(longer + ellipsis) * kNarrowest > room)
                break;
            kept = longer;
            i += n;
        }
        const QString shown = kept + ellipsis;
        const double shownWidth = metrics.horizontalAdvance(shown);
        const double scale = std::clamp(room / shownWidth, kNarrowest, 1.0);
        return {shown, scale, shownWidth * scale};
    }

    void draw(double x, int y, const QString &text, const QFont &f, double scale)
    {
        m_painter.setFont(f);
        const QPointF baseline(x, y + QFontMetricsF(f).ascent());
        if (scale >= 1.0) {
            m_painter.drawText(baseline, text);
            return;
        }
        m_painter.save();
        m_painter.translate(baseline);
        m_painter.scale(scale, 1.0);
        m_painter.drawText(QPointF(0, 0), text);
        m_painter.restore();
    }

    QPainter &m_painter;
    double m_dot; // one device dot in page units
};

// A multi-line text of the page and what of it is still to be printed.
struct TextBlock {
    QString caption;
    int points;
    int bytes; // per line
    QStringList lines;
};

// The room of a text line: `bytes` half-width characters of the face.
double lineRoom(int points, int bytes) { return bytes * reportFont(points, false).pixelSize() / 2.0; }

QStringList printedLines(const QString &text, int width)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression breaks(u"\r\n|\r|\n"_s);
    return breakLines(text, width).split(breaks);
}

// Writes lines from `y` while they fit above `limit`; at least one when
// `atLeastOne`. Removes the written lines from `lines`, returns the next y.
double writeLines(PageWriter &page, QStringList &lines, int points, int bytes, double y, int limit, bool atLeastOne)
{
    const double room = lineRoom(points, bytes);
    const QFontMetricsF metrics(page.font(points, false));
    int written = 0;
    for (const QString &line : std::as_const(lines)) {
        if (y + metrics.height() > limit && !(atLeastOne && written == 0))
            break;
        page.textIn(0, qRound(y), line, points, false, room, Overflow::Squeeze);
        y += line.isEmpty() ? page.emptyStep(points) : page.lineStep(points);
        ++written;
    }
    lines.remove(0, written);
    return y;
}

int addressBytes(const ReportPageValues &v) { return gbk::byteLength(v.addressCaption); }

void patientLine(PageWriter &page, const ReportPageValues &v)
{
    const int captionBytes = addressBytes(v);
    const int departmentCaptionX = captionBytes == 6 ? 13564 : 13000;
    page.text(0, kPatientLineY, u"姓名"_s, 16, true);
    page.text(4000, kPatientLineY, u"性别"_s, 16, true);
    page.text(6500, kPatientLineY, u"年龄"_s, 16, true);
    page.text(9000, kPatientLineY, v.addressCaption, 16, true);
    page.text(departmentCaptionX, kPatientLineY, u"科室"_s, 16, true);

    // Each value ends before the caption that follows it.
    const auto value = [&page](int x, const QString &text, double right) {
        page.textIn(x, kPatientLineY, text, 13, false, right, Overflow::SqueezeOrCut);
    };
    value(1250, withoutSpaces(v.name), 4000 - kGapBeforeCaption);
    value(5250, withoutSpaces(v.sex), 6500 - kGapBeforeCaption);
    value(7750, withoutSpaces(v.age) + withoutSpaces(v.ageUnit), 9000 - kGapBeforeCaption);
    if (captionBytes == 4 || captionBytes == 6) {
        const int addressX = captionBytes == 4 ? 10250 : 10814;
        value(addressX, withoutSpaces(v.address), departmentCaptionX - kGapBeforeCaption);
        value(addressX + 4000, withoutSpaces(v.department), textAreaRight());
    }

    page.line(1050, 3900, kPatientUnderlineY);
    page.line(5050, 6400, kPatientUnderlineY);
    page.line(7550, 8900, kPatientUnderlineY);
    if (captionBytes == 4) {
        page.line(10100, 12900, kPatientUnderlineY);
        page.line(14100, 16630, kPatientUnderlineY);
    } else if (captionBytes == 6) {
        page.line(10664, 13464, kPatientUnderlineY);
        page.line(14664, 16630, kPatientUnderlineY);
    }
}

void placePage(QPainter &painter, const PaperLayout &layout)
{
    const double perUnit = painter.device()->logicalDpiX() / 2540.0;
    painter.resetTransform();
    painter.scale(perUnit, painter.device()->logicalDpiY() / 2540.0);
    painter.translate(layout.leftMargin, layout.topMargin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
}

} // namespace

const PaperLayout &paperLayout(Paper paper) { return paper == Paper::A4 ? kA4Layout : k16KLayout; }

QFont reportFont(int points, bool bold)
{
    QFont f(QString::fromUtf8(kReportFace));
    f.setPixelSize(qRound(points * kUnitsPerPoint));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double textAreaRight() { return std::max(lineRoom(13, kReportLineBytes), lineRoom(10, kRemarksLineBytes)); }

QString reportDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return u"%1年%2月%3日"_s.arg(date.year()).arg(date.month()).arg(date.day());
}

void setUpPage(QPagedPaintDevice &device, Paper paper)
{
    const PaperLayout &layout = paperLayout(paper);
    device.setPageSize(QPageSize(QSizeF(layout.pageWidth / 100.0, layout.pageHeight / 100.0),
                                 QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

int paintReport(QPainter &painter, QPagedPaintDevice &device, const ReportPageValues &v, Paper paper)
{
    const PaperLayout &layout = paperLayout(paper);
    placePage(painter, layout);
    PageWriter page(painter);

    // Title: centred on x = 8350, each GBK byte taken as k / 2 wide.
    const int titleBytes = gbk::byteLength(v.title);
    const bool large = titleBytes <= 26;
    const int k = large ? 850 : 660;
    // Within the text area, and clear of the logo when there is one.
    const double titleLeft = v.logo.isNull() ? 0 : 1500 + kGapBeforeCaption;
    page.centredIn(8350 - titleBytes * k / 4, layout.titleY, v.title, large ? 24 : 19, true, 8350, titleLeft,
                   8350 + (8350 - titleLeft));

    patientLine(page, v);

    page.text(0, kFindingsCaptionY, u"超声所见："_s, 16);
    page.text(0, layout.conclusionCaptionY, u"超声提示："_s, 16);
    page.text(0, layout.remarksCaptionY, u"备注："_s, 16);
    page.text(0, layout.dateLineY, u"检查日期"_s, 16);
    page.text(5500, layout.dateLineY, u"送检医师"_s, 16);
    page.text(11000, layout.dateLineY, u"检查医师"_s, 16);

    TextBlock findings{u"超声所见："_s, 13, kReportLineBytes, printedLines(v.findings, kReportLineBytes)};
    TextBlock conclusion{u"超声提示："_s, 13, kReportLineBytes, printedLines(v.conclusion, kReportLineBytes)};
    TextBlock remarks{u"备注："_s, 10, kRemarksLineBytes, printedLines(v.remarks, kRemarksLineBytes)};
    writeLines(page, findings.lines, 13, kReportLineBytes, kFindingsY, layout.conclusionCaptionY, false);
    writeLines(page, conclusion.lines, 13, kReportLineBytes, layout.conclusionY, layout.remarksCaptionY, false);

    page.textIn(2300, layout.dateLineY, reportDate(v.date), 13, false, 5500 - kGapBeforeCaption, Overflow::SqueezeOrCut);
    page.textIn(7800, layout.dateLineY, v.referringDoctor, 13, false, 11000 - kGapBeforeCaption, Overflow::SqueezeOrCut);
    page.textIn(13300, v.examiningDoctorRaised ? layout.raisedDoctorY : layout.dateLineY, v.examiningDoctor, 13, false,
                textAreaRight(), Overflow::SqueezeOrCut);
    page.text(1500, layout.footerY, u"(仅供疾病诊断参考，不作证明用）"_s, 12);
    writeLines(page, remarks.lines, 10, kRemarksLineBytes, layout.remarksY, layout.dateLineY, false);

    page.line(2100, 5400, layout.lowerUnderlineY);
    page.line(7600, 10900, layout.lowerUnderlineY);
    page.line(13100, 16600, layout.lowerUnderlineY);

    if (!v.picture.isNull()) {
        const QRectF target(30, 2590, int(v.canvasPixels.width() * kUnitsPerCanvasPixel),
                            int(v.canvasPixels.height() * kUnitsPerCanvasPixel));
        painter.drawImage(target, v.picture);
    }
    if (!v.logo.isNull())
        painter.drawImage(QRectF(0, layout.logoY, 1500, 1500), v.logo);

    // What did not fit goes on to further pages.
    int pages = 1;
    while (!findings.lines.isEmpty() || !conclusion.lines.isEmpty() || !remarks.lines.isEmpty()) {
        device.newPage();
        placePage(painter, layout);
        ++pages;
        patientLine(page, v);
        double y = kContinuedY;
        bool first = true;
        for (TextBlock *block : {&findings, &conclusion, &remarks}) {
            if (block->lines.isEmpty())
                continue;
            if (!first && y + kCaptionToText + page.lineStep(block->points) > layout.footerY)
                break; // the next page takes it
            page.text(0, qRound(y), block->caption + u"（续）"_s, 16);
            y = writeLines(page, block->lines, block->points, block->bytes, y + kCaptionToText, layout.footerY, true);
            y += kBetweenSections;
            first = false;
        }
    }
    return pages;
}

bool writeReportPdf(const QString &path, const ReportPageValues &values, Paper paper, QString *error)
{
    // Made in memory and then put in place whole: a full disk or a failed
    // write leaves whatever file was there before.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);
        writer.setCreator(u"澄川超声工作站"_s);
        writer.setTitle(values.title);
        setUpPage(writer, paper);
        QPainter painter;
        bool painted = painter.begin(&writer);
        if (painted) {
            paintReport(painter, writer, values, paper);
            painted = painter.end();
        }
        if (!painted || pdf.data().isEmpty()) {
            if (error)
                *error = u"cannot make the PDF page for %1"_s.arg(path);
            return false;
        }
    }
    const atomicfile::Result written = atomicfile::replaceFile(path, pdf.data());
    if (!written && error)
        *error = written.detail;
    return written.ok;
}

} // namespace printing
