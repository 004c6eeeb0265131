/*
 * Counts examinations over a date range by a chosen grouping and shows the result as table and
 * chart, both of which can be exported. recount() creates a run and starts the timer; tick()
 * advances it by one slice per turn and, when it is done, moves its result into m_table, from
 * which the views and exports are filled. Until then the previous m_table stays valid and on
 * display. The chart backend may be null, and every use of it has to allow for that.
 */
#include "StatisticsWindow.h"

#include "ChartBackend.h"
#include "ChartPlugin.h"
#include "RecordSchema.h"
#include "RecordsLog.h"
#include "TextSheetFile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records per timer turn: a few milliseconds of SQLite each.
constexpr int kSlice = 5000;

} // namespace

// Qt::Window makes this a window of its own although it has a parent, which still destroys it
// along with itself.
StatisticsWindow::StatisticsWindow(RecordFile &db, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_db(db)
    , m_dialogs(dialogs)
{
    setObjectName(u"统计分析"_s);
    setWindowTitle(u"统计分析"_s);
    resize(980, 600);

    m_from = new QDateEdit(this);
    m_from->setObjectName(u"统计起始日期框"_s);
    m_to = new QDateEdit(this);
    m_to->setObjectName(u"统计截止日期框"_s);
    for (QDateEdit *box : {m_from, m_to}) {
        box->setDisplayFormat(u"yyyy-MM-dd"_s);
        box->setCalendarPopup(true);
    }
    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(u"统计分组组合框"_s);
    // Each entry carries its enum value as item data, and recount() reads the grouping from there,
    // not from the position in the list.
    for (stats::Grouping by : stats::groupings())
        m_grouping->addItem(stats::groupingCaption(by), int(by));
    // Set before currentIndexChanged is connected below, so building the window does not start a
    // count.
    m_grouping->setCurrentIndex(int(stats::groupings().indexOf(stats::Grouping::Month)));
    m_countButton = new QPushButton(u"统计"_s, this);
    m_countButton->setObjectName(u"统计按钮"_s);
    m_chartButton = new QPushButton(u"导出图表"_s, this);
    m_chartButton->setObjectName(u"导出图表按钮"_s);
    m_tableButton = new QPushButton(u"导出表格"_s, this);
    m_tableButton->setObjectName(u"导出表格按钮"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(m_to);
    top->addSpacing(12);
    top->addWidget(new QLabel(u"分组"_s, this));
    top->addWidget(m_grouping);
    top->addWidget(m_countButton);
    top->addStretch(1);
    top->addWidget(m_chartButton);
    top->addWidget(m_tableButton);

    // m_chart is a widget in both cases, so the layout needs no special case. Whether it can draw
    // is told by m_charts alone.
    m_charts = chartBackend();
    if (m_charts) {
        m_chart = m_charts->createChartView(this);
    } else {
        auto *missing = new QLabel(QString::fromUtf8(kChartComponentMissing), this);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        m_chart = missing;
    }
    m_chart->setObjectName(u"统计图表"_s);
    m_chart->setMinimumWidth(560);
    m_rows = new QTableWidget(0, 2, this);
    m_rows->setObjectName(u"统计表格"_s);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->verticalHeader()->setVisible(false);
    m_rows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_rows->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto *split = new QSplitter(this);
    split->addWidget(m_chart);
    split->addWidget(m_rows);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(u"统计状态标签"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    choosePng = [](QWidget *parent, const QString &title, const QString &suggested) {
        const QString start =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + suggested;
        QString path = QFileDialog::getSaveFileName(parent, title, start, u"PNG图片 (*.png)"_s);
        // An empty path means cancelled and must stay empty, or the caller would export to a file
        // named just ".png". Otherwise "a" becomes "a.png", while "a.PNG" is kept.
        if (!path.isEmpty() && !path.endsWith(u".png"_s, Qt::CaseInsensitive))
            path += u".png"_s;
        return path;
    };

    // This timer repeats by itself at every pass of the event loop until tick() stops it.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &StatisticsWindow::tick);
    connect(m_countButton, &QPushButton::clicked, this, &StatisticsWindow::recount);
    // A new grouping counts at once, whereas edited dates wait for the "统计" button.
    connect(m_grouping, &QComboBox::currentIndexChanged, this, &StatisticsWindow::recount);
    connect(m_chartButton, &QPushButton::clicked, this, [this] {
        const QString path = choosePng ? choosePng(this, u"导出图表"_s, exportName() + u".png"_s) : QString();
        if (!path.isEmpty())
            exportChart(path);
    });
    connect(m_tableButton, &QPushButton::clicked, this, [this] {
        const QString path = m_dialogs.chooseSpreadsheet
                                 ? m_dialogs.chooseSpreadsheet(this, u"导出表格"_s, exportName() + u".xlsx"_s)
                                 : QString();
        if (!path.isEmpty())
            exportTable(path);
    });
    // There is nothing to export until the first count has finished; tick() enables the buttons
    // then.
    m_chartButton->setEnabled(false);
    m_tableButton->setEnabled(false);
}

StatisticsWindow::~StatisticsWindow() = default;

// The date boxes are not connected to recount(), so setting both starts one count over the final
// range, not one over a half-changed range.
void StatisticsWindow::count(QDate from, QDate to)
{
    m_from->setDate(from);
    m_to->setDate(to);
    recount();
}

void StatisticsWindow::recount()
{
    const auto by = stats::Grouping(m_grouping->currentData().toInt());
    // Replacing m_run drops an unfinished count with its partial numbers, so a quick change of
    // grouping never mixes two results.
    m_run = std::make_unique<stats::Run>(stats::Query{m_from->date(), m_to->date(), by});
    setStatus(u"正在统计……"_s);
    m_timer.start();
}

void StatisticsWindow::tick()
{
    if (!m_run) {
        m_timer.stop();
        return;
    }
    // Starting from Failed covers the case where the main table cannot be selected: the run is not
    // stepped, and its empty error gives way to the fixed words below.
    stats::Run::State state = stats::Run::State::Failed;
    if (m_db.setCurrent(RecordSchema::MainAlias))
        state = m_run->step(m_db, kSlice);
    if (state == stats::Run::State::More)
        return;
    m_timer.stop();
    // The run leaves m_run before anything is reported, so counting() is already false when
    // counted() is emitted, and a slot may call recount() without its new run being lost here.
    const std::unique_ptr<stats::Run> run = std::move(m_run);
    // On failure m_table, the views and the export buttons stay as they were; only the status line
    // changes.
    if (state != stats::Run::State::Done) {
        const QString why = run->error().isEmpty() ? u"统计失败：没有打开的数据库。"_s : run->error();
        qCWarning(lcRecords).noquote() << "overview:" << why << m_db.lastError();
        setStatus(why);
        return;
    }
    m_table = run->table();
    m_haveTable = true;
    showTable();
    showChart();
    m_chartButton->setEnabled(m_charts != nullptr);
    m_tableButton->setEnabled(true);
    // The dates come from the finished run, since the boxes may have been edited meanwhile. A
    // range entered backwards is shown with the earlier day first.
    setStatus(u"%1至%2共检查%3人次。"_s.arg(std::min(run->query().from, run->query().to).toString(u"yyyy-MM-dd"_s),
                                             std::max(run->query().from, run->query().to).toString(u"yyyy-MM-dd"_s))
                  .arg(m_table.examinations));
    emit counted();
}

void StatisticsWindow::showTable()
{
    m_rows->clearContents();
    m_rows->setRowCount(int(m_table.rows.size()));
    m_rows->setHorizontalHeaderLabels({stats::keyHeading(m_table.by), stats::countHeading(m_table.by)});
    for (int i = 0; i < m_table.rows.size(); ++i) {
        m_rows->setItem(i, 0, new QTableWidgetItem(m_table.rows[i].key));
        auto *n = new QTableWidgetItem(QString::number(m_table.rows[i].count));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table widget owns its items and deletes the one it held in that cell before.
        m_rows->setItem(i, 1, n);
    }
}

void StatisticsWindow::showChart()
{
    if (!m_charts)
        return;
    // The figure is built anew from m_table each time. Sex is drawn as a pie and every other
    // grouping as bars.
    ChartFigure figure;
    figure.title = u"%1（%2）"_s.arg(stats::countHeading(m_table.by), stats::groupingCaption(m_table.by));
    figure.pie = m_table.by == stats::Grouping::Sex;
    figure.setName = stats::countHeading(m_table.by);
    qint64 highest = 0;
    for (const stats::Row &row : m_table.rows) {
        figure.labels << row.key;
        figure.counts << row.count;
        highest = std::max(highest, row.count);
    }
    // With no rows the highest count stays 0, and the axis is worked out from that.
    const stats::CountAxis axis = stats::countAxis(highest);
    figure.countTop = axis.top;
    figure.countStep = axis.step;
    // Marks the groupings whose keys follow one another in time. The Qt backend may label just
    // every n-th bar of such a figure; for the others it keeps each name and turns them upright
    // when there are more than six.
    figure.ordered = m_table.by == stats::Grouping::Day || m_table.by == stats::Grouping::Month
                     || m_table.by == stats::Grouping::Year;
    m_charts->showFigure(m_chart, figure);
}

QString StatisticsWindow::exportName() const
{
    return stats::exportName(m_table.by, m_from->date(), m_to->date());
}

void StatisticsWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

bool StatisticsWindow::exportChart(const QString &path)
{
    if (!m_charts) {
        qCWarning(lcRecords).noquote() << "overview chart to" << path << "not written: no chart plugin";
        if (m_dialogs.inform)
            m_dialogs.inform(this, u"提示"_s, QString::fromUtf8(kChartComponentMissing));
        return false;
    }
    // grab() renders the view at its present size, so the picture gets as large as the chart is on
    // screen.
    const QPixmap picture = m_chart->grab();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        qCWarning(lcRecords).noquote() << "overview chart to" << path << "failed";
        if (m_dialogs.inform)
            m_dialogs.inform(this, u"提示"_s, u"图表未能保存到%1，请检查文件夹是否可写。"_s.arg(path));
        return false;
    }
    setStatus(u"图表已导出至%1"_s.arg(path));
    return true;
}

bool StatisticsWindow::exportTable(const QString &path)
{
    // The sheet has the two headings first, then a row per key and the total last. An empty result
    // still gives the headings and a total.
    QList<QStringList> rows{{stats::keyHeading(m_table.by), stats::countHeading(m_table.by)}};
    for (const stats::Row &row : m_table.rows)
        rows.append({row.key, QString::number(row.count)});
    // The total is the table's own number of examinations, not the sum of the rows above.
    rows.append({u"检查人数合计"_s, QString::number(m_table.examinations)});
    // writeTextSheet() takes a cancel flag and a progress counter. Here the flag stays false and
    // the counter is not read, as the export runs to its end within this call.
    std::atomic<bool> cancel{false};
    std::atomic<int> written{0};
    const TextSheetResult result = writeTextSheet(path, rows, cancel, written);
    if (result.outcome != TextSheetResult::Outcome::Written) {
        qCWarning(lcRecords).noquote() << "overview table to" << path << "failed:" << result.detail;
        // inform may be unset, so the log entry and the false result report the failure in either
        // case.
        if (m_dialogs.inform)
            m_dialogs.inform(this, u"提示"_s, u"表格未能导出：%1"_s.arg(result.error));
        return false;
    }
    setStatus(u"表格已导出至%1"_s.arg(path));
    return true;
}
