// A click on 打印报告 through a real print queue: a print server of the test's
// own whose default queue turns each job into a PDF file.
#include "PrintButtons.h"
#include "PrivateCups.h"
#include "ReportBoxText.h"
#include "ReportForm.h"
#include "StartedWorkstation.h"

#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page drawn in grey at 50 dots per inch.
QImage raster(const QString &pdf)
{
    const QString prefix = pdf + u".page"_s;
    QProcess p;
    p.start(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-gray"_s, u"-singlefile"_s, pdf, prefix});
    p.waitForFinished(60000);
    return QImage(prefix + u".pgm"_s).convertToFormat(QImage::Format_Grayscale8);
}

// The mean grey of each 4 mm square of a page, row by row.
QList<int> squareGreys(const QImage &page)
{
    constexpr int kSquare = 8;
    QList<int> greys;
    for (int top = 0; top + kSquare <= page.height(); top += kSquare) {
        for (int left = 0; left + kSquare <= page.width(); left += kSquare) {
            int sum = 0;
            for (int y = top; y < top + kSquare; ++y)
                for (int x = left; x < left + kSquare; ++x)
                    sum += page.constScanLine(y)[x];
            greys << sum / (kSquare * kSquare);
        }
    }
    return greys;
}

struct Started : StartedWorkstation {
    Started()
        : StartedWorkstation(options())
    {
    }
    static Options options()
    {
        Options o;
        o.loggedIn = true;
        return o;
    }

    void fill(const QString &name) { fillReportForm(*this, name); }

    void exportPdf(const QString &path)
    {
        chosenPdf = path;
        QTest::mouseClick(c<QPushButton>("打印诊断报告按钮"), Qt::RightButton);
        auto *menu = win()->findChild<QMenu *>(u"打印纸张菜单"_s);
        QVERIFY(menu);
        menu->hide();
        for (QAction *action : menu->actions())
            if (action->text() == u"导出PDF…"_s)
                action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0 && w->printing()->queue().pending() == 0, 20000);
    }
};

} // namespace

class PrintToQueueTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PrivateCups> m_cups;

private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<PrivateCups>();
        if (!m_cups->problem().isEmpty())
            return;
        // Before the first question to the print system: every question of
        // this process goes to the private server, whose default is its queue.
        qputenv("CUPS_SERVER", m_cups->address().toLatin1());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }

    void cleanupTestCase() { m_cups.reset(); }

    void aClickPrintsTheDiagnosisPageOnTheDefaultQueue_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<QSize>("points");
        QTest::newRow("16K") << false << QSize(558, 768);
        QTest::newRow("A4") << true << QSize(595, 842);
    }

    void aClickPrintsTheDiagnosisPageOnTheDefaultQueue()
    {
        QFETCH(bool, a4);
        QFETCH(QSize, points);
        if (!m_cups->problem().isEmpty())
            QSKIP(qPrintable(u"no private print queue: "_s + m_cups->problem()));

        Started s;
        s.w->settings().setA4Paper(a4);
        s.fill(u"张三"_s);
        const QStringList before = m_cups->outputPdfs();
        s.click("打印诊断报告按钮");
        QStringList printed;
        // The queue converts and writes the job after it was handed over.
        QTRY_VERIFY2_WITH_TIMEOUT((printed = m_cups->outputPdfs()).size() == before.size() + 1
                                      && m_cups->log().count(u"Job completed"_s) == printed.size(),
                                  qPrintable(m_cups->log()), 120000);
        QVERIFY2(!s.win()->hintLine()->text().contains(u"未打印"_s), qPrintable(s.win()->hintLine()->text()));
        for (const QString &old : before)
            printed.removeOne(old);

        // What the queue received is the page typed, as text.
        const QStringList received = m_cups->receivedDocuments();
        QVERIFY(!received.isEmpty());
        const QString text = pdfText(received.last());
        for (const QString &expected : {u"XX医院超声影像报告单"_s, u"张三"_s, u"45岁"_s, u"2021年6月5日"_s,
                                        u"肝脏形态大小正常。"_s, u"胆囊大小正常。"_s, u"肝胆未见明显异常声像。"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" not in the printed page:\n"_s + text));

        // What came out of the queue is that page on that paper. The queue's
        // renderer draws the text as shapes, a little heavier (bold titles up
        // to 31 greys darker in a 4 mm square): compared as pictures.
        s.exportPdf(s.root.filePath(u"同一页.pdf"_s));
        const QImage page = raster(printed.first());
        const QImage same = raster(s.root.filePath(u"同一页.pdf"_s));
        QCOMPARE(page.size(), QSize((points.width() * 50 + 71) / 72, (points.height() * 50 + 71) / 72)); // rounded up
        QCOMPARE(same.size(), page.size());
        const QList<int> p = squareGreys(page);
        const QList<int> expected = squareGreys(same);
        int largest = 0;
        int inked = 0;
        for (qsizetype i = 0; i < p.size(); ++i) {
            largest = std::max(largest, std::abs(p[i] - expected[i]));
            inked += p[i] < 240;
        }
        QVERIFY2(largest < 48, qPrintable(u"the printed page differs from the page by %1 greys"_s.arg(largest)));
        QVERIFY2(inked > 40, qPrintable(u"the printed page is nearly blank: %1 inked squares"_s.arg(inked)));
    }
};

QTEST_MAIN(PrintToQueueTest)
#include "print_to_queue_test.moc"
