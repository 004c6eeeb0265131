#pragma once
// The report page of a stored examination, as the records tab prints it:
// its particulars with their codes turned into captions, its texts, and the
// picture stored with it (none when the field is empty or no picture).
#include "ReportPage.h"
#include "ShownRecord.h"

// Title and logo are the page's; the record gives everything else.
printing::ReportPageValues recordReportValues(const ShownRecord &record, const QString &title, const QImage &logo);
