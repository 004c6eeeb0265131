/*
 * Loads Qt's Chinese texts into a translator that belongs to the application and installs it.
 */
#include "ChineseTranslations.h"

#include "CoreLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

bool installChineseTranslations(QCoreApplication &app, const QString &folder)
{
    const QString fileName = QStringLiteral("qtbase_zh_CN.qm");
    auto *translator = new QTranslator(&app);
    if (!translator->load(fileName, folder)) {
        qCWarning(lcCore).noquote() << "Qt's Chinese texts not loaded, dialogs stay in English:"
                                    << QDir(folder).filePath(fileName);
        // As a child of app, the unused translator would otherwise stay until the program ends.
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}
