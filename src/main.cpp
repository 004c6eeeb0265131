// The workstation executable.
#include "MainWindow.h"
#include "SignalCloser.h"
#include "Workstation.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    // Without TZ glibc re-reads the zone file for every local date-time,
    // which dominates walking the record database.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    // Simplified Chinese glyphs on screen and on paper.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    QApplication::setFont(font);

    Workstation workstation(StartupEnvironment::forThisProcess());
    if (!workstation.start())
        return 0;
    closeWindowOnTerminationSignals(workstation.window());
    app.exec();
    workstation.shutdown();
    return 0;
}
