/*
 * Collects the five search boxes and the scope spinner into one query and feeds the matching
 * records into the result tree. startSearch() checks the query, creates m_search and runs the
 * first slice itself; searchSlice() then re-arms a timer while there is more to read, and finish()
 * brings back the idle state. A set m_search is what "running" means to the start guard, the
 * slices and the stop button. Each row carries its record's index, which showResult() hands to the
 * records page.
 */
#include "SearchPanel.h"

#include "ControlLookup.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "RecordsLog.h"
#include "RecordsPage.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records read per slice: a few milliseconds, so the window answers at once.
constexpr int kSliceRecords = 2000;
// searchSlice() stores the record index under this role in column 0, and showResult() reads it
// back from there.
constexpr int kIndexRole = Qt::UserRole;

// The spinner's values in the order its up arrow steps them.
const QString kScopeCaptions[] = {u"关键字"_s, u"描述"_s, u"诊断"_s};
// Runs parallel to kScopeCaptions, and both must keep the order scope() gives the spinner: 0
// everything, 1 findings, 2 conclusion.
const QString kScopeNames[] = {u"全部项目"_s, u"描述内容"_s, u"诊断内容"_s};

} // namespace

SearchPanel::SearchPanel(QWidget *window, RecordFile &db, RecordsPage *page, Dialogs &dialogs, const WindowHooks &hooks)
    : QObject(window)
    , m_window(window)
    , m_db(db)
    , m_page(page)
    , m_dialogs(dialogs)
    , m_hooks(hooks)
    , m_name(ui::find<QLineEdit>(window, "搜姓名编辑框"))
    , m_referrer(ui::find<QLineEdit>(window, "开单人编辑框"))
    , m_examiner(ui::find<QLineEdit>(window, "报告人编辑框"))
    , m_keyword(ui::find<QLineEdit>(window, "关键字编辑框"))
    , m_exclude(ui::find<QLineEdit>(window, "排除字编辑框"))
    , m_scopeLabel(ui::find<QLabel>(window, "关键字标签"))
    , m_excludeLabel(ui::find<QLabel>(window, "排除标签"))
    , m_spinner(ui::find<QSpinBox>(window, "关键字调节器"))
    , m_searchButton(ui::find<QPushButton>(window, "搜索按钮"))
    , m_clearButton(ui::find<QPushButton>(window, "清空按钮"))
    , m_results(ui::find<QTreeWidget>(window, "搜索结果超级列表框"))
{
    // With interval 0 the timer fires once the waiting events are handled, so clicks and repaints
    // get in between slices. It is single-shot because searchSlice() decides each time whether
    // another turn is due.
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &SearchPanel::searchSlice);

    m_results->setColumnCount(4);
    m_results->setHeaderLabels({u"姓名"_s, u"性别"_s, u"位置"_s, u"序号"_s});
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->header()->setStretchLastSection(false);
    connect(m_results, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { showResult(item); });

    // Results name items by index: after a delete or a new tree they may name
    // other examinations, so they go, and a running search ends.
    connect(m_page, &RecordsPage::itemsRenumbered, this, [this] {
        finish();
        m_results->clear();
    });
    connect(m_searchButton, &QPushButton::clicked, this, &SearchPanel::startSearch);
    connect(m_clearButton, &QPushButton::clicked, this, &SearchPanel::stopOrClear);
    // Turning the spinner only rewrites captions and hints. A running search keeps the scope that
    // startSearch() read.
    connect(m_spinner, &QSpinBox::valueChanged, this, &SearchPanel::showScope);
    for (QLineEdit *edit : {m_name, m_referrer, m_examiner, m_keyword, m_exclude})
        edit->installEventFilter(this);

    const QString clearHint = u"双击搜索内容输入框可清空其文字。"_s;
    for (const char *name : {"搜姓名标签", "搜姓名编辑框", "开单人标签", "开单人编辑框", "报告人标签", "报告人编辑框"})
        m_hooks.setHint(ui::find<QWidget>(window, name), clearHint);
    m_hooks.setHint(m_searchButton, u"搜索符合上述条件的超声报告单。"_s);
    m_hooks.setHint(m_clearButton, u"清空搜索列表框中的搜索结果。"_s);
    m_hooks.setHint(m_spinner, u"单击调节钮可使关键字搜索范围在全部项目、诊断内容、描述内容之间切换。"_s);
    // valueChanged is not emitted for the value the spinner already has, so the first caption and
    // hints are set here.
    showScope();
}

SearchPanel::~SearchPanel() = default;

search::Scope SearchPanel::scope() const
{
    switch (m_spinner->value()) {
    case 1: return search::Scope::Findings;
    case 2: return search::Scope::Conclusion;
    default: return search::Scope::All;
    }
}

// The label's caption and the four hints that name the scope.
void SearchPanel::showScope()
{
    // The bound keeps the index inside the two arrays of three, whatever range the spinner itself
    // allows.
    const int at = qBound(0, m_spinner->value(), 2);
    const QString &range = kScopeNames[at];
    m_scopeLabel->setText(kScopeCaptions[at]);
    m_hooks.setHint(m_scopeLabel, u"当前搜索范围为%1，可点击调节钮切换搜索范围。"_s.arg(range));
    m_hooks.setHint(m_keyword, u"搜索范围为%1，双击搜索内容输入框可清空其文字。"_s.arg(range));
    m_hooks.setHint(m_excludeLabel, u"搜索不含有后面关键字的报告单，当前搜索范围为%1。"_s.arg(range));
    m_hooks.setHint(m_exclude, u"当前搜索范围为%1，双击搜索内容输入框可清空其文字。"_s.arg(range));
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLineEdit *edit : {m_name, m_referrer, m_examiner, m_keyword, m_exclude}) {
            if (watched == edit) {
                edit->clear();
                // Consuming the event keeps the line edit from its own double-click handling,
                // which selects a word.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void SearchPanel::startSearch()
{
    // A second click while a search runs would start another inside it.
    if (m_search)
        return;
    // The texts are read once, so typing in the boxes during a search does not alter it.
    const search::Query query = search::cleaned(
        {m_name->text(), m_referrer->text(), m_examiner->text(), m_keyword->text(), m_exclude->text(), scope()});
    // Refusals come before the result list is cleared, so a refused search leaves the earlier
    // results in place.
    switch (search::refusal(query)) {
    case search::Refusal::Nothing:
        m_searchButton->setText(u"搜索"_s);
        m_dialogs.tell(m_window, u"提示"_s, search::NothingMessage);
        return;
    case search::Refusal::Overlap:
        m_dialogs.warn(m_window, u"错误"_s, search::OverlapMessage);
        m_exclude->clear();
        return;
    case search::Refusal::None:
        break;
    }
    m_searchButton->setText(u"正搜索中…"_s);
    m_clearButton->setText(u"停止搜索"_s);
    m_results->clear();
    m_stopRequested = false;
    // The captions already say that a search is running, so this way out also has to pass through
    // finish().
    if (!m_db.isOpen(RecordSchema::MainAlias)) {
        finish(); // nothing stored to search before login
        return;
    }
    m_search = std::make_unique<search::Search>(m_db, query);
    // The first slice runs within the click; a search that ends in it never needs the timer.
    searchSlice();
}

void SearchPanel::searchSlice()
{
    if (!m_search)
        return;
    // A stop takes effect here, before more records are read: a click after the third slice ends
    // the search at the start of the fourth, and the rows of the first three stay. The main table
    // is selected anew each time, as the shared m_db may have been used in between.
    if (m_stopRequested || !m_db.setCurrent(RecordSchema::MainAlias)) {
        finish();
        return;
    }
    QList<search::Result> found;
    const bool more = m_search->step(kSliceRecords, found);
    QList<QTreeWidgetItem *> items;
    items.reserve(found.size());
    for (const search::Result &r : found) {
        auto *item = new QTreeWidgetItem({r.text, r.sexText(), r.path, QString::number(r.number)});
        item->setIcon(0, RecordsPage::treeIcon(r.icon()));
        item->setData(0, kIndexRole, r.index);
        items.append(item);
    }
    // One call per slice spares the view an update per row, and the tree takes ownership of the
    // items, which were made without a parent.
    m_results->addTopLevelItems(items);
    if (!m_search->error().isEmpty())
        qCWarning(lcRecords).noquote() << "search stopped:" << m_search->error();
    if (more)
        m_slices.start();
    else
        finish();
}

// The common end for a search that is done, stopped, without a database or overtaken by
// renumbering. It leaves the rows alone, so callers that want them gone clear them. Resetting the
// stop flag keeps an old request from ending the next search.
void SearchPanel::finish()
{
    m_slices.stop();
    m_search.reset();
    m_stopRequested = false;
    m_searchButton->setText(u"搜索"_s);
    m_clearButton->setText(u"清空"_s);
}

// One button with two meanings, told apart by m_search: the first click during a search only asks
// it to stop, and a click after that has taken effect empties the list.
void SearchPanel::stopOrClear()
{
    if (m_search) {
        m_stopRequested = true; // the next slice ends the search
        return;
    }
    m_results->clear();
}

void SearchPanel::showResult(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int index = item->data(0, kIndexRole).toInt();
    m_page->reveal(index);
    m_page->showItem(index);
}
