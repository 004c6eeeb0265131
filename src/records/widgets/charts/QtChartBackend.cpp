#include "QtChartBackend.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

void addPie(QChart *chart, const ChartFigure &figure)
{
    auto *pie = new QPieSeries(chart);
    pie->setPieSize(0.6);
    for (qsizetype i = 0; i < figure.labels.size(); ++i)
        pie->append(figure.labels[i], qreal(figure.counts.value(i)));
    // Each slice (and the legend) names its group and share; the table has the counts.
    for (QPieSlice *slice : pie->slices()) {
        slice->setLabel(u"%1 %2%"_s.arg(slice->label()).arg(slice->percentage() * 100, 0, 'f', 1));
        slice->setLabelVisible(true);
    }
    chart->addSeries(pie);
    chart->legend()->setAlignment(Qt::AlignRight);
}

void addBars(QChart *chart, const ChartFigure &figure)
{
    auto *set = new QBarSet(figure.setName);
    qint64 highest = 0;
    for (qsizetype i = 0; i < figure.labels.size(); ++i) {
        *set << qreal(figure.counts.value(i));
        highest = std::max(highest, figure.counts.value(i));
    }
    auto *series = new QBarSeries(chart);
    series->append(set);
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis(chart);
    x->append(figure.labels);
    if (figure.labels.size() > 6)
        x->setLabelsAngle(-90); // whole dates and names, not cut short
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis(chart);
    y->setRange(0, double(std::max<qint64>(highest, 1)));
    y->setLabelFormat(u"%d"_s);
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setVisible(false);
}

} // namespace

QWidget *QtChartBackend::createChartView(QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void QtChartBackend::showFigure(QWidget *view, const ChartFigure &figure)
{
    auto *chartView = qobject_cast<QChartView *>(view);
    if (!chartView)
        return;
    auto *chart = new QChart;
    chart->setTitle(figure.title);
    if (figure.pie)
        addPie(chart, figure);
    else
        addBars(chart, figure);
    QChart *old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}
