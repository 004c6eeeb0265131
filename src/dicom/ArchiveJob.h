#pragma once
// Archiving one examination: the report picture as a Secondary Capture image
// and the printed report page as an Encapsulated PDF, both in the study of
// the examination's archive row, sent to the archive in one association.
//
// A job is a plain value taken on the window thread (readArchivePackage);
// composing and sending (sendArchivePackage: the PDF here, the objects and
// the network in the DICOM plugin) touch neither the database nor any
// window, so they run on a thread of their own. The SOP instance UIDs
// come from the archive row, so sending the same examination again
// replaces the objects in the archive instead of adding copies.
#include "ArchiveObjects.h"
#include "ArchiveTable.h"
#include "NetworkConfig.h"
#include "ReportPage.h"

#include <QString>

#include <optional>

class RecordFile;
namespace settings {
class Settings;
}

namespace dicom {

struct ArchivePackage
{
    ArchiveRow row;
    int sexCode = 0;     // "性别": 1 male, 2 female
    int ageUnitCode = 0; // "年龄单位": 0 岁, 1 月, 2 天
    QDateTime time;      // examination date and time
    printing::ReportPageValues page; // the page as the records tab prints it
    printing::Paper paper = printing::Paper::K16;
};

// The examination with "项目编号" `itemNumber` in the current database, with
// its archive row and the page settings (title, logo, paper) of `settings`;
// nothing (with `error`) when it or its row is missing.
std::optional<ArchivePackage> readArchivePackage(RecordFile &db, qint64 itemNumber, const settings::Settings &settings,
                                                 QString *error);

ArchiveResult sendArchivePackage(const NetworkConfig &config, const ArchivePackage &package);

// The report page as PDF bytes (empty with `error` when it cannot be made).
QByteArray reportPdfBytes(const ArchivePackage &package, QString *error);

} // namespace dicom
