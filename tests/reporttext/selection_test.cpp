// The selection model's operations: organ clicks, the disease popup, the
// exclusion groups and reset.
#include "DiseaseLists.h"
#include "SelectionModel.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// The members exclude one another, so at most one may be ticked. The pair tests below walk this
// array twice and skip equal entries, which gives 5 * 4 = 20 ordered pairs. A new member of the
// group has to be added here to be covered.
constexpr int kUterusGroup[] = {Uterus, VeryEarlyPregnancy, EarlyPregnancy, EarlyMidPregnancy,
                                MidLatePregnancy};

// Right click, tick the given popup rows in order, confirm.
void pickDiseases(SelectionModel &model, int slot, std::initializer_list<int> rows)
{
    // A failed ASSERT returns from this helper alone, not from the test that called it. The
    // remaining rows and the confirm are then skipped, and the caller's own checks run on a slot
    // that was not filled.
    ASSERT_FALSE(model.openDiseaseList(slot).invalidInput) << slot;
    for (int row : rows)
        ASSERT_FALSE(model.diseaseItemToggled(row, true).invalidInput) << slot << ' ' << row;
    // Confirming ticks the organ and also closes the popup. The closing matters when the helper is
    // called twice in a row: with the popup still open the next openDiseaseList would be ignored
    // without reporting invalid input, and the rows would land in the earlier slot.
    model.confirm();
}

// These three checks together stand for an untouched slot. The colour is checked besides the text
// because the effusions turn blue from the tick alone, with no codes in the slot.
void expectUntickedAndEmpty(const SelectionModel &model, int slot)
{
    EXPECT_FALSE(model.isTicked(slot)) << slot;
    EXPECT_TRUE(model.slotText(slot).isEmpty()) << slot;
    EXPECT_EQ(model.labelColour(slot), LabelColour::Black) << slot;
}

TEST(SelectionModel, StartsEmpty)
{
    const SelectionModel model;
    // Slots are numbered from 1 and kSlotCount is itself a slot, so the loop includes its upper
    // bound.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        expectUntickedAndEmpty(model, slot);
    EXPECT_FALSE(model.popupVisible());
    EXPECT_EQ(model.organPage(), 1);
    // The exported Selection is checked as well as the live getters, because it is a separate
    // object with its own tick and text access.
    const Selection selection = model.selection();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_FALSE(selection.ticked(slot));
        EXPECT_TRUE(selection.slot(slot).isEmpty());
    }
}

TEST(SelectionModel, CodesFollowTheOrderOfTicking)
{
    SelectionModel model;
    // Each operation returns what changed, and the tests check that result next to the model's
    // state. Opening reports both the visibility and the list, since the popup appears with new
    // rows.
    const SelectionChanges opened = model.openDiseaseList(Liver);
    EXPECT_TRUE(opened.popupVisibility);
    EXPECT_TRUE(opened.popupList);
    EXPECT_TRUE(model.popupVisible());
    EXPECT_EQ(model.popupSlot(), Liver);
    EXPECT_EQ(model.popupItems(), diseaseItems(Liver));
    EXPECT_EQ(model.popupPosition(), diseasePopupPosition(Liver));

    // Row r of the list gives the letter r places after 'a', and a new code goes to the end of the
    // slot text. Rows 2, 0, 1 therefore give "c", "ca", "cab". Unticking row 0 takes out the 'a'
    // and leaves the others in their order.
    for (int row : {2, 0, 1})
        model.diseaseItemToggled(row, true);
    EXPECT_EQ(model.slotText(Liver), u"cab"_s);
    model.diseaseItemToggled(0, false);
    EXPECT_EQ(model.slotText(Liver), u"cb"_s);

    // Ticked in the popup but not confirmed: blue label, no check mark.
    EXPECT_FALSE(model.isTicked(Liver));
    EXPECT_EQ(model.labelColour(Liver), LabelColour::Blue);

    // The codes are in the slot since the toggles, so confirming has just the check mark to add
    // and the popup to hide.
    const SelectionChanges confirmed = model.confirm();
    EXPECT_EQ(confirmed.checkMarks, QList<int>{Liver});
    EXPECT_TRUE(confirmed.popupVisibility);
    EXPECT_FALSE(model.popupVisible());
    EXPECT_TRUE(model.isTicked(Liver));
    // hasDisease counts from 1 while the popup rows count from 0: 2 is 'b', 3 is 'c', and 1 is the
    // 'a' that was unticked above.
    EXPECT_TRUE(model.hasDisease(Liver, 2));
    EXPECT_TRUE(model.hasDisease(Liver, 3));
    EXPECT_FALSE(model.hasDisease(Liver, 1));

    const Selection selection = model.selection();
    EXPECT_EQ(selection.checkState[Liver], 1);
    EXPECT_EQ(selection.slot(Liver), u"cb"_s);
}

TEST(SelectionModel, ReopeningShowsTheSlotsCodesAndNeverDuplicatesOne)
{
    SelectionModel model;
    pickDiseases(model, Gallbladder, {5, 9});
    model.openDiseaseList(Gallbladder);
    // The marks come back from the codes stored in the slot: "fj" marks rows 5 and 9 and no
    // others.
    for (int row = 0; row < model.popupItems().size(); ++row)
        EXPECT_EQ(model.popupItemTicked(row), row == 5 || row == 9) << row;

    // Row 5 is already marked. Appending its code again would give "fjf", so the call must leave
    // the text alone and report no label to redraw.
    const SelectionChanges again = model.diseaseItemToggled(5, true);
    EXPECT_EQ(model.slotText(Gallbladder), u"fj"_s);
    EXPECT_TRUE(again.labels.isEmpty());
    EXPECT_TRUE(again.checkMarks.isEmpty());
}

TEST(SelectionModel, TheLastItemOfTheLongestListIsCodeZero)
{
    SelectionModel model;
    // Rows 0 to 25 use up the letters 'a' to 'z', so row 26 takes the digit '0' as its code.
    pickDiseases(model, BodySurface, {26});
    EXPECT_EQ(model.slotText(BodySurface), u"0"_s);
}

TEST(SelectionModel, SecondRightClickWhilePopupOpenIsIgnored)
{
    SelectionModel model;
    model.openDiseaseList(Liver);
    model.diseaseItemToggled(0, true);
    // Ignored is not the same as invalid. The call is legitimate but comes at the wrong moment, so
    // it reports neither a change nor invalid input, and the open popup keeps its slot, list and
    // marks.
    const SelectionChanges ignored = model.openDiseaseList(Gallbladder);
    EXPECT_FALSE(ignored.invalidInput);
    EXPECT_TRUE(ignored.none());
    EXPECT_EQ(model.popupSlot(), Liver);
    EXPECT_EQ(model.popupItems(), diseaseItems(Liver));
    EXPECT_TRUE(model.popupItemTicked(0));
}

TEST(SelectionModel, ConfirmWithoutDiseasesKeepsTheCheckMark)
{
    // Confirming an empty slot must neither set nor remove the check mark, so both starting states
    // are needed to catch a confirm that forces either value.
    for (bool tickedBefore : {false, true}) {
        SelectionModel model;
        model.organClicked(Spleen, tickedBefore);
        model.openDiseaseList(Spleen);
        const SelectionChanges confirmed = model.confirm();
        EXPECT_FALSE(model.popupVisible());
        EXPECT_TRUE(confirmed.popupVisibility);
        EXPECT_TRUE(confirmed.checkMarks.isEmpty());
        EXPECT_EQ(model.isTicked(Spleen), tickedBefore);
    }
}

TEST(SelectionModel, UntickingTheOrganUnderTheOpenPopupEmptiesItButKeepsThePopup)
{
    SelectionModel model;
    pickDiseases(model, Stomach, {0, 3});
    model.openDiseaseList(Stomach);
    // The slot now holds "adg": 'a' and 'd' were confirmed earlier, and 'g' is ticked but not yet
    // confirmed. Unticking the organ has to drop both kinds.
    model.diseaseItemToggled(6, true);

    const SelectionChanges unticked = model.organClicked(Stomach, false);
    EXPECT_EQ(unticked.checkMarks, QList<int>{Stomach});
    EXPECT_EQ(unticked.labels, QList<int>{Stomach});
    // The list is reported because its row marks have to be redrawn. The visibility is not,
    // because the popup stays where it is.
    EXPECT_TRUE(unticked.popupList);
    EXPECT_FALSE(unticked.popupVisibility);
    expectUntickedAndEmpty(model, Stomach);
    EXPECT_TRUE(model.popupVisible());
    for (int row = 0; row < model.popupItems().size(); ++row)
        EXPECT_FALSE(model.popupItemTicked(row)) << row;

    // With the codes gone, this confirm meets an empty slot and must not tick the organ again.
    model.confirm();
    EXPECT_FALSE(model.popupVisible());
    expectUntickedAndEmpty(model, Stomach);
}

TEST(SelectionModel, UntickingAnotherOrganLeavesThePopupMarks)
{
    SelectionModel model;
    model.organClicked(Pancreas, true);
    model.openDiseaseList(Liver);
    model.diseaseItemToggled(1, true);
    // Pancreas is not the slot shown in the popup, so its unticking must not touch the row marks,
    // nor the unconfirmed 'b' of Liver.
    const SelectionChanges changes = model.organClicked(Pancreas, false);
    EXPECT_FALSE(changes.popupList);
    EXPECT_TRUE(model.popupItemTicked(1));
    EXPECT_EQ(model.slotText(Liver), u"b"_s);
}

TEST(SelectionModel, ClearAllItemsLeavesATickedOrganNormal)
{
    SelectionModel model;
    pickDiseases(model, Thyroid, {1, 4});
    model.openDiseaseList(Thyroid);
    // Clearing acts on the slot under the popup and removes its codes "be" while leaving the tick.
    // A ticked organ with no codes is a state of its own, with a black label, and differs here
    // from an unticked one.
    const SelectionChanges cleared = model.clearAllItems();
    EXPECT_EQ(cleared.labels, QList<int>{Thyroid});
    EXPECT_TRUE(cleared.checkMarks.isEmpty());
    EXPECT_TRUE(cleared.popupList);
    EXPECT_TRUE(model.popupVisible());
    EXPECT_TRUE(model.isTicked(Thyroid));
    EXPECT_TRUE(model.slotText(Thyroid).isEmpty());
    EXPECT_EQ(model.labelColour(Thyroid), LabelColour::Black);
    for (int row = 0; row < model.popupItems().size(); ++row)
        EXPECT_FALSE(model.popupItemTicked(row)) << row;
}

TEST(SelectionModel, ClickingATickedOrganAgainKeepsItsCodes)
{
    SelectionModel model;
    pickDiseases(model, Bladder, {1});
    model.organClicked(Heart, true);
    // The argument is the wanted state, not a toggle. Asking for a tick that is already there
    // changes nothing, so the 'b' survives. Ticking Heart in between shows that an unrelated organ
    // does not disturb it either.
    const SelectionChanges changes = model.organClicked(Bladder, true);
    EXPECT_TRUE(changes.none());
    EXPECT_EQ(model.slotText(Bladder), u"b"_s);
    EXPECT_EQ(model.labelColour(Bladder), LabelColour::Blue);
    EXPECT_TRUE(model.isTicked(Heart));
}

TEST(SelectionModel, EffusionsTurnBlueByTickAndHaveNoPopup)
{
    // These two slots have no disease list, so their colour follows the tick instead of the text.
    // That is why the click reports a label as well as a check mark, although the text stays
    // empty.
    for (int slot : {PleuralEffusion, Ascites}) {
        SelectionModel model;
        const SelectionChanges ticked = model.organClicked(slot, true);
        EXPECT_EQ(ticked.checkMarks, QList<int>{slot});
        EXPECT_EQ(ticked.labels, QList<int>{slot});
        EXPECT_EQ(model.labelColour(slot), LabelColour::Blue);
        // A slot without a list is refused as invalid input, unlike the second right click on a
        // valid slot, which is silently ignored.
        EXPECT_TRUE(model.openDiseaseList(slot).invalidInput);
        EXPECT_FALSE(model.popupVisible());

        model.organClicked(slot, false);
        expectUntickedAndEmpty(model, slot);
    }
}

// Every member of the uterus group against every other, with the first one
// ticked and carrying diseases, and the second ticked by click or by confirm.
TEST(SelectionModel, UterusGroupAllowsOneMember)
{
    for (int first : kUterusGroup) {
        for (int second : kUterusGroup) {
            // A member does not exclude itself, and clicking it again would keep its codes, so
            // equal pairs have nothing to show here.
            if (first == second)
                continue;
            for (bool byConfirm : {false, true}) {
                SCOPED_TRACE(testing::Message() << first << " then " << second
                                                << (byConfirm ? " by confirm" : " by click"));
                SelectionModel model;
                // The first member holds "ac" and is ticked, so the exclusion has a check mark, a
                // text and a blue label to take away. The two ASSERT lines make sure of that
                // starting point.
                pickDiseases(model, first, {0, 2});
                ASSERT_TRUE(model.isTicked(first));
                ASSERT_EQ(model.labelColour(first), LabelColour::Blue);

                SelectionChanges changes;
                // Both ways of ticking must apply the exclusion. By confirm, the second member
                // gets 'b' in the popup first and its tick at the end. By click, it is ticked with
                // no codes.
                if (byConfirm) {
                    model.openDiseaseList(second);
                    model.diseaseItemToggled(1, true);
                    changes = model.confirm();
                } else {
                    changes = model.organClicked(second, true);
                }
                // The changes are searched rather than compared whole, because the second member's
                // own entries belong in the lists too.
                EXPECT_TRUE(changes.checkMarks.contains(first));
                EXPECT_TRUE(changes.labels.contains(first));
                EXPECT_TRUE(model.isTicked(second));
                for (int member : kUterusGroup) {
                    if (member != second)
                        expectUntickedAndEmpty(model, member);
                }
            }
        }
    }
}

// A group member whose diseases are ticked but not confirmed loses them, and
// its popup closes, when another member is ticked by click.
TEST(SelectionModel, UterusGroupClosesThePopupOfAnExcludedMember)
{
    for (int shown : kUterusGroup) {
        for (int clicked : kUterusGroup) {
            if (shown == clicked)
                continue;
            SelectionModel model;
            // The shown member has the code 'a' but no check mark, as nothing was confirmed. An
            // exclusion that looked just at ticked members would miss it and leave a popup open on
            // an excluded organ.
            model.openDiseaseList(shown);
            model.diseaseItemToggled(0, true);
            const SelectionChanges changes = model.organClicked(clicked, true);
            EXPECT_TRUE(changes.popupVisibility) << shown << ' ' << clicked;
            EXPECT_FALSE(model.popupVisible()) << shown << ' ' << clicked;
            expectUntickedAndEmpty(model, shown);
        }
    }
}

TEST(SelectionModel, UterusGroupLeavesAPopupOfAnotherOrganOpen)
{
    SelectionModel model;
    // The adnexa are outside the uterus group, so a click on Uterus has no reason to close this
    // popup or drop its unconfirmed 'a'.
    model.openDiseaseList(RightAdnexa);
    model.diseaseItemToggled(0, true);
    model.organClicked(Uterus, true);
    EXPECT_TRUE(model.popupVisible());
    EXPECT_EQ(model.slotText(RightAdnexa), u"a"_s);
}

TEST(SelectionModel, OvulationMonitoringExcludesBothAdnexaByClick)
{
    for (int adnexa : {RightAdnexa, LeftAdnexa}) {
        SelectionModel model;
        model.organClicked(Ovulation, true);
        const SelectionChanges changes = model.organClicked(adnexa, true);
        // QList compares element by element, so the order of the reported slots counts as well.
        // The parentheses around the list keep the macro from splitting its argument at the comma.
        EXPECT_EQ(changes.checkMarks, (QList<int>{adnexa, Ovulation}));
        EXPECT_FALSE(model.isTicked(Ovulation));
        EXPECT_TRUE(model.isTicked(adnexa));
    }

    SelectionModel model;
    pickDiseases(model, RightAdnexa, {0});
    pickDiseases(model, LeftAdnexa, {2, 1});
    EXPECT_TRUE(model.isTicked(RightAdnexa)); // the two adnexa go together
    EXPECT_TRUE(model.isTicked(LeftAdnexa));
    // One click here removes two organs, "a" on the right and "cb" on the left. All three check
    // marks change, but just the two adnexa labels do, since ticking Ovulation alters no text or
    // colour.
    const SelectionChanges changes = model.organClicked(Ovulation, true);
    EXPECT_EQ(changes.checkMarks, (QList<int>{RightAdnexa, LeftAdnexa, Ovulation}));
    EXPECT_EQ(changes.labels, (QList<int>{RightAdnexa, LeftAdnexa}));
    expectUntickedAndEmpty(model, RightAdnexa);
    expectUntickedAndEmpty(model, LeftAdnexa);
    EXPECT_TRUE(model.isTicked(Ovulation));
}

TEST(SelectionModel, ConfirmingAdnexaDiseasesLeavesOvulationMonitoring)
{
    for (int adnexa : {RightAdnexa, LeftAdnexa}) {
        SelectionModel model;
        // This exclusion is applied by click and not by confirm, unlike that of the uterus group,
        // which applies either way. Both organs therefore stay ticked, and row 12 gives 'm'.
        model.organClicked(Ovulation, true);
        pickDiseases(model, adnexa, {12});
        EXPECT_TRUE(model.isTicked(Ovulation));
        EXPECT_TRUE(model.isTicked(adnexa));
        EXPECT_EQ(model.slotText(adnexa), u"m"_s);
    }
}

TEST(SelectionModel, OvulationMonitoringClosesAnAdnexaPopup)
{
    for (int adnexa : {RightAdnexa, LeftAdnexa}) {
        SelectionModel model;
        model.openDiseaseList(adnexa);
        // The 'd' is unconfirmed and the adnexa has no check mark, so the click on Ovulation must
        // find it by its open popup or its codes.
        model.diseaseItemToggled(3, true);
        model.organClicked(Ovulation, true);
        EXPECT_FALSE(model.popupVisible());
        expectUntickedAndEmpty(model, adnexa);
    }

    // One adnexa's click keeps the other's popup.
    SelectionModel model;
    model.openDiseaseList(LeftAdnexa);
    model.diseaseItemToggled(3, true);
    model.organClicked(RightAdnexa, true);
    EXPECT_TRUE(model.popupVisible());
    EXPECT_EQ(model.slotText(LeftAdnexa), u"d"_s);
}

// Ovulation monitoring and the effusions have no list, and slot 35 no organ:
// whatever is done, those four slots stay empty.
TEST(SelectionModel, SlotsWithoutListNeverFill)
{
    SelectionModel model;
    // The range starts one below the first slot and ends one above the last, so numbers outside
    // the model pass through the same sequence and must do no harm.
    for (int slot = 0; slot <= kSlotCount + 1; ++slot) {
        model.organClicked(slot, true);
        model.openDiseaseList(slot);
        model.diseaseItemToggled(0, true);
        model.confirm();
        // The second round starts with the organ already ticked and clicks it while its popup is
        // open. For a slot without a list the popup stays hidden, so the toggles and confirms have
        // nothing to act on.
        model.openDiseaseList(slot);
        model.diseaseItemToggled(1, true);
        model.organClicked(slot, true);
        model.confirm();
    }
    // The casts give the braced list a single element type, which a range-for needs to deduce it.
    for (int slot : {int(Ovulation), int(PleuralEffusion), int(Ascites), kSlotCount})
        EXPECT_TRUE(model.slotText(slot).isEmpty()) << slot;
    EXPECT_FALSE(model.isTicked(kSlotCount));
    // An ordinary organ did fill: row 0 in the first round and row 1 in the second give "ab". This
    // proves that the sequence works and that the empty slots above are not empty for want of
    // input.
    EXPECT_EQ(model.slotText(Liver), u"ab"_s);
    EXPECT_TRUE(model.isTicked(PleuralEffusion));
}

TEST(SelectionModel, OrganPageIsFixedWhilePopupIsOpen)
{
    SelectionModel model;
    EXPECT_TRUE(model.showOrganPage(2).organPage);
    EXPECT_EQ(model.organPage(), 2);
    model.openDiseaseList(RightEye);
    // The page was set to 2 before the popup opened. While it is open the request for page 1 has
    // no effect, and it is not remembered: after confirm the page has to be asked for again.
    EXPECT_TRUE(model.showOrganPage(1).none());
    EXPECT_EQ(model.organPage(), 2);
    model.confirm();
    model.showOrganPage(1);
    EXPECT_EQ(model.organPage(), 1);
}

TEST(SelectionModel, ResetClearsEverything)
{
    SelectionModel model;
    pickDiseases(model, Uterus, {3});
    model.organClicked(Ascites, true);
    model.organClicked(Heart, true);
    model.openDiseaseList(Liver);
    model.diseaseItemToggled(0, true);

    const SelectionChanges changes = model.reset();
    // The two lists differ because each names just what really changed. Liver was never confirmed,
    // so it has a label but no check mark. Heart had no codes, so it has a check mark but no
    // label. Ascites is in both because its tick alone made it blue. The order is not that of
    // ticking, as Heart was ticked last and comes first.
    EXPECT_EQ(changes.checkMarks, (QList<int>{Heart, Uterus, Ascites}));
    EXPECT_EQ(changes.labels, (QList<int>{Liver, Uterus, Ascites}));
    EXPECT_TRUE(changes.popupVisibility);
    EXPECT_FALSE(model.popupVisible());
    for (int slot = 1; slot <= kSlotCount; ++slot)
        expectUntickedAndEmpty(model, slot);
}

TEST(SelectionModel, CallsThatDoNotFitChangeNothing)
{
    SelectionModel model;
    pickDiseases(model, Liver, {0});
    // Liver is ticked with "a" at this point, which gives a wrongly accepted call something to
    // damage.
    const Selection before = model.selection();

    // A lambda without captures converts to a plain function pointer, so each case gets the model
    // as its argument.
    struct Case {
        const char *what;
        SelectionChanges (*call)(SelectionModel &);
    };
    // These cases share one model and run while the popup is hidden. The item case unticks row 0,
    // which would remove Liver's 'a' if it were accepted.
    const Case hidden[] = {
        {"organ 0", [](SelectionModel &m) { return m.organClicked(0, true); }},
        {"organ 35", [](SelectionModel &m) { return m.organClicked(kSlotCount, true); }},
        {"list of 16", [](SelectionModel &m) { return m.openDiseaseList(Ovulation); }},
        {"list of 35", [](SelectionModel &m) { return m.openDiseaseList(kSlotCount); }},
        {"item, popup hidden", [](SelectionModel &m) { return m.diseaseItemToggled(0, false); }},
        {"confirm, popup hidden", [](SelectionModel &m) { return m.confirm(); }},
        {"clear, popup hidden", [](SelectionModel &m) { return m.clearAllItems(); }},
        {"page 3", [](SelectionModel &m) { return m.showOrganPage(3); }},
    };
    for (const Case &c : hidden) {
        const SelectionChanges changes = c.call(model);
        EXPECT_TRUE(changes.invalidInput) << c.what;
        // none() looks at the changes and not at the invalid flag, so a refused call satisfies
        // both checks.
        EXPECT_TRUE(changes.none()) << c.what;
    }

    // The popup has to be open here, or the rows would be refused for that reason and not for
    // their range. The two rows lie just outside the list, at -1 and at its size.
    model.openDiseaseList(Liver);
    for (int row : {-1, static_cast<int>(diseaseItems(Liver).size())})
        EXPECT_TRUE(model.diseaseItemToggled(row, true).invalidInput) << row;
    // Liver is already ticked and still holds "a", so this confirm closes the popup without
    // changing the selection.
    model.confirm();

    const Selection after = model.selection();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(after.ticked(slot), before.ticked(slot)) << slot;
        EXPECT_EQ(after.slot(slot), before.slot(slot)) << slot;
    }
}

} // namespace
} // namespace report
