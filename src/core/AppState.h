#pragma once
// The program-wide state: created before the main window, released after it.
#include "StoredSettings.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

struct AppState {
    QString programDir;                 // directory of the executable
    std::array<QString, 35> organSlots; // disease codes ticked per organ
    QStringList capturedPictures;       // paths of the thumbnail list
    QStringList departments;
    QString doctorListText;
    QStringList doctors;
    QString storedPassword;             // as stored in "dlmm"; empty = no password
    bool loggedIn = false;
    QString databasePath;
    QString tempBmpPath;
    QString tempJpegPath;
    QString sortDatabasePath;
    QString scratchDatabasePath;
    int fontSize = 10;
    QString reportTitle;
    bool a4Paper = false;
    bool colourReport = true;
    CaptureRegion captureRegion;
    QString templateButtonMode;
    QString logoChoice;
    QString logoRemembered;
    QString logoOwnFlag;
    QImage logo;
    int displayedRecord = 0;            // record number shown in the record view, 0 = none
    QString displayedItemName;
    bool treeLoading = false;
    bool upgrading = false;

    QString programFile(const QString &name) const { return programDir + QLatin1Char('/') + name; }
};
