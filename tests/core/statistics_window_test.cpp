// The window 统计分析 on a generated database, opened from the records tab:
// counts, the chart (exported as a PNG that shows something) and the table
// (exported as .xlsx and read back by a real reader).
#include "MainWindow.h"
#include "PageTabs.h"
#include "RecordSchema.h"
#include "RecordStatistics.h"
#include "RecordsPage.h"
#include "StartedWorkstation.h"
#include "StatisticsWindow.h"
#include "WorkbookReadBack.h"
#include "Workstation.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QComboBox>
#include <QFontMetrics>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Opens the statistics window from the button or the tree menu and compares what it shows and
// exports with counts made directly on the same records. Each test builds its own Started on the
// database that initTestCase generates once. Counting runs on after the call that starts it, so
// each new range or grouping is followed by a wait until counting() is false; only then are table,
// chart and exports read. File dialogs are answered by hooks and preset paths, which have to be
// set before the export button is clicked.
class StatisticsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void countsChartsAndExports();
    void treeMenuOpensItToo();
    void axesStayReadable();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

namespace {

struct Started : StartedWorkstation {
    explicit Started(const QString &path)
    {
        c<QLineEdit>("数据库编辑框")->setText(path);
        click("确定登录按钮");
        win()->tabs()->setCurrentIndex(MainWindow::RecordsPage);
    }
    // Looked up anew on each call; null as long as the main window has no child of that name.
    StatisticsWindow *statistics() const { return win()->findChild<StatisticsWindow *>(u"统计分析"_s); }
    void setRange(QDate from, QDate to)
    {
        c<QDateTimeEdit>("时间段日期框1")->setDate(from);
        c<QDateTimeEdit>("时间段日期框2")->setDate(to);
    }
};

// A picture that shows a chart: not one flat colour, and more than a few.
int colours(const QImage &image)
{
    // Looks at every second pixel in both directions, a quarter of the picture. A blank image
    // gives 1, and the tests ask for more than 20.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    }
    return int(seen.size());
}

// The reference figure: runs stats::count itself on the workstation's open records, past the
// window. An error yields an empty table, so a test that compares rows should also check a size or
// count, or two empty tables would agree.
stats::Table expected(StartedWorkstation &s, QDate from, QDate to, stats::Grouping by)
{
    RecordFile &db = s.w->records();
    if (!db.setCurrent(RecordSchema::MainAlias))
        return {};
    return stats::count(db, {from, to, by}).value_or(stats::Table{});
}

QList<QStringList> shownRows(const QTableWidget *table)
{
    QList<QStringList> rows;
    // item() is null for a cell that was never filled, so this relies on both columns having an
    // item in each row.
    for (int r = 0; r < table->rowCount(); ++r)
        rows.append({table->item(r, 0)->text(), table->item(r, 1)->text()});
    return rows;
}

} // namespace

void StatisticsWindowTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(u"generated.edb"_s);
    QProcess gendb;
    gendb.start(QStringLiteral(USWKSTN_GENDB), {u"3000"_s, m_path});
    QVERIFY(gendb.waitForFinished(120000));
    QCOMPARE(gendb.exitCode(), 0);
}

void StatisticsWindowTest::countsChartsAndExports()
{
    Started s(m_path);
    QVERIFY(s.w->state().records.loggedIn);
    const QDate from(2020, 1, 1), to(2020, 12, 31);
    // Start and end are swapped on purpose; the file names below must still carry the earlier date
    // first.
    s.setRange(to, from); // either order
    s.click("统计分析按钮");
    StatisticsWindow *window = s.statistics();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The count goes on behind the window's event loop, not inside the click.
    QVERIFY(window->counting());
    QTRY_VERIFY(!window->counting());

    const stats::Table months = expected(s, from, to, stats::Grouping::Month);
    QCOMPARE(window->table().rows, months.rows);
    // One row for each month of 2020. It also rules out that the comparison above matched two
    // empty tables.
    QCOMPARE(months.rows.size(), 12);
    auto *table = window->findChild<QTableWidget *>(u"统计表格"_s);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), u"月份"_s);
    QCOMPARE(shownRows(table).first(), (QStringList{u"2020-01"_s, QString::number(months.rows.first().count)}));
    QVERIFY(window->findChild<QLabel *>(u"统计状态标签"_s)->text().contains(QString::number(months.examinations)));

    // The bar chart as PNG.
    const QString barsPng = m_dir.filePath(u"bars.png"_s);
    QString suggested;
    // Stands in for the save dialog: it records the suggested name and returns a path in the
    // test's own folder.
    window->choosePng = [&](QWidget *, const QString &, const QString &name) {
        suggested = name;
        return barsPng;
    };
    QTest::mouseClick(window->findChild<QPushButton *>(u"导出图表按钮"_s), Qt::LeftButton);
    QCOMPARE(suggested, u"按月统计_2020-01-01至2020-12-31.png"_s);
    QImage bars(barsPng);
    QVERIFY(!bars.isNull());
    QVERIFY(bars.width() > 200 && bars.height() > 150);
    QVERIFY2(colours(bars) > 20, "the exported chart is blank");

    // By sex: a pie, and its PNG as well.
    auto *grouping = window->findChild<QComboBox *>(u"统计分组组合框"_s);
    grouping->setCurrentIndex(grouping->findText(u"按性别"_s));
    // This wait needs counting() to be true already when setCurrentIndex returns. Were the count
    // to start later, the wait would end at once and the month rows would be compared.
    QTRY_VERIFY(!window->counting());
    QCOMPARE(window->table().rows, expected(s, from, to, stats::Grouping::Sex).rows);
    const QString piePng = m_dir.filePath(u"pie.png"_s);
    window->choosePng = [&](QWidget *, const QString &, const QString &name) {
        suggested = name;
        return piePng;
    };
    QTest::mouseClick(window->findChild<QPushButton *>(u"导出图表按钮"_s), Qt::LeftButton);
    QCOMPARE(suggested, u"按性别统计_2020-01-01至2020-12-31.png"_s);
    QImage pie(piePng);
    QVERIFY(!pie.isNull());
    QVERIFY2(colours(pie) > 20, "the exported pie is blank");
    // The second export has to be a new picture, not the bar chart written again.
    QVERIFY(pie != bars);

    // By doctor: the table as a workbook.
    grouping->setCurrentIndex(grouping->findText(u"按检查医师"_s));
    QTRY_VERIFY(!window->counting());
    const stats::Table doctors = expected(s, from, to, stats::Grouping::Doctor);
    QCOMPARE(window->table().rows, doctors.rows);
    // The spreadsheet path is preset on the workstation, whereas the PNG path came from a hook on
    // the window.
    s.chosenSpreadsheet = m_dir.filePath(u"doctors.xlsx"_s);
    QTest::mouseClick(window->findChild<QPushButton *>(u"导出表格按钮"_s), Qt::LeftButton);
    QCOMPARE(s.suggestedSpreadsheet, u"按检查医师统计_2020-01-01至2020-12-31.xlsx"_s);
    const ReadBackWorkbook book = readWorkbook(s.chosenSpreadsheet);
    QVERIFY2(book.ok, qPrintable(book.problem));
    // Builds the sheet expected in full: a heading, one row for each doctor and a closing total,
    // so 7 doctors make 9 rows. Counts are compared as text, because the reader returns strings.
    QList<QStringList> wanted{{u"检查医师"_s, u"检查人数"_s}};
    for (const stats::Row &row : doctors.rows)
        wanted.append({row.key, QString::number(row.count)});
    wanted.append({u"检查人数合计"_s, QString::number(doctors.examinations)});
    QCOMPARE(book.rows, wanted);
}

void StatisticsWindowTest::treeMenuOpensItToo()
{
    Started s(m_path);
    s.setRange(QDate(2021, 3, 1), QDate(2021, 3, 31));
    QAction *entry = s.w->recordsPage()->menu()->findChild<QAction *>(u"统计分析菜单项"_s);
    QVERIFY(entry);
    QCOMPARE(entry->text(), u"统计分析"_s);
    // Triggers the action without popping up the menu, which would wait for input.
    entry->trigger();
    StatisticsWindow *window = s.statistics();
    QVERIFY(window);
    QTRY_VERIFY(!window->counting());
    const stats::Table march = expected(s, QDate(2021, 3, 1), QDate(2021, 3, 31), stats::Grouping::Month);
    QCOMPARE(window->table().rows, march.rows);
    // The range lies within one month, so the window groups it into a single row.
    QCOMPARE(window->table().rows.size(), 1);
    QVERIFY(window->table().rows.first().count > 0);

    // A range without examinations: an empty table and chart, said in words.
    window->count(QDate(2030, 1, 1), QDate(2030, 12, 31));
    QTRY_VERIFY(!window->counting());
    QVERIFY(window->table().rows.isEmpty());
    QCOMPARE(window->findChild<QTableWidget *>(u"统计表格"_s)->rowCount(), 0);
    QCOMPARE(window->findChild<QLabel *>(u"统计状态标签"_s)->text(), u"2030-01-01至2030-12-31共检查0人次。"_s);

    // Locking the workstation (the login page again) closes it with the record pages.
    QPointer<StatisticsWindow> open = window;
    s.win()->tabs()->setCurrentIndex(MainWindow::LoginPage);
    QTRY_VERIFY(!open);
}

// Sixty months show every few month's label whole; small counts get whole
// ticks (0, 1, 2, not 0, 0, 1, 1, 2).
void StatisticsWindowTest::axesStayReadable()
{
    Started s(m_path);
    s.setRange(QDate(2019, 1, 1), QDate(2023, 12, 31));
    s.click("统计分析按钮");
    StatisticsWindow *window = s.statistics();
    QVERIFY(window);
    QTRY_VERIFY(!window->counting());
    // Five years of twelve months, the crowded case for the horizontal axis.
    QCOMPARE(window->table().rows.size(), 60);
    auto *view = window->findChild<QChartView *>();
    QVERIFY(view && view->chart());
    // Accepts a vertical axis that starts at 0, has a whole step of at least 1, ends on a step at
    // or above the highest count and has at most six steps. For a highest count of 23, step 5 up
    // to 25 passes with five steps; step 2 up to 24 fails with twelve.
    auto wholeTicks = [](QChart *chart, qint64 highest) {
        const QList<QAbstractAxis *> axes = chart->axes(Qt::Vertical);
        auto *y = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
        if (!y || y->tickType() != QValueAxis::TicksDynamic || y->tickAnchor() != 0)
            return false;
        const double step = y->tickInterval();
        return step >= 1 && step == std::floor(step) && y->min() == 0 && y->max() >= double(highest)
            && std::fmod(y->max(), step) == 0 && y->max() / step <= 6 && y->labelFormat() == u"%d"_s;
    };
    // Reads the window's table at each call, so after a recount it gives the new maximum; an empty
    // table gives 0.
    auto highest = [&window] {
        qint64 most = 0;
        for (const stats::Row &row : window->table().rows)
            most = std::max(most, row.count);
        return most;
    };
    QVERIFY(wholeTicks(view->chart(), highest()));
    // The cast also fixes the kind of axis: a QBarCategoryAxis is not a QCategoryAxis and would
    // give null here.
    auto *months = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Horizontal).first());
    QVERIFY(months);
    const QStringList shown = months->categoriesLabels();
    QCOMPARE(shown.first(), u"2019-01"_s);
    QVERIFY(shown.size() >= 5 && shown.size() < 60);
    // The labels shown fit side by side, whole.
    const QFontMetrics metrics(months->labelsFont());
    // The keys have the same length, so one width stands for each of them. With 20 labels of 50
    // pixels the plot area has to be wider than 1000.
    QVERIFY2(shown.size() * metrics.horizontalAdvance(u"2019-01"_s) < view->chart()->plotArea().width(),
             qPrintable(QString::number(shown.size())));
    for (const QString &label : shown) {
        // Thinning out may drop labels but not invent any: each one shown has to be the key of a
        // row in the table.
        QVERIFY(std::any_of(window->table().rows.begin(), window->table().rows.end(),
                            [&label](const stats::Row &row) { return row.key == label; }));
    }

    // A week by day: a few examinations a day.
    auto *grouping = window->findChild<QComboBox *>(u"统计分组组合框"_s);
    grouping->setCurrentIndex(grouping->findText(stats::groupingCaption(stats::Grouping::Day)));
    // Changing the grouping starts a count of the old five years by day; that one is waited for
    // before the week is asked for.
    QTRY_VERIFY(!window->counting());
    window->count(QDate(2021, 3, 1), QDate(2021, 3, 7));
    QTRY_VERIFY(!window->counting());
    // Makes sure the week really is the small case this part is about.
    QVERIFY(highest() >= 1 && highest() <= 5);
    QVERIFY(wholeTicks(view->chart(), highest()));
    const QList<QAbstractAxis *> vertical = view->chart()->axes(Qt::Vertical);
    // With at most 5 as the highest count, steps of 1 stay within the limit of six, so the
    // interval has to be exactly 1.
    QCOMPARE(qobject_cast<QValueAxis *>(vertical.first())->tickInterval(), 1.0);
}

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
