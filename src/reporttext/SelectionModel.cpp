/*
 * Keeps the organ check marks, each organ's disease codes and the single disease popup consistent
 * while clicks arrive. A changing call takes a snapshot, edits the members and returns the
 * difference through changesSince, so the caller learns what to refresh. openDiseaseList has to
 * come before diseaseItemToggled, clearAllItems and confirm, which reject input while the popup is
 * hidden. Label colours are not stored but derived from marks and codes.
 */
#include "SelectionModel.h"

#include "DiseaseCodes.h"
#include "DiseaseLists.h"
#include "OrganTable.h"

namespace report {
namespace {

// At most one of these five is ticked.
constexpr std::array<int, 5> kUterusGroup = {Uterus, VeryEarlyPregnancy, EarlyPregnancy,
                                             EarlyMidPregnancy, MidLatePregnancy};

bool inUterusGroup(int slot)
{
    for (int member : kUterusGroup) {
        if (member == slot)
            return true;
    }
    return false;
}

bool isEffusion(int slot)
{
    return slot == PleuralEffusion || slot == Ascites;
}

// Returned before any member is edited, so rejected input leaves the state as it was.
SelectionChanges invalid()
{
    SelectionChanges changes;
    changes.invalidInput = true;
    return changes;
}

} // namespace

// Apart from the two effusions the colour follows the codes, not the tick: an organ can be blue
// while still unticked, as happens when items are chosen in the popup before confirm.
LabelColour labelColourFor(int slot, bool ticked, const QString &slotText)
{
    if (isEffusion(slot))
        return ticked ? LabelColour::Blue : LabelColour::Black;
    if (hasDiseaseList(slot) && !slotText.isEmpty())
        return LabelColour::Blue;
    return LabelColour::Black;
}

QPoint diseasePopupPosition(int slot)
{
    const OrganEntry *organ = findOrgan(slot);
    if (!organ)
        return {};
    // The popup extends upwards: subtracting its height fixes its bottom edge at 517 + y + 5
    // whatever its size. A box at x 100, y 40 gives a left edge of 10 + 67 + 100 - 10 = 167 and a
    // bottom edge of 562.
    return {kQuickGroupPosition.x() + kOrganTabPosition.x() + organ->x - 10,
            kQuickGroupPosition.y() + organ->y - kDiseasePopupSize.height() + 5};
}

SelectionChanges SelectionModel::organClicked(int slot, bool nowTicked)
{
    if (!findOrgan(slot))
        return invalid();
    const Snapshot before = snapshot();
    checkState_[slot] = nowTicked ? 1 : 0;

    if (isEffusion(slot))
        return changesSince(before); // their label follows the tick; they carry no codes

    // Unticking discards the codes too, so ticking the organ again starts it as normal.
    if (!nowTicked) {
        slots_[slot].clear();
        // The popup stays open on the organ, now with nothing ticked.
        if (popupVisible_ && popupSlot_ == slot)
            popupMarks_.fill(false);
        return changesSince(before);
    }

    // Ovulation excludes both adnexa, while the two adnexa may be ticked together. The excluded
    // organ loses its codes as well, and a popup showing it has to close because its marks would
    // no longer match.
    if (slot == RightAdnexa || slot == LeftAdnexa) {
        untickBox(Ovulation);
        closePopupIfShows(Ovulation);
    } else if (slot == Ovulation) {
        for (int adnexa : {RightAdnexa, LeftAdnexa}) {
            untickBox(adnexa);
            closePopupIfShows(adnexa);
        }
    } else if (inUterusGroup(slot)) {
        // The clicked slot is skipped, so its own codes and open popup survive the tick.
        for (int other : kUterusGroup) {
            if (other != slot) {
                untickBox(other);
                closePopupIfShows(other);
            }
        }
    }
    // Any other organ: a tick alone marks it normal; its codes stay as they are.
    return changesSince(before);
}

SelectionChanges SelectionModel::openDiseaseList(int slot)
{
    if (!hasDiseaseList(slot))
        return invalid();
    // Not invalid input: the request is ignored and an empty change set returned.
    if (popupVisible_)
        return {}; // the popup keeps the organ it shows
    const Snapshot before = snapshot();
    popupPosition_ = diseasePopupPosition(slot);
    popupItems_ = diseaseItems(slot);
    popupSlot_ = slot;
    popupMarks_.clear();
    // Marks are rebuilt from the stored codes. Item k is counted from 1 and lands in row k - 1.
    for (int k = 1; k <= popupItems_.size(); ++k)
        popupMarks_.append(slotHasCode(slots_[slot], k));
    popupVisible_ = true; // the organ's own check mark waits for confirm

    SelectionChanges changes = changesSince(before);
    // changesSince compares only items and marks, so two organs with equal lists and marks would
    // otherwise report no refill.
    changes.popupList = true; // refilled, even when it reads as before
    return changes;
}

// Edits the organ's stored codes at once, not at confirm; closing the popup does not take them
// back.
SelectionChanges SelectionModel::diseaseItemToggled(int row, bool nowTicked)
{
    if (!popupVisible_ || row < 0 || row >= popupItems_.size())
        return invalid();
    const Snapshot before = snapshot();
    popupMarks_[row] = nowTicked;

    const QString code = diseaseCode(row + 1);
    QString &text = slots_[popupSlot_];
    // The contains test keeps a code from being stored twice when the same row is reported ticked
    // again. Ticking row 2 and then row 0 stores the code of item 3 before that of item 1.
    if (nowTicked && !text.contains(code))
        text += code; // codes keep the order in which they were ticked
    if (!nowTicked && text.contains(code))
        text.remove(code);
    return changesSince(before);
}

SelectionChanges SelectionModel::confirm()
{
    if (!popupVisible_)
        return invalid();
    const Snapshot before = snapshot();
    // Without codes, confirm just closes the popup and leaves the check mark as it was, ticked or
    // not.
    if (!slots_[popupSlot_].isEmpty()) {
        checkState_[popupSlot_] = 1;
        // Only the uterus group is enforced here: confirming diseases of an
        // adnexa leaves ovulation monitoring as it is.
        if (inUterusGroup(popupSlot_)) {
            for (int other : kUterusGroup) {
                // No popup needs closing for the others: the one popup belongs to popupSlot_ and
                // is hidden below.
                if (other != popupSlot_)
                    untickBox(other);
            }
        }
    }
    popupVisible_ = false;
    return changesSince(before);
}

SelectionChanges SelectionModel::clearAllItems()
{
    if (!popupVisible_)
        return invalid();
    const Snapshot before = snapshot();
    popupMarks_.fill(false);
    slots_[popupSlot_].clear(); // a ticked organ becomes a normal organ
    return changesSince(before);
}

SelectionChanges SelectionModel::showOrganPage(int page)
{
    if (page != 1 && page != 2)
        return invalid();
    // The page cannot turn under an open popup, whose position was computed from a box on the
    // current page.
    if (popupVisible_)
        return {};
    const Snapshot before = snapshot();
    organPage_ = page;
    return changesSince(before);
}

// Keeps the current organ page, and leaves the old popup items and marks in place; openDiseaseList
// replaces them before the popup shows again.
SelectionChanges SelectionModel::reset()
{
    const Snapshot before = snapshot();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        checkState_[slot] = 0;
        slots_[slot].clear();
    }
    popupVisible_ = false;
    return changesSince(before);
}

bool SelectionModel::isTicked(int slot) const
{
    return slot >= 1 && slot <= kSlotCount && checkState_[slot] == 1;
}

QString SelectionModel::slotText(int slot) const
{
    if (slot < 1 || slot > kSlotCount)
        return {};
    return slots_[slot];
}

bool SelectionModel::hasDisease(int slot, int k) const
{
    // An out-of-range slot reads as empty text here, so it needs no check of its own.
    return slotHasCode(slotText(slot), k);
}

Selection SelectionModel::selection() const
{
    // A copy, so later clicks do not alter a selection already handed to the composers.
    Selection selection;
    selection.checkState = checkState_;
    selection.slotTexts = slots_;
    return selection;
}

LabelColour SelectionModel::labelColour(int slot) const
{
    // This check also protects the array access below from slots outside the table.
    if (!findOrgan(slot))
        return LabelColour::Black;
    return labelColourFor(slot, isTicked(slot), slots_[slot]);
}

bool SelectionModel::popupItemTicked(int row) const
{
    return row >= 0 && row < popupMarks_.size() && popupMarks_[row];
}

// Does not touch the popup; callers that may have it open on this slot follow with
// closePopupIfShows. The slot is not range-checked.
void SelectionModel::untickBox(int slot)
{
    checkState_[slot] = 0;
    slots_[slot].clear(); // and so its label turns black
}

void SelectionModel::closePopupIfShows(int slot)
{
    if (popupVisible_ && popupSlot_ == slot)
        popupVisible_ = false;
}

SelectionModel::Snapshot SelectionModel::snapshot() const
{
    Snapshot shot{checkState_, {}, popupVisible_, popupItems_, popupMarks_, organPage_};
    // Colours are computed now because they cannot be derived once marks and codes have been
    // edited.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        shot.labels[slot] = labelColour(slot);
    return shot;
}

SelectionChanges SelectionModel::changesSince(const Snapshot &before) const
{
    SelectionChanges changes;
    // Stops at slot 34, so slot 35 is never reported even though reset clears it.
    for (int slot = 1; slot <= kOrganCount; ++slot) {
        if (before.checkState[slot] != checkState_[slot])
            changes.checkMarks.append(slot);
        if (before.labels[slot] != labelColour(slot))
            changes.labels.append(slot);
    }
    changes.popupVisibility = before.popupVisible != popupVisible_;
    changes.popupList = before.popupItems != popupItems_ || before.popupMarks != popupMarks_;
    changes.organPage = before.organPage != organPage_;
    return changes;
}

} // namespace report
