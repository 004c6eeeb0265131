#pragma once
// The chart plugin's root object: figures on Qt Charts as a ChartBackend.
// Built into the plugin library only.
#include "ChartBackend.h"

#include <QObject>

class QtChartBackend final : public QObject, public ChartBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID UswChartBackend_iid)
    Q_INTERFACES(ChartBackend)

public:
    QWidget *createChartView(QWidget *parent) override;
    void showFigure(QWidget *view, const ChartFigure &figure) override;
};
