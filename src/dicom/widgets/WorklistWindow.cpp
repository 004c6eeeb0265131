/*
 * Runs each worklist query on a worker thread and shows the answer only if it belongs to the
 * latest request. query() raises m_generation, empties the list and starts the deadline timer; the
 * worker posts its result to showAnswer() on the window's thread, where a stale number is dropped.
 * giveUp() raises the number too, so a timed-out query becomes stale. m_items holds the full
 * answer, and applyFilter() rebuilds the rows from it without asking the network again. Rows carry
 * indexes into m_items, so the two must be cleared or replaced together.
 */
#include "WorklistWindow.h"

#include "DicomLog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

namespace {
// Role in column 0 that holds the entry's index in m_items; a row's own position differs from it
// once the filter hides entries.
const int kItemRole = Qt::UserRole + 1;
}

WorklistWindow::WorklistWindow(std::function<NetworkConfig()> config, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_config(std::move(config))
{
    setObjectName(u"工作列表窗口"_s);
    setWindowTitle(u"工作列表"_s);
    resize(760, 420);

    auto *dateLabel = new QLabel(u"检查日期"_s, this);
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(u"工作列表日期框"_s);
    m_date->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_date->setCalendarPopup(true);
    m_query = new QPushButton(u"查询"_s, this);
    m_query->setObjectName(u"工作列表查询按钮"_s);
    auto *filterLabel = new QLabel(u"筛选"_s, this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(u"工作列表筛选编辑框"_s);
    m_filter->setPlaceholderText(u"姓名、患者ID、检查号、科室……"_s);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"工作列表列表框"_s);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({u"姓名"_s, u"性别"_s, u"出生日期"_s, u"患者ID"_s, u"检查号"_s, u"科室"_s,
                             u"送检医师"_s, u"检查项目"_s, u"预约时间"_s});
    m_status = new QLabel(this);
    m_status->setObjectName(u"工作列表提示标签"_s);
    m_choose = new QPushButton(u"选用"_s, this);
    m_choose->setObjectName(u"工作列表选用按钮"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(dateLabel);
    top->addWidget(m_date);
    top->addWidget(m_query);
    top->addSpacing(16);
    top->addWidget(filterLabel);
    top->addWidget(m_filter, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_choose);
    auto *layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0);
    layout->addWidget(m_list, 1, 0);
    layout->addLayout(bottom, 2, 0);

    m_deadline = new QTimer(this);
    // Single shot, so giveUp() runs once per start and does not keep raising the generation.
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &WorklistWindow::giveUp);
    connect(m_query, &QPushButton::clicked, this, &WorklistWindow::query);
    connect(m_date, &QDateEdit::dateChanged, this, &WorklistWindow::query);
    connect(m_filter, &QLineEdit::textChanged, this, &WorklistWindow::applyFilter);
    connect(m_choose, &QPushButton::clicked, this, &WorklistWindow::chooseCurrent);
    // A double click has already made its row current, so chooseCurrent() can do without the
    // signal's arguments.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &WorklistWindow::chooseCurrent);
}

// The workers capture `this`, so they must end before the members go. While wait() blocks this
// thread the queued finished handlers cannot run, so m_threads stays unchanged under the loop and
// no thread is deleted twice.
WorklistWindow::~WorklistWindow()
{
    // A query still waiting on the network ends within its timeouts.
    for (QThread *thread : std::as_const(m_threads)) {
        thread->wait();
        delete thread;
    }
}

void WorklistWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape puts the window away without choosing, as its title bar's close does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// setDate() emits dateChanged only when the date really changes, so the same day has to be queried
// directly. Calling query() in both cases would ask twice for a new day.
void WorklistWindow::open(const QDate &day)
{
    show();
    raise();
    activateWindow();
    if (m_date->date() != day)
        m_date->setDate(day); // queries through dateChanged
    else
        query();
}

void WorklistWindow::query()
{
    const int generation = ++m_generation;
    // Configuration and date are copied on the window's thread, so the worker touches no widget.
    // Without a config function a default NetworkConfig is used.
    const NetworkConfig config = m_config ? m_config() : NetworkConfig();
    const QDate day = m_date->date();
    m_status->setText(u"正在查询……"_s);
    m_items.clear();
    m_list->clear();
    // Starting a running timer restarts it, so the 5000 ms count from the newest query.
    m_deadline->start(kDeadlineMs);
    QThread *thread = QThread::create([this, config, day, generation] {
        // Each network step gives up before the window's deadline, so a
        // provider that hangs is usually reported with the step that hung.
        const WorklistResult result = queryWorklist(config, day, kStepTimeoutSeconds);
        QMetaObject::invokeMethod(this, [this, generation, result] { showAnswer(generation, result); },
                                  Qt::QueuedConnection);
    });
    // The list is used on the window's thread only: the finished handler has `this` as its context
    // and is queued here from the worker.
    m_threads.append(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeOne(thread);
        thread->deleteLater();
    });
    thread->start();
}

// Example: query 3 starts, the deadline raises the generation to 4, and the late answer tagged 3
// is dropped without a signal, since giveUp() has already reported it. After a failure the list
// stays empty, as query() cleared it.
void WorklistWindow::showAnswer(int generation, const WorklistResult &result)
{
    if (generation != m_generation)
        return; // given up on, or a newer query was asked for
    m_deadline->stop();
    if (!result.ok) {
        m_status->setText(result.message);
        emit answered(false, result.message);
        return;
    }
    m_items = result.items;
    applyFilter();
    // Counts the whole answer, including entries the filter hides.
    const QString message = u"共%1项"_s.arg(m_items.size());
    m_status->setText(message);
    emit answered(true, message);
}

void WorklistWindow::giveUp()
{
    // The worker itself is not stopped; it stays in m_threads until it ends.
    ++m_generation;
    const QString message = u"工作列表服务器5秒内没有应答，请检查网络设置或稍后再试"_s;
    qCWarning(lcDicom).noquote() << "worklist query given up after" << kDeadlineMs << "ms";
    m_status->setText(message);
    emit answered(false, message);
}

// If only entries 0 and 2 of m_items match, rows 0 and 1 carry the indexes 0 and 2. The first row
// becomes current, so the choose button has an entry to work on at once.
void WorklistWindow::applyFilter()
{
    m_list->clear();
    const QString filter = m_filter->text();
    for (int i = 0; i < m_items.size(); ++i) {
        const WorklistItem &w = m_items[i];
        if (!matchesFilter(w, filter))
            continue;
        auto *row = new QTreeWidgetItem(m_list, {w.name, w.sex, w.birthDate.toString(u"yyyy-MM-dd"_s), w.patientId,
                                                 w.accessionNumber, w.department, w.referringDoctor, w.procedure,
                                                 w.scheduled.toString(u"yyyy-MM-dd HH:mm"_s)});
        row->setData(0, kItemRole, i);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

QList<WorklistItem> WorklistWindow::shownItems() const
{
    QList<WorklistItem> shown;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        shown.append(m_items.value(m_list->topLevelItem(i)->data(0, kItemRole).toInt()));
    return shown;
}

void WorklistWindow::chooseCurrent()
{
    QTreeWidgetItem *row = m_list->currentItem();
    // There is no current row while a query is running or when nothing passes the filter.
    if (!row)
        return;
    const int i = row->data(0, kItemRole).toInt();
    if (i < 0 || i >= m_items.size())
        return;
    emit chosen(m_items[i]);
    hide();
}

} // namespace dicom
