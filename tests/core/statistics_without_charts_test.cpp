// The window 统计分析 when the chart plugin cannot be loaded: the chart area
// says so in words, "导出图表" stays disabled, and the counts, the table and
// its export work as ever.
#include "ChartPlugin.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "RecordSchema.h"
#include "RecordStatistics.h"
#include "StartedWorkstation.h"
#include "StatisticsWindow.h"
#include "WorkbookReadBack.h"
#include "Workstation.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Two temporary folders keep the run apart from the machine: one holds the generated database and
// the exports, the other stays empty and is the single place where the plugin is looked for.
class StatisticsWithoutChartsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tableWithoutChart();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_noPlugins;
    QString m_path;
};

void StatisticsWithoutChartsTest::initTestCase()
{
    // QtTest runs this slot once before the test slots. A failed check here keeps the test from
    // running, so it can rely on m_path.
    QVERIFY(m_dir.isValid());
    QVERIFY(m_noPlugins.isValid());
    // Before any window asks for it: the plugin is looked for in an empty folder only.
    setChartPluginFolders({m_noPlugins.path()});
    m_path = m_dir.filePath(u"generated.edb"_s);
    QProcess gendb;
    gendb.start(QStringLiteral(USWKSTN_GENDB), {u"300"_s, m_path});
    // This fails when the generator cannot start or takes longer than two minutes. A run that ends
    // in time can still have failed, so the exit code is compared as well.
    QVERIFY(gendb.waitForFinished(120000));
    QCOMPARE(gendb.exitCode(), 0);
}

void StatisticsWithoutChartsTest::tableWithoutChart()
{
    StartedWorkstation s;
    s.c<QLineEdit>("数据库编辑框")->setText(m_path);
    s.click("确定登录按钮");
    QVERIFY(s.w->state().records.loggedIn);
    s.win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    const QDate from(2000, 1, 1), to(2030, 12, 31);
    s.c<QDateTimeEdit>("时间段日期框1")->setDate(from);
    s.c<QDateTimeEdit>("时间段日期框2")->setDate(to);
    s.click("统计分析按钮");
    auto *window = s.win()->findChild<StatisticsWindow *>(u"统计分析"_s);
    QVERIFY(window);
    // Counting goes on after the click has returned. The macro keeps the event loop turning until
    // the count ends; reading the table earlier could see an unfinished result.
    QTRY_VERIFY(!window->counting());

    QString error;
    QVERIFY(!chartBackend(&error));
    QVERIFY2(error.contains(u"uswcharts-qt.so not found"_s), qPrintable(error));
    auto *area = window->findChild<QWidget *>(u"统计图表"_s);
    QVERIFY(area);
    // The class is asked for by its name as a string, so this test needs neither the headers nor
    // the library of the charts.
    QVERIFY(!area->inherits("QChartView"));
    auto *words = qobject_cast<QLabel *>(area);
    QVERIFY(words);
    QCOMPARE(words->text(), QString::fromUtf8(kChartComponentMissing));
    QVERIFY(words->text().startsWith(u"图表组件（uswcharts-qt）缺失或已损坏，无法显示图表。"_s));
    QVERIFY(!window->findChild<QPushButton *>(u"导出图表按钮"_s)->isEnabled());

    RecordFile &db = s.w->records();
    QVERIFY(db.setCurrent(RecordSchema::MainAlias));
    // The same range and grouping are counted a second time straight from the database, so the
    // window is compared with a separate result and not with itself. An empty result is refused,
    // because two empty tables would match without proving anything.
    const std::optional<stats::Table> months = stats::count(db, {from, to, stats::Grouping::Month});
    QVERIFY(months && !months->rows.isEmpty());
    QCOMPARE(window->table().rows, months->rows);
    QCOMPARE(window->findChild<QTableWidget *>(u"统计表格"_s)->rowCount(), int(months->rows.size()));

    auto *tableButton = window->findChild<QPushButton *>(u"导出表格按钮"_s);
    QVERIFY(tableButton->isEnabled());
    // The path has to be set before the click, since the workbook is read back from it directly
    // afterwards.
    s.chosenSpreadsheet = m_dir.filePath(u"months.xlsx"_s);
    QTest::mouseClick(tableButton, Qt::LeftButton);
    const ReadBackWorkbook book = readWorkbook(s.chosenSpreadsheet);
    QVERIFY2(book.ok, qPrintable(book.problem));
    // With 12 months the sheet has 14 rows: one heading, the 12 months and the total checked next.
    QCOMPARE(book.rows.size(), months->rows.size() + 2); // heading and total
    QCOMPARE(book.rows.last(), (QStringList{u"检查人数合计"_s, QString::number(months->examinations)}));

    // Asked directly, the chart export says why instead of writing a blank picture.
    const QString png = m_dir.filePath(u"chart.png"_s);
    QVERIFY(!window->exportChart(png));
    QVERIFY(!QFile::exists(png));
}

QTEST_MAIN(StatisticsWithoutChartsTest)
#include "statistics_without_charts_test.moc"
