#include "QtChartBackend.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QFontMetrics>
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

// Every how many labels fit under the bars side by side, whole, in a plot
// about `width` pixels wide (sixty months in a row would each be cut to "…").
int labelStride(const QStringList &labels, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    int widest = 1;
    for (const QString &label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const int room = std::max(1, (width - 80) / (widest + metrics.averageCharWidth() * 2));
    return int((labels.size() + room - 1) / room);
}

void addBars(QChart *chart, const ChartFigure &figure, int width)
{
    auto *set = new QBarSet(figure.setName);
    for (qsizetype i = 0; i < figure.labels.size(); ++i)
        *set << qreal(figure.counts.value(i));
    auto *series = new QBarSeries(chart);
    series->append(set);
    chart->addSeries(series);
    QAbstractAxis *x = nullptr;
    const int stride = figure.ordered ? labelStride(figure.labels, chart->font(), width) : 1;
    if (stride > 1) {
        // Too many to show each in full: every n-th label under its bar.
        auto *some = new QCategoryAxis(chart);
        some->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        some->setRange(-0.5, double(figure.labels.size()) - 0.5);
        for (qsizetype i = 0; i < figure.labels.size(); i += stride)
            some->append(figure.labels[i], double(i));
        some->setGridLineVisible(false);
        x = some;
    } else {
        auto *all = new QBarCategoryAxis(chart);
        all->append(figure.labels);
        if (!figure.ordered && figure.labels.size() > 6)
            all->setLabelsAngle(-90); // every name, whole, standing up
        x = all;
    }
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    // Counts are whole numbers: so are the ticks.
    auto *y = new QValueAxis(chart);
    y->setRange(0, double(std::max<qint64>(figure.countTop, 1)));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(double(std::max<qint64>(figure.countStep, 1)));
    y->setLabelFormat(u"%d"_s);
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
        addBars(chart, figure, chartView->width());
    QChart *old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}
