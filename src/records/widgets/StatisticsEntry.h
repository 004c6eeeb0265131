#pragma once
// The ways into "统计分析" from the records tab: 统计分析按钮 beside the export
// controls and the entry "统计分析" at the end of the tree menu. Either opens
// the one window (or brings it forward) and counts over the range of
// 时间段日期框1/2. A control that is missing is logged by the lookup, and
// that way in is simply not offered.
#include "Dialogs.h"

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;
class RecordFile;
class StatisticsWindow;

class StatisticsEntry : public QObject {
    Q_OBJECT
public:
    StatisticsEntry(QWidget *window, RecordFile &db, Dialogs &dialogs, QMenu *treeMenu);

    StatisticsWindow *open();
    // Closes the window, if open: the workstation locks (the login page is
    // shown again) and the counts go out of sight with the record pages.
    void closeWindow();

private:
    QWidget *m_window;
    RecordFile &m_db;
    Dialogs &m_dialogs;
    QPointer<StatisticsWindow> m_statistics;
};
