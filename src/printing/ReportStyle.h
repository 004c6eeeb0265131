#pragma once
// What the settings say of the printed page, worked out in one place for
// every print: the window's, the database tool's and the archive's copy.
#include "ReportPage.h"
#include "Settings.h"

#include <QImage>
#include <QString>

namespace printing {

struct ReportStyle {
    QString title; // the default title when none is set
    Paper paper = Paper::K16;
    QImage logo;   // null: no logo
};

// The page's style as the settings file holds it now; the own logo file is
// read from `logoFolder` (the folder of the settings file).
ReportStyle reportStyle(const settings::Settings &settings, const QString &logoFolder);

} // namespace printing
