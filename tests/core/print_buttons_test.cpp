// The two 打印报告 buttons through the real window: a print with no printer
// says so, the right-click menu sets the paper and writes a PDF of the page
// (the diagnosis tab's as typed, the records tab's as stored), and shows a
// preview of it.
#include "PrintButtons.h"
#include "RecordsPage.h"
#include "ReportBoxText.h"
#include "ReportForm.h"
#include "StartedWorkstation.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Started : StartedWorkstation {
    Started()
        : StartedWorkstation(options())
    {
    }
    static Options options()
    {
        Options o;
        o.loggedIn = true;
        o.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 30)); };
        return o;
    }

    void fill(const QString &name) { fillReportForm(*this, name); }

    // Picks an entry of the print buttons' right-click menu.
    void menu(const char *button, const QString &entry)
    {
        QTest::mouseClick(c<QPushButton>(button), Qt::RightButton);
        auto *popup = win()->findChild<QMenu *>(u"打印纸张菜单"_s);
        QVERIFY(popup);
        for (QAction *action : popup->actions()) {
            if (action->text() == entry) {
                popup->hide();
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable(u"no menu entry "_s + entry));
    }

    QString hint() const { return win()->hintLine()->text(); }
};

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class PrintButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No print server answers here: there is no default printer.
        qputenv("CUPS_SERVER", "127.0.0.1:9");
    }

    void aPrintWithoutAPrinterSaysSoOnTheHintLine()
    {
        Started s;
        s.fill(u"张三"_s);
        s.click("打印诊断报告按钮");
        QTRY_COMPARE_WITH_TIMEOUT(s.hint(), u"未找到打印机，报告未打印。"_s, 20000);
        QVERIFY(s.win()->isEnabled());
    }

    // One hint line; a message on it stays through mouse moves over controls
    // with hints of their own until the next click, then the hints return.
    void aMessageStandsUntilTheNextClick()
    {
        Started s;
        QCOMPARE(s.win()->findChildren<QLabel *>(u"提示透明标签"_s).size(), 1);
        s.fill(u"张三"_s);
        s.click("打印诊断报告按钮");
        QTRY_COMPARE_WITH_TIMEOUT(s.hint(), u"未找到打印机，报告未打印。"_s, 20000);
        auto *save = s.c<QPushButton>("记录备案按钮");
        auto *print = s.c<QPushButton>("打印诊断报告按钮");
        QTest::mouseMove(save, save->rect().center());
        QTest::mouseMove(print, print->rect().center());
        QCOMPARE(s.hint(), u"未找到打印机，报告未打印。"_s);

        QTest::mouseClick(s.c<QWidget>("诊断分组框"), Qt::LeftButton, {}, QPoint(2, 2)); // its bare frame
        QTest::mouseMove(print, print->rect().topLeft() + QPoint(2, 2));
        QCOMPARE(s.hint(), u"当前按16开纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"_s);
    }

    void theMenuSetsThePaperAndTheHintsFollow()
    {
        Started s;
        s.menu("打印诊断报告按钮", u"用A4纸打印"_s);
        QCOMPARE(s.setting("set", "bgdzz"), u"1"_s);
        QCOMPARE(s.c<QComboBox>("报告单纸张组合框")->currentIndex(), 1);
        QCOMPARE(s.hint(), u"当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);
        auto *button = s.c<QPushButton>("打印诊断报告按钮"); // on the page shown
        QTest::keyClick(s.c<QLineEdit>("姓名编辑框"), Qt::Key_Shift); // the message stands until a key or click
        QTest::mouseMove(button, button->rect().center());
        QCOMPARE(s.hint(), u"当前按A4纸规格打印，右击<打印报告>按钮可以设置打印纸张大小。"_s);

        s.menu("打印记录报告按钮", u"用16开纸打印"_s);
        QCOMPARE(s.setting("set", "bgdzz"), QString());
        QCOMPARE(s.c<QComboBox>("报告单纸张组合框")->currentIndex(), 0);
        QCOMPARE(s.hint(), u"当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"_s);
    }

    // The page is the one typed when the print was asked for, not what the
    // boxes hold by the time the worker gets to it.
    void theDiagnosisPageAsPdfIsTheFormAtTheClick()
    {
        Started s;
        s.fill(u"张 三"_s);
        s.chosenPdf = s.root.filePath(u"报告.pdf"_s);
        s.menu("打印诊断报告按钮", u"导出PDF…"_s);
        s.c<QLineEdit>("姓名编辑框")->setText(u"改后"_s);
        QVERIFY2(s.suggestedPdf.endsWith(u"/张三_2021-06-05.pdf"_s), qPrintable(s.suggestedPdf));
        QTRY_VERIFY_WITH_TIMEOUT(s.hint().startsWith(u"报告已保存为PDF文件："_s), 20000);
        const QString text = pdfText(s.chosenPdf);
        for (const QString &expected : {u"XX医院超声影像报告单"_s, u"张三"_s, u"2021年6月5日"_s, u"肝脏形态大小正常。"_s,
                                        u"胆囊大小正常。"_s, u"肝胆未见明显异常声像。"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" not in "_s + text));
        QVERIFY(!text.contains(u"改后"_s));
    }

    void theRecordsPageAsPdfIsTheStoredExamination()
    {
        Started s;
        s.newDatabaseAndLogIn(u"门诊.edb"_s);
        s.fill(u"李四"_s);
        s.click("记录备案按钮");
        auto *tree = s.c<QTreeWidget>("树型框1");
        QTRY_VERIFY(tree->topLevelItemCount() == 1);
        s.w->recordsPage()->showItem(2);
        QCOMPARE(s.c<QLineEdit>("姓名记录编辑框")->text(), u"李四"_s);
        s.chosenPdf = s.root.filePath(u"记录.pdf"_s);
        s.menu("打印记录报告按钮", u"导出PDF…"_s);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(s.chosenPdf).size() > 0 && s.w->printing()->queue().pending() == 0, 20000);
        const QString text = pdfText(s.chosenPdf);
        QVERIFY2(text.contains(u"李四"_s) && text.contains(u"肝胆未见明显异常声像。"_s), qPrintable(text));
    }

    void thePreviewShowsTheSamePage()
    {
        Started s;
        s.fill(u"王五"_s);
        s.menu("打印诊断报告按钮", u"打印预览…"_s);
        QTRY_VERIFY(s.win()->findChild<QPrintPreviewDialog *>(u"打印预览窗口"_s));
        auto *preview = s.win()->findChild<QPrintPreviewDialog *>(u"打印预览窗口"_s);
        QTRY_VERIFY(preview->isVisible());
        preview->close();
    }
};

QTEST_MAIN(PrintButtonsTest)
#include "print_buttons_test.moc"
