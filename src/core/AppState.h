#pragma once
// The program-wide state that is not a setting: created before the main
// window, released after it. The settings live in settings::Settings.
#include "RecordSession.h"

#include <QImage>
#include <QString>
#include <QStringList>

struct AppState {
    QString programDir;                 // directory of the executable
    QStringList capturedPictures;       // paths of the thumbnail list
    QString tempBmpPath;                // every grab of a device frame lands here
    QString scratchDatabasePath;
    RecordSession records;              // login, database in use, record view
    QImage logo;                        // printed beside the title; null = none
    QString reportTitle;                // the title printed, as set on the settings tab

    QString programFile(const QString &name) const { return programDir + QLatin1Char('/') + name; }
};
