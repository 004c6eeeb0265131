/*
 * Holds the table that ties each Key to its place in the settings file, its fallback and its
 * limits, together with the fixed texts some keys take. spec looks a key up in the table that
 * schema builds on its first call. That table lives until the program ends, so the references both
 * functions return stay valid.
 */
#include "SettingsSchema.h"

#include "CaptureRegion.h"

#include <QtGlobal>

using namespace Qt::Literals::StringLiterals;

namespace settings {

namespace {
constexpr char kSet[] = "set";
// Kept as UTF-8 bytes because KeySpec stores plain char pointers; readers must convert with
// fromUtf8, as modeDefault does.
constexpr char kDefault[] = "默认";
} // namespace

QString fileName()
{
    return u"set.dll"_s;
}

const std::vector<KeySpec> &schema()
{
    using F = ValueForm;
    // Columns left out take KeySpec's defaults, which means no limits and no special zero; only
    // the font size sets the last column. The fallbacks "458" and "343" repeat kVideoWidth and
    // kVideoHeight as text and must change with them.
    static const std::vector<KeySpec> rows{
        {Key::FontSize, kSet, "ztdx", F::Number, "10", INT_MIN, INT_MAX, true},
        {Key::ReportTitle, kSet, "bgdbt", F::Text, ""},
        {Key::A4Paper, kSet, "bgdzz", F::Flag, ""},
        {Key::BModeReport, kSet, "bgdlx", F::Flag, ""},
        {Key::CaptureMode, kSet, "cjfs", F::Flag, ""},
        {Key::RegionLeft, kSet, "jtqzb", F::Number, "0", 0, INT_MAX},
        {Key::RegionWidth, kSet, "jtqkd", F::Number, "458", INT_MIN, kVideoWidth},
        {Key::RegionTop, kSet, "jtqdb", F::Number, "0", 0, INT_MAX},
        {Key::RegionHeight, kSet, "jtqgd", F::Number, "343", INT_MIN, kVideoHeight},
        {Key::TemplateButton, kSet, "xsanniu", F::Text, kDefault},
        {Key::CaptureDevice, kSet, "spsb", F::Text, ""},
        {Key::CaptureInput, kSet, "spdk", F::Text, ""},
        {Key::CaptureFrameSize, kSet, "spfbl", F::Text, ""},
        {Key::CapturePixelFormat, kSet, "spgs", F::Text, ""},
        {Key::LogoChoice, "BZTP", "bztp", F::Text, kDefault},
        {Key::LogoRemembered, "BZTP", "mctp", F::Text, kDefault},
        {Key::LogoOwnFlag, "BZTP", "mczx", F::Text, kDefault},
        {Key::AddressKind, "dz", "dzh", F::Text, "0"},
        {Key::DoctorList, "jcys", "jcysxm", F::NameList, ""},
        {Key::ExaminingDoctor, "jcys", "dqys", F::Text, ""},
        {Key::Password, "jcys", "dlmm", F::Text, ""},
        {Key::DatabasePath, "sjk", "sjkdz", F::Text, ""},
        {Key::BackupFolder, "sjk", "bfml", F::Text, ""},
        {Key::DicomLocalAe, "dicom", "bjae", F::Text, ""},
        {Key::WorklistAe, "dicom", "gzlbae", F::Text, ""},
        {Key::WorklistHost, "dicom", "gzlbdz", F::Text, ""},
        {Key::WorklistPort, "dicom", "gzlbdk", F::Text, ""},
        {Key::ArchiveAe, "dicom", "gdae", F::Text, ""},
        {Key::ArchiveHost, "dicom", "gddz", F::Text, ""},
        {Key::ArchivePort, "dicom", "gddk", F::Text, ""},
        {Key::DicomUidRoot, "dicom", "uidgen", F::Text, ""},
    };
    return rows;
}

const KeySpec &spec(Key key)
{
    // Searches by key, not by position, so the order of the rows need not match the enum.
    for (const KeySpec &row : schema()) {
        if (row.key == key)
            return row;
    }
    // qFatal ends the program, so a Key added without a row shows up the first time it is looked
    // up.
    qFatal("settings: key %d has no row in the schema", int(key));
}

QString departmentSection() { return u"sjks"_s; }
QString modeDefault() { return QString::fromUtf8(kDefault); }
QString modeShow() { return u"显示"_s; }
QString logoOwn() { return u"自选"_s; }
QString logoNone() { return u"不显"_s; }
QString flagOn() { return u"1"_s; }
QString defaultReportTitle() { return u"XX医院超声影像报告单"_s; }

} // namespace settings
