/*
 * Leads the button and the menu entry to the same open(), which creates the statistics window when
 * there is none, starts a new count and brings it to the front. The window deletes itself on
 * closing and the QPointer then turns null, so the next open() builds another.
 */
#include "StatisticsEntry.h"

#include "ControlLookup.h"
#include "StatisticsWindow.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QMenu>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

StatisticsEntry::StatisticsEntry(QWidget *window, RecordFile &db, Dialogs &dialogs, QMenu *treeMenu)
    : QObject(window)
    , m_window(window)
    , m_db(db)
    , m_dialogs(dialogs)
{
    if (auto *button = ui::find<QPushButton>(window, "统计分析按钮"))
        connect(button, &QPushButton::clicked, this, &StatisticsEntry::open);
    if (treeMenu) {
        treeMenu->addSeparator();
        QAction *entry = treeMenu->addAction(u"统计分析"_s);
        entry->setObjectName(u"统计分析菜单项"_s);
        connect(entry, &QAction::triggered, this, &StatisticsEntry::open);
    }
}

StatisticsWindow *StatisticsEntry::open()
{
    if (!m_statistics) {
        m_statistics = new StatisticsWindow(m_db, m_dialogs, m_window);
        m_statistics->setAttribute(Qt::WA_DeleteOnClose);
    }
    const auto *from = ui::find<QDateTimeEdit>(m_window, "时间段日期框1");
    const auto *to = ui::find<QDateTimeEdit>(m_window, "时间段日期框2");
    const QDate today = QDate::currentDate();
    // A missing date box counts as today; with both missing the range is that single day.
    m_statistics->count(from ? from->date() : today, to ? to->date() : today);
    m_statistics->show();
    // show() does nothing for a window that is already visible but covered, hence the raise and
    // activation.
    m_statistics->raise();
    m_statistics->activateWindow();
    return m_statistics;
}

void StatisticsEntry::closeWindow()
{
    if (m_statistics)
        m_statistics->close();
}
