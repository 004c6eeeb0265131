/*
 * Feeds clicks on the diagnosis page into m_model and shows the outcome. A handler calls a model
 * method and hands the SelectionChanges it returns to apply(), which copies state from the model
 * back to the check boxes, label colours, popup list and tab page. While that copying runs
 * m_applying is set, so that changes made to the list by the code are not taken for user input.
 * The quick text buttons take another path: they read the model's selection and write into the
 * report boxes without going through apply().
 */
#include "DiagnosisSelection.h"

#include "ControlLookup.h"

#include "ConclusionComposer.h"
#include "FindingsComposer.h"
#include "OrganTable.h"
#include "QuickRemark.h"
#include "ReportBoxText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace report {
namespace {

QString name(const char *s) { return QString::fromUtf8(s); }

template <typename T> T *child(QWidget *page, const char *objectName)
{
    return ui::find<T>(page, name(objectName));
}

// Gives null both for a slot without an organ entry and for a page without that box, so callers
// test the result before using it.
QCheckBox *organBox(QWidget *page, int slot)
{
    const OrganEntry *organ = findOrgan(slot);
    return organ ? ui::find<QCheckBox>(page, QString::fromUtf8(organ->box)) : nullptr;
}

// Generators append and never clear.
void appendTo(QPlainTextEdit *box, const QString &text)
{
    // With nothing to add the box is left alone: setBoxText replaces the whole document, which
    // would also reset the cursor and the undo history.
    if (box && !text.isEmpty())
        setBoxText(box, boxText(box) + text);
}

} // namespace

DiagnosisSelection::DiagnosisSelection(QWidget *page, std::function<ReportType()> reportType)
    : QObject(page)
    , m_page(page)
    , m_reportType(std::move(reportType))
{
    for (const OrganEntry &organ : organTable()) {
        QCheckBox *box = organBox(page, organ.slot);
        if (!box)
            continue;
        // One event filter serves all the organ boxes, and this property tells it which slot was
        // clicked. On an object without the property toInt() gives 0, which the filter's slot > 0
        // test rejects.
        box->setProperty("organSlot", organ.slot);
        // A user's click (not our own setChecked) is what the model hears.
        connect(box, &QAbstractButton::clicked, this, [this, slot = organ.slot](bool checked) {
            apply(m_model.organClicked(slot, checked));
        });
        box->installEventFilter(this);
    }
    if (auto *list = child<QListWidget>(page, "疾病选择列表框")) {
        connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem *item) {
            // Filling the list in apply() sets flags and check states and so raises this signal
            // too; without the test, apply() would feed its own output back to the model.
            if (m_applying)
                return;
            apply(m_model.diseaseItemToggled(list->row(item), item->checkState() == Qt::Checked));
        });
        // A click on a disease's name ticks it as a click on its box does. A
        // click on the box itself has been toggled by the list already, which
        // shows as a state that differs from the one at the press.
        connect(list, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) {
            m_pressedItem = item;
            m_pressedState = item->checkState();
        });
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            // A toggle by the box rebuilds the list: the item may be gone.
            const bool toggledByBox = !item || item != m_pressedItem || item->checkState() != m_pressedState;
            m_pressedItem = nullptr;
            if (!toggledByBox)
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
    }
    if (auto *b = child<QPushButton>(page, "确认并退出按钮"))
        connect(b, &QPushButton::clicked, this, [this] { apply(m_model.confirm()); });
    if (auto *b = child<QPushButton>(page, "清空所有项按钮"))
        connect(b, &QPushButton::clicked, this, [this] { apply(m_model.clearAllItems()); });
    for (const PageButton &button : pageButtons()) {
        if (auto *b = ui::find<QPushButton>(page, QString::fromUtf8(button.name)))
            connect(b, &QPushButton::clicked, this, [this, shows = button.showsPage] {
                apply(m_model.showOrganPage(shows));
            });
    }
    if (auto *b = child<QPushButton>(page, "清空选择按钮"))
        connect(b, &QPushButton::clicked, this, &DiagnosisSelection::reset);
    if (auto *b = child<QPushButton>(page, "快速描述按钮"))
        connect(b, &QPushButton::clicked, this, &DiagnosisSelection::composeFindings);
    if (auto *b = child<QPushButton>(page, "快速结论按钮"))
        connect(b, &QPushButton::clicked, this, &DiagnosisSelection::composeConclusion);
    if (auto *b = child<QPushButton>(page, "快速备注按钮"))
        connect(b, &QPushButton::clicked, this, &DiagnosisSelection::quickRemark);
    // Brings the widgets in line with the model's reset state at once, whatever ticks or popup the
    // page was built with.
    apply(m_model.reset());
}

void DiagnosisSelection::reset()
{
    apply(m_model.reset());
}

bool DiagnosisSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // A right press on an organ with a disease list is consumed, so the check box itself does
        // not see it. Other presses, and right presses on organs without a list, go on to the box
        // as usual.
        const int slot = watched->property("organSlot").toInt();
        if (slot > 0 && hasDiseaseList(slot)) {
            apply(m_model.openDiseaseList(slot));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The model has already changed when this runs; `changes` only says which widgets to refresh, and
// the values are read from m_model. Invalid input returns before any widget is touched.
void DiagnosisSelection::apply(const SelectionChanges &changes)
{
    if (changes.invalidInput)
        return;
    m_applying = true;
    for (int slot : changes.checkMarks) {
        if (QCheckBox *box = organBox(m_page, slot))
            box->setChecked(m_model.isTicked(slot));
    }
    // Colours are refreshed for all slots on each call, not just for those in checkMarks. Slots
    // count from 1 up to and including kOrganCount.
    for (int slot = 1; slot <= kOrganCount; ++slot) {
        if (QCheckBox *box = organBox(m_page, slot)) {
            const bool blue = m_model.labelColour(slot) == LabelColour::Blue;
            QPalette palette = box->palette();
            palette.setColor(QPalette::WindowText, blue ? QColor(0, 0, 255) : QColor(0, 0, 0));
            box->setPalette(palette);
        }
    }
    auto *popup = child<QWidget>(m_page, "疾病选择外形框");
    auto *list = child<QListWidget>(m_page, "疾病选择列表框");
    if (list && (changes.popupList || changes.popupVisibility)) {
        list->clear();
        // clear() deletes the items, so the remembered press would point at a deleted one.
        m_pressedItem = nullptr;
        const QStringList &items = m_model.popupItems();
        for (int row = 0; row < items.size(); ++row) {
            // Constructing the item with the list as parent appends it, which keeps list rows
            // equal to the model's item indexes. The itemChanged handler relies on this when it
            // passes list->row(item) to the model.
            auto *item = new QListWidgetItem(items.at(row), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(m_model.popupItemTicked(row) ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (changes.organPage) {
        // The tab control is the main window's own widget; it is reached
        // through its invokable setCurrentIndex so this library stays below it.
        if (auto *tabs = child<QWidget>(m_page, "器官高级选择夹"))
            QMetaObject::invokeMethod(tabs, "setCurrentIndex", Q_ARG(int, m_model.organPage() - 1));
    }
    if (popup && changes.popupVisibility) {
        // Placed and raised before it is shown, so that it does not appear first at its previous
        // position.
        if (m_model.popupVisible()) {
            popup->move(m_model.popupPosition());
            popup->raise();
        }
        popup->setVisible(m_model.popupVisible());
    }
    m_applying = false;
}

void DiagnosisSelection::composeFindings()
{
    // The report type is asked for at each click, so a change of type affects the next text
    // without rewiring.
    appendTo(child<QPlainTextEdit>(m_page, "超声所见编辑框"), report::composeFindings(m_model.selection(), m_reportType()));
}

void DiagnosisSelection::composeConclusion()
{
    appendTo(child<QPlainTextEdit>(m_page, "超声提示编辑框"), report::composeConclusion(m_model.selection()));
}

void DiagnosisSelection::quickRemark()
{
    // Unlike findings and conclusion, the remark replaces what the box holds, and an empty remark
    // empties it.
    if (auto *box = child<QPlainTextEdit>(m_page, "备注编辑框"))
        setBoxText(box, report::quickRemark(m_model.selection()));
}

} // namespace report
