/*
 * Gives reading and writing code one spelling for each name and special value in the settings
 * file. The strings are UTF-8 and become QString where they are used. Changing a key string leaves
 * values stored under the old key unread.
 */
#pragma once
// Sections, keys and fixed texts of the settings file "set.dll".
namespace settings {

inline constexpr char kFileName[] = "set.dll";

inline constexpr char kSectionSet[] = "set";
inline constexpr char kFontSize[] = "ztdx";
inline constexpr char kReportTitle[] = "bgdbt";
inline constexpr char kA4Paper[] = "bgdzz";
// Counts by being present: loadStoredSettings takes an empty or absent value as the colour report
// and any other text as the opposite.
inline constexpr char kBModeReport[] = "bgdlx";
inline constexpr char kCaptureMode[] = "cjfs";
inline constexpr char kRegionLeft[] = "jtqzb";
inline constexpr char kRegionWidth[] = "jtqkd";
inline constexpr char kRegionTop[] = "jtqdb";
inline constexpr char kRegionHeight[] = "jtqgd";
inline constexpr char kTemplateButton[] = "xsanniu";

inline constexpr char kSectionLogo[] = "BZTP";
inline constexpr char kLogoChoice[] = "bztp";
inline constexpr char kLogoRemembered[] = "mctp";
inline constexpr char kLogoOwnFlag[] = "mczx";

inline constexpr char kSectionAddress[] = "dz";
inline constexpr char kAddressKind[] = "dzh";

inline constexpr char kSectionDoctors[] = "jcys";
inline constexpr char kDoctorList[] = "jcysxm";
inline constexpr char kPassword[] = "dlmm";

inline constexpr char kSectionDatabase[] = "sjk";
inline constexpr char kDatabasePath[] = "sjkdz";

// Has no key constants, because its key names are themselves the departments.
inline constexpr char kSectionDepartments[] = "sjks";

inline constexpr char kDefaultTitle[] = "XX医院超声影像报告单";
inline constexpr char kModeDefault[] = "默认";
inline constexpr char kModeShow[] = "显示";
inline constexpr char kLogoOwn[] = "自选";
inline constexpr char kLogoNone[] = "不显";
// Follows every name, the last one too: A and B are stored as A§B§.
inline constexpr char kListSeparator[] = "§";

// The video area the capture region lives in.
inline constexpr int kVideoWidth = 458;
inline constexpr int kVideoHeight = 343;

} // namespace settings
