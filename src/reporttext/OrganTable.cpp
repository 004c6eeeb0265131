/*
 * Holds the fixed layout of the organ check boxes and page buttons on a two-page form, and answers
 * lookups by slot number. Slots run from 1 to 34 without gaps and each row sits at index slot
 * minus one; findOrgan relies on that and never compares the slot stored in the row.
 * hasDiseaseList builds on findOrgan. All data is constant, and callers receive references or
 * pointers into it.
 */
#include "OrganTable.h"

namespace report {
namespace {

const char *const kDiseaseListHint =
    "器官正常左击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。";
// Slot 16 covers both ovaries, which is why its hint tells the user not to tick slots 14 and 15 as
// well.
const char *const kOvulationHint =
    "勾选择测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。";
// This hint and the next belong to rows with disease list 0, where a tick is the whole entry and
// there is no list to open.
const char *const kPleuralHint = "有胸腔积液直接勾选。";
const char *const kAscitesHint = "有腹腔积液直接勾选。";

// slot, check box, label, page, x, y, width, height, disease list, hint
const std::array<OrganEntry, 34> kOrgans = {{
    {1, "肝脏选择框", "肝脏", 1, 24, 12, 48, 24, 1, kDiseaseListHint},
    {2, "胆囊选择框", "胆囊", 1, 87, 12, 48, 24, 2, kDiseaseListHint},
    {3, "胰腺选择框", "胰腺", 1, 150, 12, 48, 24, 3, kDiseaseListHint},
    {4, "脾脏选择框", "脾脏", 1, 213, 12, 48, 24, 4, kDiseaseListHint},
    {5, "右肾选择框", "右肾", 1, 276, 12, 48, 24, 5, kDiseaseListHint},
    {6, "左肾选择框", "左肾", 1, 339, 12, 48, 24, 6, kDiseaseListHint},
    {7, "胃选择框", "胃", 1, 150, 46, 48, 24, 7, kDiseaseListHint},
    {8, "阑尾选择框", "阑尾", 1, 213, 46, 48, 24, 8, kDiseaseListHint},
    {9, "膀胱选择框", "膀胱", 1, 24, 46, 48, 24, 9, kDiseaseListHint},
    {10, "前列腺选择框", "前列腺", 1, 87, 46, 48, 24, 10, kDiseaseListHint},
    {11, "甲状腺选择框", "甲状腺", 1, 276, 46, 48, 24, 11, kDiseaseListHint},
    {12, "心脏选择框", "心脏", 1, 339, 46, 48, 24, 12, kDiseaseListHint},
    {13, "子宫选择框", "子宫", 1, 24, 79, 48, 24, 13, kDiseaseListHint},
    {14, "右附件选择框", "右附件", 1, 87, 79, 48, 24, 14, kDiseaseListHint},
    {15, "左附件选择框", "左附件", 1, 150, 79, 48, 24, 14, kDiseaseListHint},
    {16, "排卵选择框", "测排卵", 1, 213, 79, 48, 24, 0, kOvulationHint},
    {17, "右乳房选择框", "右乳房", 1, 276, 79, 48, 24, 15, kDiseaseListHint},
    // Left of the column so that three characters fit before the page's edge.
    {18, "左乳房选择框", "左乳房", 1, 335, 79, 48, 24, 16, kDiseaseListHint},
    {19, "早早孕选择框", "早早孕", 1, 24, 112, 48, 24, 17, kDiseaseListHint},
    {20, "早孕选择框", "早孕", 1, 87, 112, 48, 24, 18, kDiseaseListHint},
    {21, "早中孕选择框", "早中孕", 1, 150, 112, 48, 24, 19, kDiseaseListHint},
    {22, "中晚孕选择框", "中晚孕", 1, 213, 112, 48, 24, 20, kDiseaseListHint},
    {23, "肠选择框", "肠", 2, 24, 12, 48, 24, 21, kDiseaseListHint},
    {24, "精囊选择框", "精囊", 2, 87, 12, 48, 24, 22, kDiseaseListHint},
    {25, "右睾丸选择框", "右睾丸", 2, 150, 12, 48, 24, 23, kDiseaseListHint},
    {26, "左睾丸选择框", "左睾丸", 2, 213, 12, 48, 24, 23, kDiseaseListHint},
    {27, "右眼选择框", "右眼", 2, 277, 12, 48, 24, 24, kDiseaseListHint},
    {28, "左眼选择框", "左眼", 2, 340, 12, 48, 24, 24, kDiseaseListHint},
    // Long captions: the vessels and then the remaining three take every
    // other column of rows two and three, so that each caption is whole.
    {29, "颈血管选择框", "颈部血管", 2, 24, 46, 48, 24, 25, kDiseaseListHint},
    {30, "右下肢选择框", "右下肢血管", 2, 150, 46, 64, 24, 26, kDiseaseListHint},
    {31, "左下肢选择框", "左下肢血管", 2, 276, 46, 57, 24, 26, kDiseaseListHint},
    {32, "体表选择框", "体表肿物", 2, 24, 79, 48, 24, 27, kDiseaseListHint},
    {33, "胸水选择框", "胸腔积液", 2, 150, 79, 48, 24, 0, kPleuralHint},
    {34, "腹水选择框", "腹腔积液", 2, 276, 79, 48, 24, 0, kAscitesHint},
}};

// Each button sits on one page and names the other: the first is on page 1 and leads to 2, the
// second is on page 2 and leads to 1. Both share one position, so the button stays put when the
// page turns.
const std::array<PageButton, 2> kPageButtons = {{
    {"图形按钮1", 1, 362, 118, 18, 18, 2, "点击翻到下一页。"},
    {"图形按钮2", 2, 362, 118, 18, 18, 1, "点击回到上一页。"},
}};

} // namespace

const char *const kOrganTabHint = kDiseaseListHint;

// The size is part of the type, so adding an organ means changing 34 here as well as at the table.
// A size larger than the number of rows would still compile and leave blank entries at the end.
const std::array<OrganEntry, 34> &organTable()
{
    return kOrgans;
}

// Returns null for a slot outside 1 to 34, so callers must check. The pointer refers to the static
// table and must not be deleted.
const OrganEntry *findOrgan(int slot)
{
    if (slot < 1 || slot > static_cast<int>(kOrgans.size()))
        return nullptr;
    // The range check has to come first: slot 0 would turn into a huge unsigned index. Slot 14
    // reads index 13, the right adnexa.
    return &kOrgans[static_cast<size_t>(slot - 1)];
}

bool hasDiseaseList(int slot)
{
    const OrganEntry *organ = findOrgan(slot);
    // False for an unknown slot and for slots 16, 33 and 34. The list number is not the slot
    // number: slots 14 and 15 share list 14, so later slots have lower list numbers.
    return organ && organ->diseaseList != 0;
}

const std::array<PageButton, 2> &pageButtons()
{
    return kPageButtons;
}

} // namespace report
