// Opening the personal template window on a large template file: from the
// click's handler creating the window until it has been laid out and painted.
// A plain timing program, headless by default.
//
//   template_bench [templates] [rounds]    2000 templates, 7 rounds by default
#include "GbkText.h"
#include "TemplateWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Organs of 40 templates each, texts of report length.
QByteArray templateFile(int templates)
{
    const QString findings = u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，"
                             "肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。CDFI：未探及异常血流信号。"_s;
    QString text;
    for (int i = 0; i < templates; ++i) {
        if (i % 40 == 0)
            text += u"[器官%1]\r\n"_s.arg(i / 40 + 1);
        text += u"疾病%1=%2★◎◆结论%1。\r\n"_s.arg(i + 1).arg(findings);
    }
    return gbk::encode(text);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int templates = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

    QTemporaryDir dir;
    const QString path = dir.filePath(u"个人模板.txt"_s);
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(templateFile(templates)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    {
        // The file alone: what reading the organs and templates costs.
        QElapsedTimer timer;
        timer.start();
        const qsizetype organs = report::TemplateStore(path).organs().size();
        std::printf("reading %lld organs with their templates: %.1f ms\n", static_cast<long long>(organs),
                    timer.nsecsElapsed() / 1e6);
    }

    // The main window already holds controls of every kind the template
    // window uses, so Qt's one-time setup of their style is done before.
    QWidget main;
    main.resize(996, 687);
    new QTreeWidget(&main);
    (new QTabWidget(&main))->addTab(new QWidget, u"页"_s);
    (new QComboBox(&main))->setEditable(true);
    new QPlainTextEdit(&main);
    // The template button carries a picture of the style's, as on the main window.
    auto *button = new QPushButton(&main);
    button->setIcon(button->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    main.show();
    QCoreApplication::processEvents();
    std::vector<double> ms;
    int items = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        auto *window = new report::TemplateWindow(path, {}, &main);
        window->show();
        window->repaint();
        QCoreApplication::processEvents();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        items = window->findChild<QTreeWidget *>(u"模板树"_s)->topLevelItemCount();
        delete window;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%d templates (%lld bytes) in %d organs, %d rounds\n", templates,
                static_cast<long long>(QFileInfo(path).size()), items, rounds);
    std::printf("open the window: first %.1f ms, median %.1f ms, slowest %.1f ms (goal under 100 ms)\n", ms.front(),
                sorted[sorted.size() / 2], sorted.back());
    return sorted[sorted.size() / 2] < 100 ? 0 : 2;
}
