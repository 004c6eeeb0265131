#pragma once
// The chart library lives in a plugin library (uswcharts-qt), loaded when
// the window 统计分析 is first opened, so that starting the program loads
// none of the chart and OpenGL libraries.
//
// A missing or broken plugin never stops the program: the reason is logged
// once (usw.records) and the window shows kChartComponentMissing in place of
// the chart.
#include <QStringList>

class ChartBackend;

inline constexpr char kChartComponentMissing[] = "图表组件（uswcharts-qt）缺失或已损坏，无法显示图表。\n\n"
                                                 "请重新安装本软件；详细原因已记入日志文件。";

// The back-end, loaded on the first call. Null, with `error` set (English,
// as logged), when it cannot be loaded; the outcome holds for the life of
// the process.
ChartBackend *chartBackend(QString *error = nullptr);

// The folders chartBackend() looks in: pluginFolders() unless set here
// before the first call (tests).
QStringList chartPluginFolders();
void setChartPluginFolders(const QStringList &folders);

// Loads the plugin from the first of `folders` that holds one, every call
// anew; null with `error` set when there is none or it cannot be loaded.
ChartBackend *loadChartPlugin(const QStringList &folders, QString *error);
