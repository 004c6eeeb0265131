// The start-up baseline of startup_bench: a bare Qt 6 window of the
// workstation's size with six empty tabs (the workstation's captions) and
// nothing else. Like the workstation under USW_REPORT_SHOWN, it prints
// "main window shown" once its first paint is done, stops itself (SIGSTOP)
// for startup_bench to read its figures, and ends when continued.
#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::fputs("main window shown\n", stdout);
                std::fflush(stdout);
                std::raise(SIGSTOP);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTabWidget window;
    window.setWindowTitle(u"澄川超声工作站 V3.5"_s);
    for (const QString &caption : {u"登录"_s, u"诊断"_s, u"记录"_s, u"设置"_s, u"知识"_s, u"帮助"_s})
        window.addTab(new QWidget, caption);
    window.resize(994, 687);
    FirstPaint shown;
    window.installEventFilter(&shown);
    window.show();
    return app.exec();
}
