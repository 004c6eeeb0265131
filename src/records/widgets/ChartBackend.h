#pragma once
// What the chart plugin offers: a chart view and figures drawn in it from
// plain values. The plugin's root object implements this interface; the
// program reaches it only through ChartPlugin, so nothing but the plugin
// links the chart library. Called on the window thread.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

// One figure: a bar per label (or a pie slice per label), its height the count.
struct ChartFigure
{
    QString title;
    bool pie = false;   // else bars
    QStringList labels;
    QList<qint64> counts; // one per label
    QString setName;    // what the bars count
    qint64 countTop = 1;  // bars: the count axis from 0 to countTop in whole steps
    qint64 countStep = 1;
    bool ordered = false; // labels in time order: some may be left out when they do not all fit
};

class ChartBackend
{
public:
    virtual ~ChartBackend() = default;

    // A new, empty chart view owned by `parent`.
    virtual QWidget *createChartView(QWidget *parent) = 0;
    // Replaces what `view` (made by createChartView) shows by `figure`.
    virtual void showFigure(QWidget *view, const ChartFigure &figure) = 0;
};

#define UswChartBackend_iid "uswkstn.ChartBackend/1"
Q_DECLARE_INTERFACE(ChartBackend, UswChartBackend_iid)
