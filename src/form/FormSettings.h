#pragma once
// The settings-file sections and keys the examination form reads and writes.
namespace form {

inline constexpr char kSectionAddress[] = "dz";
inline constexpr char kAddressKind[] = "dzh";

// One key per referring department; its value lists the department's doctors.
inline constexpr char kSectionDepartments[] = "sjks";

// Every stored name is followed by this separator.
inline constexpr char kListSeparator[] = "§";

} // namespace form
