/*
 * Gives the three report boxes a shared right-click menu for font size and clearing, and ties them
 * to their labels, the size combo box and the save button. The constructor looks up the widgets
 * and installs this object as event filter; from then on eventFilter() decides what a mouse or
 * focus event does, and popUp() prepares the menu for the box that was clicked. Font changes from
 * menu and combo box meet in setFontSize(). One index, 0 to 2, links a box with its viewport,
 * label and clear entry.
 */
#include "ReportBoxes.h"

#include "ControlLookup.h"

#include "ReportBoxText.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {


// The row's position in kBoxRows becomes the index into the member arrays, and kRemarksBox refers
// to it as well, so rows cannot be reordered on their own.
struct BoxRow {
    const char *box;
    const char *label;
    const char *clearAction; // object name of its "清空" entry
};
// Findings, conclusion, remarks.
constexpr std::array<BoxRow, 3> kBoxRows{{
    {"超声所见编辑框", "超声所见透明标签", "清空超声所见"},
    {"超声提示编辑框", "超声提示透明标签", "清空超声提示"},
    {"备注编辑框", "备注透明标签", "清空备注"},
}};
constexpr int kRemarksBox = 2;

// Runs parallel to kFontSizes: the entry named here at position i sets the size at position i
// there, so both must change together.
constexpr std::array<const char *, 5> kMenuSizeNames{"小五9磅", "默认10磅", "五号11磅", "小四12磅", "四号14磅"};
constexpr const char *kSaveCaption = "记录备案";

int fontSizeIndex(int points)
{
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        if (kFontSizes[i] == points)
            return int(i);
    }
    // Passed on to setCurrentIndex(), -1 leaves the combo box with nothing selected.
    return -1;
}

} // namespace

ReportBoxes::ReportBoxes(QWidget *window, std::function<void(int)> storeFontSize)
    : QObject(window)
    , m_storeFontSize(std::move(storeFontSize))
{
    m_menu = new QMenu(window);
    m_menu->setObjectName(u"报告右键"_s);
    m_menu->setTitle(u"报告右键"_s);
    QMenu *sizes = m_menu->addMenu(u"字体大小"_s);
    sizes->setObjectName(u"字体大小"_s);
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        QAction *a = sizes->addAction(QString::fromUtf8(kMenuSizeNames[i]));
        connect(a, &QAction::triggered, this, [this, points = kFontSizes[i]] { setFontSize(points, true); });
    }

    for (int i = 0; i < 3; ++i) {
        const BoxRow &row = kBoxRows[i];
        m_boxes[i] = ui::find<QPlainTextEdit>(window, QString::fromUtf8(row.box));
        m_labels[i] = ui::find<QLabel>(window, QString::fromUtf8(row.label));
        QAction *clear = m_menu->addAction(u"清空"_s);
        clear->setObjectName(QString::fromUtf8(row.clearAction));
        // The three clear entries share one caption, so they start hidden and popUp() shows at
        // most the one for the clicked box.
        clear->setVisible(false);
        m_clearActions[i] = clear;
        if (QPlainTextEdit *box = m_boxes[i]) {
            connect(clear, &QAction::triggered, box, &QPlainTextEdit::clear);
            // Keeps the editor's built-in context menu from opening beside this one.
            box->setContextMenuPolicy(Qt::NoContextMenu);
            box->installEventFilter(this);
            // A text edit receives mouse events on its viewport but focus events on itself, so the
            // filter is installed on both, and the viewport is kept for telling the boxes apart.
            m_viewports[i] = box->viewport();
            box->viewport()->installEventFilter(this);
        }
        if (m_labels[i])
            m_labels[i]->installEventFilter(this);
    }

    m_saveButton = ui::find<QPushButton>(window, u"记录备案按钮"_s);
    m_sizes = ui::find<QComboBox>(window, u"字体大小组合框"_s);
    if (m_sizes) {
        connect(m_sizes, &QComboBox::currentIndexChanged, this, [this](int index) {
            // m_settingCombo marks an index set by setFontSize() itself; without it a choice from
            // the menu would come back here and be stored and applied a second time. The range
            // test also drops -1, the index for no selection.
            if (!m_settingCombo && index >= 0 && index < int(kFontSizes.size()))
                setFontSize(kFontSizes[index], false);
        });
    }
}

// The menu passes true so that the combo box follows; the combo box passes false because it
// already shows the size. The size is stored even when no box was found.
void ReportBoxes::setFontSize(int points, bool selectComboItem)
{
    if (m_storeFontSize)
        m_storeFontSize(points);
    for (QPlainTextEdit *box : m_boxes) {
        if (!box)
            continue;
        QFont f = box->font();
        f.setPointSize(points);
        box->setFont(f);
    }
    if (selectComboItem && m_sizes) {
        m_settingCombo = true;
        m_sizes->setCurrentIndex(fontSizeIndex(points));
        m_settingCombo = false;
    }
}

void ReportBoxes::popUp(int box, const QPoint &globalPos)
{
    // Text made only of spaces counts as empty, while a line break counts as text because only
    // spaces are removed. The box must exist; eventFilter() calls this only for a viewport
    // recorded together with its box.
    const bool hasText = !boxText(m_boxes[box]).remove(QLatin1Char(' ')).isEmpty();
    for (QAction *clear : m_clearActions)
        clear->setVisible(false);
    m_clearActions[box]->setVisible(hasText);
    m_menu->popup(globalPos);
}

bool ReportBoxes::eventFilter(QObject *watched, QEvent *event)
{
    // Only these events matter here. Any other passes untouched, before a
    // pointer is followed: while the window is destroyed, events of half
    // destroyed boxes and labels pass this filter too.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::FocusIn
        && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    for (int i = 0; i < 3; ++i) {
        if (watched == m_viewports[i]) {
            // The findings and conclusion boxes open the menu on press, the
            // remarks box on release.
            const QEvent::Type opens = i == kRemarksBox ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress;
            if (type == opens) {
                auto *mouse = static_cast<QMouseEvent *>(event);
                if (mouse->button() == Qt::RightButton) {
                    popUp(i, mouse->globalPosition().toPoint());
                    // Consumed, so the editor does not act on the click that opened the menu. For
                    // the remarks box that is the release; its press has already gone through to
                    // the editor.
                    return true;
                }
            }
        } else if (type == QEvent::FocusIn && watched == m_boxes[i]) {
            // Entering a box puts the normal caption back in place of whatever the button showed
            // after a save. The event is not consumed, so the box still gains focus normally.
            if (m_saveButton && m_saveButton->text() != QString::fromUtf8(kSaveCaption))
                m_saveButton->setText(QString::fromUtf8(kSaveCaption));
        } else if (type == QEvent::MouseButtonDblClick && watched == m_labels[i] && m_boxes[i]) {
            // Double-clicking a label empties its box without asking, and clear() also drops the
            // undo history.
            m_boxes[i]->clear();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace report
