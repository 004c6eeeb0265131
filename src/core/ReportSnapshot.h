#pragma once
// The values of a report page read off the window at the moment a print is
// asked for: the diagnosis tab's form and composed picture, or the records
// tab's view and the picture stored with the examination shown. The print
// then works on this copy while the doctor goes on typing.
#include "ReportPage.h"

class MainWindow;
class RecordsPage;
namespace imaging {
class Imaging;
}

printing::ReportPageValues diagnosisReport(const MainWindow &window, imaging::Imaging *imaging,
                                           const QString &title, const QImage &logo);
printing::ReportPageValues recordsReport(const MainWindow &window, RecordsPage *records, const QString &title,
                                         const QImage &logo);
