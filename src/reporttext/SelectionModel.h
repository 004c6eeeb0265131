#pragma once
// The organ-and-disease selection: check marks, organ slots and the disease
// popup that edits one organ at a time, with the rules that keep them
// consistent (the uterus and the pregnancy stages exclude each other, and so
// do the adnexa and ovulation monitoring). No widgets: every operation
// reports what changed, and the window applies that to its controls.
//
// Feeding the window's events in: an organ box's user click goes to
// organClicked(), a right click to openDiseaseList(), a user's change of a
// popup item to diseaseItemToggled(). Changes the window makes itself while
// applying SelectionChanges must not be fed back (block the signals), since
// every knock-on effect is already in the changes.
#include "ReportTypes.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace report {

// Label colours as Windows colour values (0x00BBGGRR): blue is red 0,
// green 0, blue 255.
enum class LabelColour : unsigned { Black = 0x000000, Blue = 0xFF0000 };

// The colour rule: an organ with a disease list is blue while its slot holds
// a code, 胸腔积液 and 腹腔积液 are blue while ticked, all others are black.
LabelColour labelColourFor(int slot, bool ticked, const QString &slotText);

// The popup `疾病选择外形框` shares the diagnosis page's coordinates with
// `快捷分组框`.
inline constexpr QSize kDiseasePopupSize{216, 240};

// Where the popup opens for the organ in `slot`: just above its check box.
// The organ tab's own top offset is not added. Null point for no organ.
QPoint diseasePopupPosition(int slot);

// What an operation changed. Read the new values from the model.
struct SelectionChanges {
    bool invalidInput = false;       // the call did not fit; nothing changed
    QList<int> checkMarks;           // slots whose check mark changed (isTicked)
    QList<int> labels;               // slots whose label colour changed (labelColour)
    bool popupVisibility = false;    // popup shown or hidden (popupVisible, popupPosition)
    bool popupList = false;          // popup items or their marks changed (popupItems, popupItemTicked)
    bool organPage = false;          // organ tab page changed (organPage)

    bool none() const
    {
        return checkMarks.isEmpty() && labels.isEmpty() && !popupVisibility && !popupList
               && !organPage;
    }
};

class SelectionModel {
public:
    // The operations. Slots are organ slots 1..34; anything else is invalid.

    // A left click on an organ box that has just toggled its own check mark.
    SelectionChanges organClicked(int slot, bool nowTicked);
    // A right click on an organ box with a disease list; ignored while the
    // popup is visible.
    SelectionChanges openDiseaseList(int slot);
    // The popup list's current item (row counted from 0) changed its mark.
    SelectionChanges diseaseItemToggled(int row, bool nowTicked);
    // `确认并退出按钮`.
    SelectionChanges confirm();
    // `清空所有项按钮`.
    SelectionChanges clearAllItems();
    // Show page 1 or 2 of `器官高级选择夹`; ignored while the popup is visible.
    SelectionChanges showOrganPage(int page);
    // Clear selection and new examination: nothing ticked, no codes, popup hidden.
    SelectionChanges reset();

    // What the composers read.
    bool isTicked(int slot) const;
    QString slotText(int slot) const;
    bool hasDisease(int slot, int k) const;
    Selection selection() const;

    // What the window shows.
    LabelColour labelColour(int slot) const;
    bool popupVisible() const { return popupVisible_; }
    int popupSlot() const { return popupSlot_; } // 0 until the popup first opens
    QPoint popupPosition() const { return popupPosition_; }
    const QStringList &popupItems() const { return popupItems_; }
    bool popupItemTicked(int row) const;
    int organPage() const { return organPage_; }

private:
    struct Snapshot {
        std::array<int, kSlotCount + 1> checkState;
        std::array<LabelColour, kSlotCount + 1> labels;
        bool popupVisible;
        QStringList popupItems;
        QList<bool> popupMarks;
        int organPage;
    };
    Snapshot snapshot() const;
    SelectionChanges changesSince(const Snapshot &before) const;

    void untickBox(int slot);
    void closePopupIfShows(int slot);
    void untickUterusGroupExcept(int slot);

    std::array<int, kSlotCount + 1> checkState_{}; // 1 = ticked; index 0 unused
    std::array<QString, kSlotCount + 1> slots_;
    bool popupVisible_ = false;
    int popupSlot_ = 0;
    QPoint popupPosition_;
    QStringList popupItems_;
    QList<bool> popupMarks_;
    int organPage_ = 1;
};

} // namespace report
