#pragma once
// The stored preferences as start-up applies them: read from "set.dll",
// defaults and clamps applied, clamped values written back at once.
// Plain data so that the rules can be checked without a window.
#include <QString>
#include <QStringList>

class IniFile;

struct CaptureRegion {
    int left = 0;
    int width = 458;
    int top = 0;
    int height = 343;
};

struct StoredSettings {
    QStringList departments;   // key names of "sjks", in file order
    QString doctorListText;    // "jcysxm" as stored
    QStringList doctors;       // that text split at the list separator
    QString storedPassword;    // "dlmm" as stored; empty = no password
    QString databasePath;      // "sjkdz" as stored
    QString addressKind;       // "dzh", "0" when absent
    int fontSize = 10;
    QString reportTitle;
    bool a4Paper = false;
    bool colourReport = true;
    CaptureRegion region;
    bool videoBoxCapture = false;   // "cjfs" not empty
    QString templateButtonMode;     // "xsanniu"
    QString logoChoice;             // "bztp"
    QString logoRemembered;         // "mctp"
    QString logoOwnFlag;            // "mczx"
};

// Splits a stored list ("甲§乙§") into names; the empty piece after the last
// separator is not a name.
QStringList splitNameList(const QString &text);

// The stored form of a list: every name followed by the separator.
QString joinNameList(const QStringList &names);

// Reads every setting the way start-up applies it. Clamped capture-region
// values are written back to the file at once.
StoredSettings loadStoredSettings(IniFile &file);

// Text shown in the database box for a stored path (".edb" appended for
// display when the path lacks it).
QString databasePathDisplay(const QString &storedPath);

// Caption of the address label for a stored address kind; empty when the
// kind is not one of "0".."4" (the caption then stays as designed).
QString addressCaption(const QString &kind);

// Index of the font-size list item for a size, -1 when the list has none.
int fontSizeItem(int points);
