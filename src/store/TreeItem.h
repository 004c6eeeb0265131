#pragma once
// One item of the record tree as its record describes it. The tree control
// holds one item per record in record order, so `index` is both the record's
// "项目索引" and the tree item's position.
#include <QString>

namespace TreeIcon {
// Pairs (normal, selected) of the tree's image list.
inline constexpr int Male = 0;
inline constexpr int MaleSelected = 1;
inline constexpr int Female = 2;
inline constexpr int FemaleSelected = 3;
inline constexpr int ClosedFolder = 4;
inline constexpr int ClosedFolderSelected = 5;
inline constexpr int OpenFolder = 6;
inline constexpr int OpenFolderSelected = 7;

inline bool isExamination(int icon) { return icon == Male || icon == Female; }

// Items are read in collapsed: a folder stored open (expanded when last
// used) shows the closed folder until it is opened again. Other icons stay.
inline int shownCollapsed(int icon)
{
    if (icon == OpenFolder)
        return ClosedFolder;
    if (icon == OpenFolderSelected)
        return ClosedFolderSelected;
    return icon;
}
} // namespace TreeIcon

struct TreeItem
{
    int index = -1;
    int parentIndex = -1; // -1 for a year item
    QString text;
    int icon = 0;
    int selectedIcon = 0;

    bool operator==(const TreeItem &) const = default;
};
