#pragma once
// The window "统计分析": a date range and a grouping over "超声库", the
// counts as a chart (bars over time and per doctor, department, age band or
// organ; a pie for sex) and as a table beside it, each exportable (the chart
// as PNG, the table as .xlsx through the export's sheet writer).
//
// The chart is drawn by the chart plugin, loaded when the window is first
// made; without it the chart area says so in words, "导出图表" stays
// disabled, and the table and its export work as ever.
//
// The counting (RecordStatistics) runs a slice per timer turn on the
// workstation's own connection, so the window never blocks and nothing waits
// inside a database change. A failure shows its words on the status line and
// leaves the last table as it was; an export that fails says so in a message.
#include "Dialogs.h"
#include "RecordStatistics.h"

#include <QDate>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class ChartBackend;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class RecordFile;

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    StatisticsWindow(RecordFile &db, Dialogs &dialogs, QWidget *parent);
    ~StatisticsWindow() override;

    // Sets the range and counts again.
    void count(QDate from, QDate to);
    // Counts with the range and grouping the window shows.
    void recount();
    bool counting() const { return m_run != nullptr; }
    const stats::Table &table() const { return m_table; }

    // Asks where the chart goes, proposing `suggested` in the documents
    // folder; empty when cancelled. A real save dialog unless replaced (tests).
    std::function<QString(QWidget *parent, const QString &title, const QString &suggested)> choosePng;
    // What the exports are offered as: the grouping and the days counted.
    QString exportName() const;

    bool exportChart(const QString &path);
    bool exportTable(const QString &path);

signals:
    void counted();

private:
    void tick();
    void showTable();
    void showChart();
    void setStatus(const QString &text);

    RecordFile &m_db;
    Dialogs &m_dialogs;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_grouping = nullptr;
    QPushButton *m_countButton = nullptr;
    QPushButton *m_chartButton = nullptr;
    QPushButton *m_tableButton = nullptr;
    ChartBackend *m_charts = nullptr; // null: the chart plugin is missing
    QWidget *m_chart = nullptr;       // the chart view, or the words in its place
    QTableWidget *m_rows = nullptr;
    QLabel *m_status = nullptr;
    QTimer m_timer;
    std::unique_ptr<stats::Run> m_run;
    stats::Table m_table;
    bool m_haveTable = false;
};
