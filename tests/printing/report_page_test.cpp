// The report page written as PDF and read back: positions by pdftotext
// -bbox against the layout's coordinates, the picture and the logo by the
// page rasterised with pdftoppm.
#include "ConclusionComposer.h"
#include "DiseaseCodes.h"
#include "DiseaseLists.h"
#include "FindingsComposer.h"
#include "GbkText.h"
#include "LineBreak.h"
#include "QuickRemark.h"
#include "ReportPage.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace printing;

namespace {

// One item of text on the page with its box in PDF points, measured from the sheet's top left
// corner. Pages count from 1; 0 means not set.
struct Word {
    QString text;
    double x = 0;
    double y = 0;
    double right = 0;
    double height = 0;
    int page = 0;
};

// Returns an empty string on success. A program that does not start, runs over a minute or exits
// with a code other than 0 gives a text with its error output, so comparing with QString() shows
// the reason in the test log.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return u"failed: "_s + QString::fromUtf8(p.readAllStandardError());
    return {};
}

// Has pdftotext write the word boxes to an HTML file beside the PDF and reads them in document
// order. Fragments that touch on one row are joined, so a caller can look up a whole printed
// value; words separated by a space remain separate items.
QList<Word> wordsOf(const QString &pdf)
{
    const QString html = pdf + u".html"_s;
    EXPECT_EQ(run(u"pdftotext"_s, {u"-bbox"_s, pdf, html}), QString());
    QFile file(html);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Matches either the start of a page or a word with its box, so one pass over the text can
    // keep count of the page each word belongs to. For a page tag the five groups stay empty.
    static const QRegularExpression pageOrWord(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> words;
    int page = 0;
    for (auto it = pageOrWord.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page"_s)) {
            ++page;
            continue;
        }
        // The height is the difference of the lower and upper edge; the page is the one whose tag
        // was seen last.
        const Word word{m.captured(5).replace(u"&amp;"_s, u"&"_s), m.captured(1).toDouble(), m.captured(2).toDouble(),
                        m.captured(3).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble(), page};
        // One run of text split where Latin letters meet Chinese ones is
        // one item of the page.
        if (!words.isEmpty() && words.last().page == page && qAbs(words.last().y - word.y) < 1
            && qAbs(word.x - words.last().right) < 1) {
            words.last().text += word.text;
            // Moving the right edge on lets a third fragment be compared with the end of the
            // joined item and not with the end of its first part.
            words.last().right = word.right;
            // The fragments can have boxes of different heights; the joined item keeps the
            // tallest.
            words.last().height = std::max(words.last().height, word.height);
            continue;
        }
        words.append(word);
    }
    return words;
}

// Needs the whole text to be equal and returns the first match on the given page. Page 1 is the
// default, so continuation pages have to be asked for explicitly.
std::optional<Word> find(const QList<Word> &words, const QString &text, int page = 1)
{
    for (const Word &w : words) {
        if (w.text == text && w.page == page)
            return w;
    }
    return std::nullopt;
}

// Page units (0.01 mm from the margin corner) in PDF points from the sheet's corner.
double pointsX(Paper paper, int x) { return (paperLayout(paper).leftMargin + x) * 72.0 / 2540.0; }
// 2540 units make one inch, which is 72 points: y = 2540 lies 72 points below the top margin. Like
// the boxes of pdftotext, y grows downwards.
double pointsY(Paper paper, int y) { return (paperLayout(paper).topMargin + y) * 72.0 / 2540.0; }

// About 1.42 points.
constexpr double kTolerance = 72.0 / 25.4 * 0.5; // half a millimetre

// An ordinary report that fits on one page. The spaces in name, address and department are there
// on purpose: the tests expect these values printed without them, while the referring doctor's
// name keeps its space. Picture and logo stay unset; tests that need them add them.
ReportPageValues sample()
{
    ReportPageValues v;
    v.title = u"XX医院超声影像报告单"_s;
    v.addressCaption = u"门诊号"_s;
    v.name = u"张 三　丰"_s;
    v.sex = u"男"_s;
    v.age = u"45"_s;
    v.ageUnit = u"岁"_s;
    v.address = u"A 12345"_s;
    v.department = u"内 科"_s;
    v.findings = u"肝脏形态大小正常，被膜光滑连续，实质回声均匀。"_s;
    v.conclusion = u"1、肝胆未见明显异常。"_s;
    v.remarks = u"建议定期复查。"_s;
    v.date = QDate(2021, 6, 6);
    v.referringDoctor = u"李 医生"_s;
    v.examiningDoctor = u"王医生"_s;
    return v;
}

class ReportPageTest : public ::testing::Test {
protected:
    // Writes the report into the test's own directory and returns the path. A failed write is
    // recorded but does not stop the test. The same name overwrites the earlier file, so a result
    // has to be read before the next write or given another name.
    QString write(const ReportPageValues &v, Paper paper, const QString &name = u"report.pdf"_s)
    {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(writeReportPdf(path, v, paper, &error)) << error.toStdString();
        return path;
    }

    // At 72 dots per inch one pixel is one point, so rectangles from pointsX and pointsY can be
    // used on the image directly.
    QImage raster(const QString &pdf)
    {
        const QString prefix = pdf + u"-page"_s;
        // With -singlefile only one page is rendered and its file is named prefix.png, without a
        // page number.
        EXPECT_EQ(run(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, pdf, prefix}), QString());
        return QImage(prefix + u".png"_s);
    }

    // A new fixture object is made for each test, so tests share no files; the directory is
    // removed with the object.
    QTemporaryDir dir;
};

TEST_F(ReportPageTest, EveryItemStandsAtItsPlaceOnBothPapers)
{
    for (const Paper paper : {Paper::A4, Paper::K16}) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "16K");
        // The patient line and the findings have the same coordinates on both papers. The title
        // and everything from the conclusion down take their height from the layout.
        const PaperLayout &l = paperLayout(paper);
        const QList<Word> words = wordsOf(write(sample(), paper));
        // Positions in page units. The title's x follows from centring: its 20 bytes give 8350 -
        // 20 * 850 / 4 = 4100.
        const struct {
            QString text;
            int x;
            int y;
        } items[] = {
            {u"XX医院超声影像报告单"_s, 4100, l.titleY},
            {u"姓名"_s, 0, 1880},
            {u"张三丰"_s, 1250, 1880},
            {u"男"_s, 5250, 1880},
            {u"45岁"_s, 7750, 1880},
            {u"门诊号"_s, 9000, 1880},
            {u"A12345"_s, 10814, 1880},
            {u"内科"_s, 14814, 1880},
            {u"科室"_s, 13564, 1880},
            {u"超声所见："_s, 0, 9150},
            {u"肝脏形态大小正常，被膜光滑连续，实质回声均匀。"_s, 0, 9750},
            {u"超声提示："_s, 0, l.conclusionCaptionY},
            {u"1、肝胆未见明显异常。"_s, 0, l.conclusionY},
            {u"备注："_s, 0, l.remarksCaptionY},
            {u"建议定期复查。"_s, 0, l.remarksY},
            {u"检查日期"_s, 0, l.dateLineY},
            {u"2021年6月6日"_s, 2300, l.dateLineY},
            {u"送检医师"_s, 5500, l.dateLineY},
            {u"检查医师"_s, 11000, l.dateLineY},
            {u"王医生"_s, 13300, l.dateLineY},
            {u"(仅供疾病诊断参考，不作证明用）"_s, 1500, l.footerY},
        };
        for (const auto &item : items) {
            const auto w = find(words, item.text);
            // Has to be an ASSERT, since the next lines read through the optional.
            ASSERT_TRUE(w) << item.text.toStdString();
            EXPECT_NEAR(w->x, pointsX(paper, item.x), kTolerance) << item.text.toStdString();
            EXPECT_NEAR(w->y, pointsY(paper, item.y), kTolerance) << item.text.toStdString();
        }
        // A doctor's name keeps its spaces.
        EXPECT_TRUE(find(words, u"李"_s) && find(words, u"医生"_s));
    }
}

TEST_F(ReportPageTest, AddressCaptionLengthPlacesAddressAndDepartment)
{
    // A caption of three characters puts the address at 10814, one of two characters at 10250. The
    // department moves along: its caption stands 2750 units after the address (10814 + 2750 =
    // 13564) and its value 4000 after it.
    const struct {
        QString caption;
        int addressX;
        int departmentCaptionX;
    } cases[] = {{u"住院号"_s, 10814, 13564}, {u"床号"_s, 10250, 13000}, {u"地址"_s, 10250, 13000}};
    for (const auto &c : cases) {
        ReportPageValues v = sample();
        v.addressCaption = c.caption;
        const QList<Word> words = wordsOf(write(v, Paper::A4));
        const auto address = find(words, u"A12345"_s);
        const auto department = find(words, u"内科"_s);
        const auto caption = find(words, u"科室"_s);
        ASSERT_TRUE(address && department && caption) << c.caption.toStdString();
        EXPECT_NEAR(address->x, pointsX(Paper::A4, c.addressX), kTolerance) << c.caption.toStdString();
        EXPECT_NEAR(department->x, pointsX(Paper::A4, c.addressX + 4000), kTolerance) << c.caption.toStdString();
        EXPECT_NEAR(caption->x, pointsX(Paper::A4, c.departmentCaptionX), kTolerance) << c.caption.toStdString();
    }
}

TEST_F(ReportPageTest, TitleOfTwentySixBytesIsLargeAndOfTwentySevenSmaller)
{
    const QString twentySix = u"一二三四五六七八九十一二三"_s;
    const QString twentySeven = twentySix + u"A"_s;
    // Guards the premise: 13 Chinese characters are 26 bytes, and the added "A" makes 27, just
    // past the limit.
    ASSERT_EQ(gbk::byteLength(twentySix), 26);
    ReportPageValues v = sample();
    v.title = twentySix;
    const auto large = find(wordsOf(write(v, Paper::A4, u"26.pdf"_s)), twentySix);
    v.title = twentySeven;
    const auto small = find(wordsOf(write(v, Paper::A4, u"27.pdf"_s)), twentySeven);
    ASSERT_TRUE(large && small);
    // A byte counts as half a character of 850 units, and half the title lies left of the centre,
    // hence the division by 4: 8350 - 5525 = 2825. The smaller title has 660 units per character:
    // 8350 - 4455 = 3895.
    EXPECT_NEAR(large->x, pointsX(Paper::A4, 8350 - 26 * 850 / 4), kTolerance);
    EXPECT_NEAR(small->x, pointsX(Paper::A4, 8350 - 27 * 660 / 4), kTolerance);
    // The box height grows with the font size, so the ratio of the heights shows the step from 24
    // to 19 without depending on the font's own proportions.
    EXPECT_NEAR(small->height / large->height, 19.0 / 24.0, 0.03);
}

// Red in the logo's square, blue in the picture's rectangle: counted on the
// rasterised page, 1 pt per pixel.
int pixelsOf(const QImage &page, const QRectF &points, QRgb colour)
{
    int count = 0;
    // Cut to the page so that pixel() is never asked for a point outside the image.
    const QRect area = points.toRect().intersected(page.rect());
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAbs(qRed(page.pixel(x, y)) - qRed(colour)) < 40 && qAbs(qBlue(page.pixel(x, y)) - qBlue(colour)) < 40
                     && qAbs(qGreen(page.pixel(x, y)) - qGreen(colour)) < 40;
    return count;
}

TEST_F(ReportPageTest, PictureAndLogoAreDrawnInTheirRectangles)
{
    ReportPageValues v = sample();
    v.picture = QImage(1477, 576, QImage::Format_RGB32);
    v.picture.fill(Qt::blue);
    v.logo = QImage(106, 106, QImage::Format_RGB32);
    v.logo.fill(Qt::red);
    for (const Paper paper : {Paper::A4, Paper::K16}) {
        const PaperLayout &l = paperLayout(paper);
        // The picture's place is the same on both papers, while the logo's height on the page
        // comes from the layout.
        const QRectF picture(pointsX(paper, 30), pointsY(paper, 2590), 16614 * 72.0 / 2540, 6476 * 72.0 / 2540);
        const QRectF logo(pointsX(paper, 0), pointsY(paper, l.logoY), 1500 * 72.0 / 2540, 1500 * 72.0 / 2540);
        const QImage with = raster(write(v, paper, u"with.pdf"_s));
        // Two points are taken off each side so that blended edge pixels do not count; the area is
        // therefore (width - 4) * (height - 4). The last 5 percent allow for rounding to whole
        // pixels.
        EXPECT_GT(pixelsOf(with, picture.adjusted(2, 2, -2, -2), qRgb(0, 0, 255)), 0.95 * (picture.width() - 4) * (picture.height() - 4));
        EXPECT_GT(pixelsOf(with, logo.adjusted(2, 2, -2, -2), qRgb(255, 0, 0)), 0.95 * (logo.width() - 4) * (logo.height() - 4));

        ReportPageValues none = v;
        none.logo = QImage();   // "不显"
        none.picture = QImage(); // no picture stored
        const QString path = write(none, paper, u"without.pdf"_s);
        const QImage without = raster(path);
        // Here the full rectangle is searched, edges included, as not a single pixel of the colour
        // may be left.
        EXPECT_EQ(pixelsOf(without, logo, qRgb(255, 0, 0)), 0);
        EXPECT_EQ(pixelsOf(without, picture, qRgb(0, 0, 255)), 0);
        // Nothing else moves.
        const auto title = find(wordsOf(path), u"XX医院超声影像报告单"_s);
        ASSERT_TRUE(title);
        EXPECT_NEAR(title->x, pointsX(paper, 4100), kTolerance);
    }
}

TEST_F(ReportPageTest, ATextLongerThanItsAreaContinuesOnASecondPage)
{
    ReportPageValues v = sample();
    QStringList paragraphs;
    for (int i = 1; i <= 30; ++i)
        paragraphs << u"第%1段肝脏形态大小正常。"_s.arg(i);
    // Thirty short paragraphs, each on a line of its own and numbered, so the test can tell which
    // of them went to which page.
    v.findings = paragraphs.join(u"\r\n"_s);
    const QList<Word> words = wordsOf(write(v, Paper::A4));
    const auto conclusionCaption = find(words, u"超声提示："_s);
    ASSERT_TRUE(conclusionCaption);
    // Counted, not fixed in advance, so the test does not depend on how many lines the area holds.
    int onFirst = 0;
    for (const Word &w : words) {
        if (w.page == 1 && w.text.startsWith(u"第"_s)) {
            ++onFirst;
            EXPECT_LT(w.y + w.height, conclusionCaption->y) << w.text.toStdString(); // never over the next section
        }
    }
    // Without this the loop above could pass with no paragraph on the first page at all.
    EXPECT_GT(onFirst, 5);
    // The rest follows on page 2, under the patient line, in order.
    ASSERT_TRUE(find(words, u"张三丰"_s, 2));
    ASSERT_TRUE(find(words, u"超声所见：（续）"_s, 2));
    // The first paragraph missing from page 1 has to be on page 2: with 12 on the first page,
    // number 13 is looked for. A gap at the page break would show here.
    const auto next = find(words, u"第%1段肝脏形态大小正常。"_s.arg(onFirst + 1), 2);
    ASSERT_TRUE(next);
    EXPECT_TRUE(find(words, u"第30段肝脏形态大小正常。"_s, 2));
    EXPECT_FALSE(find(words, u"超声提示："_s, 2)); // the conclusion fitted
}

// Every paragraph the composers write that holds Latin letters, digits or
// signs ("mm", "CDFI", "RI", "次/分"): one organ ticked with one disease at
// a time, and each organ ticked without a disease.
QStringList latinDenseSentences()
{
    QStringList found;
    // Splits a composed text into paragraphs and keeps those with Latin signs, each one once, in
    // the order of first appearance. Different selections often give the same sentence.
    const auto collect = [&found](const QString &text) {
        for (const QString &paragraph : text.split(u"\r\n"_s, Qt::SkipEmptyParts)) {
            if ((paragraph.contains(u"mm"_s) || paragraph.contains(u"CDFI"_s) || paragraph.contains(u"RI"_s)
                 || paragraph.contains(u"次/分"_s))
                && !found.contains(paragraph))
                found << paragraph;
        }
    };
    for (int slot = 1; slot <= report::kOrganCount; ++slot) {
        // k = 0 stands for the organ without a disease, and codes start at 1, so the loop runs up
        // to and including the number of items.
        for (int k = 0; k <= int(report::diseaseItems(slot).size()); ++k) {
            // Built anew in each round, so no tick or code is left over from the round before.
            report::Selection selection;
            selection.checkState[slot] = 1;
            selection.slotTexts[slot] = k == 0 ? QString() : report::diseaseCode(k);
            collect(report::composeFindings(selection, report::ReportType::Colour));
            collect(report::composeConclusion(selection));
            collect(report::quickRemark(selection));
        }
    }
    return found;
}

// Two words of one row share more than a sliver. (The boxes of a caption and
// the first line under it share the caption's descent: the font's box, not ink.)
bool overlap(const Word &a, const Word &b)
{
    constexpr double sliver = 0.2; // points
    // The height both boxes have in common, negative when they lie apart. Two boxes 10 points high
    // at y = 100 and y = 108 share 2 points, less than half of 10, and do not count as
    // overlapping.
    const double shared = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return a.page == b.page && a.x < b.right - sliver && b.x < a.right - sliver
           && shared > 0.5 * std::min(a.height, b.height);
}

// The text read back from a PDF has spaces and line ends chosen by pdftotext, so both sides of a
// comparison go through this first. The parameter is a copy because remove() works in place.
QString withoutWhitespace(QString text)
{
    static const QRegularExpression space(u"\\s+"_s);
    return text.remove(space);
}

QString plainText(const QString &pdf)
{
    QProcess p;
    // The dash as output name makes pdftotext write to standard output, so no file is left behind.
    p.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The fullest patient: every value at the full width of its field, a
// December date, Latin-dense texts in all three sections.
ReportPageValues fullest(const QString &addressCaption, const QStringList &sentences)
{
    ReportPageValues v;
    v.title = u"XX医院超声影像报告单"_s;
    v.addressCaption = addressCaption;
    v.name = u"阿卜杜热合曼买买提艾力江吐尔"_s + u"洪"_s;       // 15 characters, 30 bytes
    v.sex = u"女"_s;
    v.age = u"12345678901234567890"_s;                            // 20 bytes
    v.ageUnit = u"岁"_s;
    v.address = u"ZY202612140010000001"_s;                        // a 20-character 住院号
    v.department = u"妇产科生殖医学中心超声诊断室甲"_s;                // 15 characters
    v.findings = sentences.join(u"\r\n"_s);
    // The conclusion takes sentences 0 to 11 and the remarks 12 to 17, so at least 18 are needed
    // to fill both; the calling test asserts more than 50.
    v.conclusion = sentences.mid(0, 12).join(u"\r\n"_s);
    v.remarks = sentences.mid(12, 6).join(u"\r\n"_s);
    v.date = QDate(2026, 12, 28);
    v.referringDoctor = u"欧阳司马诸葛上官东方皇甫尉迟公"_s;         // 15 characters
    v.examiningDoctor = u"慕容令狐宇文长孙夏侯轩辕端木澹"_s;         // 15 characters
    v.examiningDoctorRaised = true;
    v.logo = QImage(106, 106, QImage::Format_RGB32);
    v.logo.fill(Qt::red);
    return v;
}

TEST_F(ReportPageTest, EveryWordStaysInsideTheTextAreaAndClearOfTheOthers)
{
    const QStringList sentences = latinDenseSentences();
    // If the composers gave only a few sentences, the page would not be full and the checks below
    // would prove little.
    ASSERT_GT(sentences.size(), 50); // the composers write many such sentences
    for (const Paper paper : {Paper::A4, Paper::K16}) {
        // One caption of two characters and one of three, so both positions of the address and
        // department are tried with the widest values.
        for (const QString &caption : {u"地址"_s, u"住院号"_s}) {
            SCOPED_TRACE((paper == Paper::A4 ? u"A4 "_s : u"16K "_s + caption).toStdString());
            const ReportPageValues v = fullest(caption, sentences);
            const QString pdf = write(v, paper);
            const QList<Word> words = wordsOf(pdf);
            // Makes sure there is something to check: an empty list would pass both loops.
            ASSERT_GT(words.size(), 100);
            for (const Word &w : words) {
                EXPECT_GE(w.x, pointsX(paper, 0) - kTolerance) << w.text.toStdString();
                EXPECT_LE(w.right, pointsX(paper, int(textAreaRight())) + kTolerance)
                    << w.text.toStdString() << " " << w.x << " " << w.y;
                if (w.page == 1 && w.y < pointsY(paper, 1000)) { // the title, right of the logo
                    EXPECT_GE(w.x, pointsX(paper, 1500)) << w.text.toStdString();
                }
            }
            // Starting j after i compares each pair once and no word with itself.
            for (qsizetype i = 0; i < words.size(); ++i)
                for (qsizetype j = i + 1; j < words.size(); ++j)
                    EXPECT_FALSE(overlap(words[i], words[j]))
                        << words[i].text.toStdString() << " / " << words[j].text.toStdString();

            // Copied back, every printed line of the three texts is there as written.
            const QString copied = withoutWhitespace(plainText(pdf));
            for (const QString &text : {v.findings, v.conclusion, v.remarks}) {
                // Breaks the text with the same function and widths as expected of the page; the
                // remarks have a line width of their own.
                for (const QString &line : breakLines(text, text == v.remarks ? kRemarksLineBytes : kReportLineBytes)
                                               .split(u"\r\n"_s, Qt::SkipEmptyParts))
                    EXPECT_TRUE(copied.contains(withoutWhitespace(line))) << line.toStdString();
            }
            // Values too wide for their place are narrowed in it or cut with "…",
            // never moved: the date and the first characters stand where they belong.
            const PaperLayout &l = paperLayout(paper);
            const auto date = find(words, u"2026年12月28日"_s);
            ASSERT_TRUE(date);
            EXPECT_NEAR(date->x, pointsX(paper, 2300), kTolerance);
            EXPECT_NEAR(date->y, pointsY(paper, l.dateLineY), kTolerance);
            const int addressX = caption == u"地址"_s ? 10250 : 10814;
            // Each value is known by its first characters only, as its end is cut off. The numbers
            // are the x positions of name, address, referring and examining doctor.
            for (const auto &[start, x] : {std::pair{u"阿卜杜"_s, 1250}, std::pair{u"ZY2026"_s, addressX},
                                           std::pair{u"欧阳司马"_s, 7800}, std::pair{u"慕容令狐"_s, 13300}}) {
                bool seen = false;
                for (const Word &w : words) {
                    // Only page 1 is looked at, because the patient line is printed again on
                    // continuation pages.
                    if (w.page == 1 && w.text.startsWith(start)) {
                        seen = true;
                        EXPECT_TRUE(w.text.endsWith(u"…"_s)) << w.text.toStdString();
                        EXPECT_NEAR(w.x, pointsX(paper, x), kTolerance) << w.text.toStdString();
                    }
                }
                // Without this a value missing from the page would go unnoticed, as the checks
                // inside the loop would never run.
                EXPECT_TRUE(seen) << start.toStdString();
            }
        }
    }
}

TEST_F(ReportPageTest, ATitleTooLongForThePageIsNarrowedAroundItsCentre)
{
    ReportPageValues v = sample();
    // Even at the smaller size this title would start at 8350 - 64 * 660 / 4 = -2210, left of the
    // margin, so it has to be narrowed as well.
    v.title = u"某某省某某市第一人民医院附属某某区妇幼保健院超声医学科影像报告单"_s; // 64 bytes
    const QList<Word> words = wordsOf(write(v, Paper::A4));
    ASSERT_FALSE(words.isEmpty());
    // The title is the topmost text and comes first in the output. It is taken by position and
    // then checked by its first characters.
    const Word &title = words.first();
    EXPECT_TRUE(title.text.startsWith(u"某某省"_s)) << title.text.toStdString();
    EXPECT_GE(title.x, pointsX(Paper::A4, 0) - kTolerance);
    EXPECT_LE(title.right, pointsX(Paper::A4, 16700) + kTolerance);
    // The middle of both edges is compared with 8350, half of the width 16700. Errors at either
    // end add up, so the tolerance is doubled.
    EXPECT_NEAR((title.x + title.right) / 2, pointsX(Paper::A4, 8350), 2 * kTolerance);
}

} // namespace

// The tests need a main of their own, because fonts and painting in Qt require a QGuiApplication
// that lives as long as the tests run.
int main(int argc, char **argv)
{
    // Has to be set before the application object is made, since Qt chooses its platform plugin
    // there. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
