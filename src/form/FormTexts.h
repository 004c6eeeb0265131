#pragma once
// The examination form's own texts: hint-line texts of its controls, the
// paper message, the pop-up menus and the save button's resting caption.
#include <QString>

#include <array>
#include <vector>

namespace form {

struct FieldHint {
    const char *control; // object name (UTF-8)
    const char *hint;    // UTF-8
};

// Hints that never change; the third field's hint names its current title
// (addressHint).
const std::vector<FieldHint> &fixedHints();

// The object names that show addressHint.
inline constexpr std::array<const char *, 2> kAddressHintControls{"地址标签", "地址编辑框"};

QString addressHint(const QString &caption);

// Which paper the report will be printed on, and how to change it.
QString paperMessage(bool a4Paper);

inline constexpr char kAgeUnitMenu[] = "年龄单位右键";
inline constexpr std::array<const char *, 3> kAgeUnits{"岁", "月", "天"};
inline constexpr char kAddressKindMenu[] = "地址标识右键";

inline constexpr char kSaveCaption[] = "记录备案";

} // namespace form
