#pragma once
// The organs on the two-page organ tab `器官高级选择夹`, as data: one row per
// organ slot with its check box, label, place and disease list. Consumers
// address organs by slot, never by screen position: the two do not agree
// (the stomach is slot 7 but sits right of the prostate, slot 10).
#include <QPoint>

#include <array>

namespace report {

struct OrganEntry {
    int slot;          // organ slot 1..34, also the tag of the check box
    const char *box;   // object name of the check box (UTF-8)
    const char *label; // caption of the check box (UTF-8)
    int page;          // page of the organ tab, 1 or 2
    int x, y;          // top-left corner of the check box on its page, pixels
    int width, height; // size of the check box, pixels; the window widens a box
                       // into the free room on its right when its caption needs it
    int diseaseList;   // number of its disease list (see DiseaseLists.h), 0 for none
    const char *hint;  // hint-line text while the mouse is over the box (UTF-8)
};

// All 34 organs in slot order: entry i is slot i + 1.
const std::array<OrganEntry, 34> &organTable();

// The row of `slot`, or nullptr when no organ has that slot (0, 35, ...).
const OrganEntry *findOrgan(int slot);

// True for the 31 organs whose right click opens the disease popup.
bool hasDiseaseList(int slot);

// The organ tab sits inside `快捷分组框`, which sits on the diagnosis tab page.
inline constexpr QPoint kQuickGroupPosition{10, 517}; // `快捷分组框` on the diagnosis page
inline constexpr QPoint kOrganTabPosition{67, 7};     // `器官高级选择夹` in `快捷分组框`

// Hint of the organ tab itself (the same as for every box with a disease list).
extern const char *const kOrganTabHint;

// The page buttons: one per page, each turning to the other page.
struct PageButton {
    const char *name; // object name (UTF-8)
    int page;         // the page that holds it
    int x, y, width, height;
    int showsPage;    // the page a click shows
    const char *hint; // UTF-8
};
const std::array<PageButton, 2> &pageButtons();

} // namespace report
