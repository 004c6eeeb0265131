#pragma once
// What the third header field of the examination form means (address,
// inpatient number, outpatient number, bed number or body part), and how the
// header row makes room for a three-character title.
#include <QString>

#include <array>

namespace form {

// Titles by address kind 0..4, in the order of the "地址标识右键" menu.
inline constexpr std::array<const char *, 5> kAddressCaptions{"地址", "住院号", "门诊号", "床号", "部位"};

// Title for a kind 0..4; empty for any other kind.
QString addressCaption(int kind);

// Title for a stored kind "0".."4"; empty for any other text (the title then
// stays as it is).
QString addressCaption(const QString &storedKind);

// Places of the controls right of the title, in the group box's pixels.
struct AddressLineLayout {
    int labelWidth;           // 地址标签
    int editLeft;             // 地址编辑框
    int departmentLabelLeft;  // 科室标签
    int departmentLeft;       // 送检科室组合框
    int departmentWidth;
    bool operator==(const AddressLineLayout &) const = default;
};

// A two-character title (4 bytes) gets the narrow label and the wider
// department box; any other title the wide label.
AddressLineLayout addressLineLayout(const QString &caption);

} // namespace form
