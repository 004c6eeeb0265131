#pragma once
// Every key of the settings file "set.dll", declared once: section, key name,
// value form, default and the clamp start-up applies. Nothing outside this
// library names a section or key; callers say which setting they mean.
#include <QString>

#include <climits>
#include <vector>

namespace settings {

// The settings file in the program directory.
QString fileName();

enum class Key {
    FontSize,        // point size of the report text boxes
    ReportTitle,     // title of the printed report
    A4Paper,         // "1" = A4, else 16K
    BModeReport,     // not empty = B-mode report, empty = colour Doppler
    CaptureMode,     // not empty = picture from the video box
    RegionLeft,      // capture region, pixels of the video area
    RegionWidth,
    RegionTop,
    RegionHeight,
    TemplateButton,  // "默认" or "显示"
    CaptureDevice,   // "" = first device, "/dev/videoN", "lavfi:<graph>"
    CaptureInput,    // input index of the device, decimal
    CaptureFrameSize,// width x height, e.g. 720x576
    CapturePixelFormat, // FFmpeg's pixel format name
    LogoChoice,      // "默认", "自选" or "不显"
    LogoRemembered,  // the logo kind the logo window remembers
    LogoOwnFlag,     // "自选" once an own logo file was chosen
    AddressKind,     // "0".."4"
    DoctorList,      // the examining doctors as a name list
    ExaminingDoctor, // the examining doctor last chosen on the diagnosis tab, shown at start-up
    Password,        // password hash, empty = none
    DatabasePath,    // database offered at login
    BackupFolder,    // folder of the daily backups; empty = "备份" beside the database
    DicomLocalAe,    // this station's DICOM AE title; empty = no worklist, no archiving
    WorklistAe,      // worklist provider: AE title, host, port; any empty = no worklist
    WorklistHost,
    WorklistPort,
    ArchiveAe,       // archive (PACS): AE title, host, port; any empty = no archiving
    ArchiveHost,
    ArchivePort,
    DicomUidRoot,    // root of the UIDs made here; empty = UUID-derived UIDs under 2.25
};

enum class ValueForm {
    Text,    // any single-line text
    Flag,    // "1" or empty
    Number,  // decimal integer
    NameList // names each followed by the list separator
};

struct KeySpec {
    Key key;
    const char *section;
    const char *name;
    ValueForm form;
    const char *fallback;      // the value when the key is absent
    int minimum = INT_MIN;     // start-up raises a smaller number to this and writes it back
    int maximum = INT_MAX;     // start-up lowers a larger number to this and writes it back
    bool zeroMeansFallback = false; // a number of 0 (empty or not a number too) reads as the fallback
};

// The whole schema, one row per key, in the order of the file's description.
const std::vector<KeySpec> &schema();
const KeySpec &spec(Key key);

// The department section: one key per referring department (the key is the
// department's name, in list order), the value the department's referring
// doctors as a name list.
QString departmentSection();

// Fixed values of some keys.
QString modeDefault();   // "默认": template button hidden, built-in logo
QString modeShow();      // "显示": template button shown
QString logoOwn();       // "自选": own logo file
QString logoNone();      // "不显": no logo
QString flagOn();        // "1"
QString defaultReportTitle(); // "XX医院超声影像报告单"

} // namespace settings
