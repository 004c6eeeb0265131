/*
 * Turns the settings file into a StoredSettings, with defaults for absent values and, for some,
 * for empty or zero ones. The region edges go through regionValue, which may write to the file, so
 * loading is not purely a read. The other functions convert between stored values and what the
 * controls show.
 */
#include "StoredSettings.h"

#include "AddressKinds.h"
#include "DepartmentDoctors.h"
#include "IniFile.h"
#include "SettingsKeys.h"

using namespace settings;

QStringList splitNameList(const QString &text)
{
    return form::splitNames(text);
}

QString joinNameList(const QStringList &names)
{
    QString text;
    // An empty list gives an empty string, and the single name A gives A§.
    for (const QString &name : names)
        text += name + QString::fromUtf8(kListSeparator);
    return text;
}

namespace {

QString str(const char *s) { return QString::fromUtf8(s); }

// Reads one edge of the capture region and clamps it in the one direction
// start-up checks; a clamped value goes back to the file at once.
int regionValue(IniFile &file, const char *key, int fallback, int limit, bool limitIsMinimum)
{
    const int value = file.readInt(str(kSectionSet), str(key), fallback);
    // With limit 0 as a minimum, -5 becomes 0; with 458 as a maximum, 500 becomes 458. A value
    // equal to the limit is inside and causes no write.
    const bool outside = limitIsMinimum ? value < limit : value > limit;
    if (!outside)
        return value;
    file.writeValue(str(kSectionSet), str(key), QString::number(limit));
    return limit;
}

} // namespace

StoredSettings loadStoredSettings(IniFile &file)
{
    StoredSettings s;
    s.departments = file.keyNames(str(kSectionDepartments));

    s.doctorListText = file.readValue(str(kSectionDoctors), str(kDoctorList), {});
    s.doctors = splitNameList(s.doctorListText);

    s.storedPassword = file.readValue(str(kSectionDoctors), str(kPassword), {});
    s.databasePath = file.readValue(str(kSectionDatabase), str(kDatabasePath), {});
    s.addressKind = file.readValue(str(kSectionAddress), str(kAddressKind), QStringLiteral("0"));

    s.fontSize = file.readInt(str(kSectionSet), str(kFontSize), 10);
    // The fallback above serves an absent key; this catches a stored 0 as well.
    if (s.fontSize == 0)
        s.fontSize = 10;

    s.reportTitle = file.readValue(str(kSectionSet), str(kReportTitle), {});
    if (s.reportTitle.isEmpty())
        s.reportTitle = str(kDefaultTitle);

    // Only the exact text 1 selects A4.
    s.a4Paper = file.readValue(str(kSectionSet), str(kA4Paper), {}) == QLatin1String("1");
    // Here any text at all turns the colour report off, while for the capture mode below any text
    // turns the video box on.
    s.colourReport = file.readValue(str(kSectionSet), str(kBModeReport), {}).isEmpty();

    s.region.left = regionValue(file, kRegionLeft, 0, 0, true);
    s.region.width = regionValue(file, kRegionWidth, kVideoWidth, kVideoWidth, false);
    s.region.top = regionValue(file, kRegionTop, 0, 0, true);
    s.region.height = regionValue(file, kRegionHeight, kVideoHeight, kVideoHeight, false);

    s.videoBoxCapture = !file.readValue(str(kSectionSet), str(kCaptureMode), {}).isEmpty();
    s.templateButtonMode = file.readValue(str(kSectionSet), str(kTemplateButton), str(kModeDefault));

    s.logoChoice = file.readValue(str(kSectionLogo), str(kLogoChoice), str(kModeDefault));
    s.logoRemembered = file.readValue(str(kSectionLogo), str(kLogoRemembered), str(kModeDefault));
    s.logoOwnFlag = file.readValue(str(kSectionLogo), str(kLogoOwnFlag), str(kModeDefault));
    return s;
}

QString databasePathDisplay(const QString &storedPath)
{
    // The text is looked for anywhere in the path and with exact case: data is shown as data.edb,
    // data.edb stays as it is.
    if (storedPath.contains(QLatin1String(".edb")))
        return storedPath;
    return storedPath + QLatin1String(".edb");
}

QString addressCaption(const QString &kind)
{
    return form::addressCaption(kind);
}

int fontSizeItem(int points)
{
    switch (points) {
    case 9: return 0;
    case 10: return 1;
    case 11: return 2;
    case 12: return 3;
    case 14: return 4;
    // A size between two items, such as 13, is not rounded to a neighbour.
    default: return -1;
    }
}
