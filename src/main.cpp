// The workstation executable.
#include "ChineseTranslations.h"
#include "MainWindow.h"
#include "SignalCloser.h"
#include "Workstation.h"
#include "WorkstationFont.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

// USW_REPORT_SHOWN=1, for the start-up benchmark: once the main window's
// first paint is done, "main window shown" goes to standard output and the
// process stops itself (SIGSTOP) so that its starter can read its figures
// at that moment; continued, it closes the window the ordinary way.
class ShownReport : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        watched->removeEventFilter(this);
        auto *window = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, window, [window] {
            std::fputs("main window shown\n", stdout);
            std::fflush(stdout);
#ifdef Q_OS_UNIX
            std::raise(SIGSTOP);
#endif
            window->close();
        });
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // Without TZ glibc re-reads the zone file for every local date-time,
    // which dominates walking the record database.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    useWorkstationFont();
    installChineseTranslations(app);

    Workstation workstation(StartupEnvironment::forThisProcess());
    if (!workstation.start())
        return 0;
    closeWindowOnTerminationSignals(workstation.window());
    ShownReport shownReport;
    if (qEnvironmentVariableIntValue("USW_REPORT_SHOWN") == 1)
        workstation.window()->installEventFilter(&shownReport);
    app.exec();
    workstation.shutdown();
    return 0;
}
