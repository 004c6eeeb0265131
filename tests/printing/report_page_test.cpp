// The report page written as PDF and read back: positions by pdftotext
// -bbox against the layout's coordinates, the picture and the logo by the
// page rasterised with pdftoppm.
#include "GbkText.h"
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

struct Word {
    QString text;
    double x = 0;
    double y = 0;
    double right = 0;
    double height = 0;
    int page = 0;
};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return u"failed: "_s + QString::fromUtf8(p.readAllStandardError());
    return {};
}

QList<Word> wordsOf(const QString &pdf)
{
    const QString html = pdf + u".html"_s;
    EXPECT_EQ(run(u"pdftotext"_s, {u"-bbox"_s, pdf, html}), QString());
    QFile file(html);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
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
        const Word word{m.captured(5).replace(u"&amp;"_s, u"&"_s), m.captured(1).toDouble(), m.captured(2).toDouble(),
                        m.captured(3).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble(), page};
        // One run of text split where Latin letters meet Chinese ones is
        // one item of the page.
        if (!words.isEmpty() && words.last().page == page && qAbs(words.last().y - word.y) < 1
            && qAbs(word.x - words.last().right) < 1) {
            words.last().text += word.text;
            words.last().right = word.right;
            words.last().height = std::max(words.last().height, word.height);
            continue;
        }
        words.append(word);
    }
    return words;
}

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
double pointsY(Paper paper, int y) { return (paperLayout(paper).topMargin + y) * 72.0 / 2540.0; }

constexpr double kTolerance = 72.0 / 25.4 * 0.5; // half a millimetre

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
    QString write(const ReportPageValues &v, Paper paper, const QString &name = u"report.pdf"_s)
    {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(writeReportPdf(path, v, paper, &error)) << error.toStdString();
        return path;
    }

    QImage raster(const QString &pdf)
    {
        const QString prefix = pdf + u"-page"_s;
        EXPECT_EQ(run(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-png"_s, u"-singlefile"_s, pdf, prefix}), QString());
        return QImage(prefix + u".png"_s);
    }

    QTemporaryDir dir;
};

TEST_F(ReportPageTest, EveryItemStandsAtItsPlaceOnBothPapers)
{
    for (const Paper paper : {Paper::A4, Paper::K16}) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "16K");
        const PaperLayout &l = paperLayout(paper);
        const QList<Word> words = wordsOf(write(sample(), paper));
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
    ASSERT_EQ(gbk::byteLength(twentySix), 26);
    ReportPageValues v = sample();
    v.title = twentySix;
    const auto large = find(wordsOf(write(v, Paper::A4, u"26.pdf"_s)), twentySix);
    v.title = twentySeven;
    const auto small = find(wordsOf(write(v, Paper::A4, u"27.pdf"_s)), twentySeven);
    ASSERT_TRUE(large && small);
    EXPECT_NEAR(large->x, pointsX(Paper::A4, 8350 - 26 * 850 / 4), kTolerance);
    EXPECT_NEAR(small->x, pointsX(Paper::A4, 8350 - 27 * 660 / 4), kTolerance);
    EXPECT_NEAR(small->height / large->height, 19.0 / 24.0, 0.03);
}

// Red in the logo's square, blue in the picture's rectangle: counted on the
// rasterised page, 1 pt per pixel.
int pixelsOf(const QImage &page, const QRectF &points, QRgb colour)
{
    int count = 0;
    const QRect area = points.toRect().intersected(page.rect());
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
        const QRectF picture(pointsX(paper, 30), pointsY(paper, 2590), 16614 * 72.0 / 2540, 6476 * 72.0 / 2540);
        const QRectF logo(pointsX(paper, 0), pointsY(paper, l.logoY), 1500 * 72.0 / 2540, 1500 * 72.0 / 2540);
        const QImage with = raster(write(v, paper, u"with.pdf"_s));
        EXPECT_GT(pixelsOf(with, picture.adjusted(2, 2, -2, -2), qRgb(0, 0, 255)), 0.95 * (picture.width() - 4) * (picture.height() - 4));
        EXPECT_GT(pixelsOf(with, logo.adjusted(2, 2, -2, -2), qRgb(255, 0, 0)), 0.95 * (logo.width() - 4) * (logo.height() - 4));

        ReportPageValues none = v;
        none.logo = QImage();   // "不显"
        none.picture = QImage(); // no picture stored
        const QString path = write(none, paper, u"without.pdf"_s);
        const QImage without = raster(path);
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
    v.findings = paragraphs.join(u"\r\n"_s);
    const QList<Word> words = wordsOf(write(v, Paper::A4));
    const auto conclusionCaption = find(words, u"超声提示："_s);
    ASSERT_TRUE(conclusionCaption);
    int onFirst = 0;
    for (const Word &w : words) {
        if (w.page == 1 && w.text.startsWith(u"第"_s)) {
            ++onFirst;
            EXPECT_LT(w.y + w.height, conclusionCaption->y) << w.text.toStdString(); // never over the next section
        }
    }
    EXPECT_GT(onFirst, 5);
    // The rest follows on page 2, under the patient line, in order.
    ASSERT_TRUE(find(words, u"张三丰"_s, 2));
    ASSERT_TRUE(find(words, u"超声所见：（续）"_s, 2));
    const auto next = find(words, u"第%1段肝脏形态大小正常。"_s.arg(onFirst + 1), 2);
    ASSERT_TRUE(next);
    EXPECT_TRUE(find(words, u"第30段肝脏形态大小正常。"_s, 2));
    EXPECT_FALSE(find(words, u"超声提示："_s, 2)); // the conclusion fitted
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
