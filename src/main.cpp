// The workstation executable.
#include "ChineseTranslations.h"
#include "MainWindow.h"
#include "SignalCloser.h"
#include "Workstation.h"
#include "WorkstationFont.h"

#include <QApplication>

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
    app.exec();
    workstation.shutdown();
    return 0;
}
