// The data behind the selection: disease codes, disease lists, organ table.
#include "DiseaseCodes.h"
#include "DiseaseLists.h"
#include "GbkText.h"
#include "OrganTable.h"
#include "SelectionModel.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// GBK bytes of every code, in code order: letters, digits, signs, then the
// Greek letters α..θ, λ, μ (GBK A6C1..A6C8, A6CB, A6CC).
TEST(SelectionCodes, EveryCodeHasItsGbkBytes)
{
    const QByteArray oneByteCodes = "abcdefghijklmnopqrstuvwxyz0123456789~!@#$%^&*-=_+<>/\\";
    // 26 letters, 10 digits and 17 signs make 53. This also guards the loop, where mid() past the
    // end would return an empty array and blur the cause of a mismatch.
    ASSERT_EQ(oneByteCodes.size(), 53);
    // Codes are numbered from 1 and bytes from 0: code 1 is a, 27 is the digit 0, 53 the
    // backslash.
    for (int k = 1; k <= 53; ++k)
        EXPECT_EQ(gbk::encode(diseaseCode(k)), oneByteCodes.mid(k - 1, 1)) << k;

    // The step from C8 to CB skips ι and κ, so the second byte cannot be computed from the code
    // number and is listed instead.
    const unsigned char greekSecondBytes[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5,
                                              0xC6, 0xC7, 0xC8, 0xCB, 0xCC};
    // 54 takes entry 0 and gives A6 C1; 62 takes entry 8, the first one after the gap, and gives
    // A6 CB.
    for (int k = 54; k <= 63; ++k) {
        const QByteArray expected{"\xA6"
                                  + QByteArray(1, static_cast<char>(greekSecondBytes[k - 54]))};
        EXPECT_EQ(gbk::encode(diseaseCode(k)), expected) << k;
        EXPECT_EQ(gbk::byteLength(diseaseCode(k)), 2) << k;
    }
    EXPECT_EQ(diseaseCode(54), u"α"_s);
    EXPECT_EQ(diseaseCode(63), u"μ"_s);
    EXPECT_EQ(diseaseCode(53), u"\\"_s);
}

TEST(SelectionCodes, LookupBothWays)
{
    for (int k = 1; k <= kDiseaseCodeCount; ++k)
        EXPECT_EQ(diseaseCodeNumber(diseaseCode(k)), k) << k;

    // Outside 1 to 63 the text is empty, and the reverse lookup answers 0, a number that no code
    // has.
    for (int k : {0, -1, 64})
        EXPECT_TRUE(diseaseCode(k).isEmpty()) << k;
    // Near misses: an upper-case letter, two codes at once, and ι, which lies in the gap after θ.
    for (const QString &notACode : {u""_s, u"A"_s, u"ab"_s, u"ι"_s, u" "_s, u"中"_s})
        EXPECT_EQ(diseaseCodeNumber(notACode), 0) << notACode.toStdString();
}

// A slot is searched for a code by plain substring search, in memory and in
// GBK bytes alike, so no code may show up inside a pair of other codes.
TEST(SelectionCodes, NoCodeHidesInsideTwoOthers)
{
    // Tries 63 x 63 x 63 combinations, pairs of equal codes included. In bytes αβ is A6 C1 A6 C2;
    // the overlap C1 A6 matches nothing, because the two-byte codes start with A6 and the one-byte
    // codes lie below 80. A new code has to keep this property, or a search would report diseases
    // nobody ticked.
    for (int i = 1; i <= kDiseaseCodeCount; ++i) {
        for (int j = 1; j <= kDiseaseCodeCount; ++j) {
            const QString pair = diseaseCode(i) + diseaseCode(j);
            const QByteArray pairBytes = gbk::encode(pair);
            for (int k = 1; k <= kDiseaseCodeCount; ++k) {
                const bool member = k == i || k == j;
                // ASSERT ends the test at the first clash, as one bad code would otherwise fail
                // again in pair after pair.
                ASSERT_EQ(slotHasCode(pair, k), member) << i << ' ' << j << ' ' << k;
                ASSERT_EQ(pairBytes.contains(gbk::encode(diseaseCode(k))), member)
                    << i << ' ' << j << ' ' << k;
            }
        }
    }
    // Code 0 has an empty text, and a plain search finds an empty string in any string, so
    // slotHasCode has to refuse the number itself.
    EXPECT_FALSE(slotHasCode(u"abc"_s, 0));
    EXPECT_FALSE(slotHasCode(u""_s, 1));
}

TEST(SelectionLists, EveryOrganListHasItsLengthFirstAndLastItem)
{
    struct Case {
        int slot;
        int length;
        QString first;
        QString last;
    };
    // Slots 16, 33 and 34 have no list. Their length is 0, so the check of the last item then asks
    // for item 0 and expects an empty name.
    const Case cases[] = {
        {1, 25, u"肝增大"_s, u"壶腹部癌"_s},
        {2, 15, u"胆囊增大"_s, u"胆囊未探及"_s},
        {3, 10, u"水肿型胰腺炎"_s, u"胰腺未显示"_s},
        {4, 13, u"脾肿大"_s, u"脾未探及"_s},
        {5, 24, u"右输尿管结石"_s, u"右肾未探及"_s},
        {6, 24, u"左输尿管结石"_s, u"左肾未探及"_s},
        {7, 14, u"胃下垂"_s, u"胃底静脉曲张"_s},
        {8, 5, u"单纯性阑尾炎"_s, u"阑尾粪石"_s},
        {9, 10, u"膀胱高度充盈"_s, u"膀胱未显示"_s},
        {10, 9, u"急性前列腺炎"_s, u"前列腺未显示"_s},
        {11, 8, u"单纯性甲状腺肿"_s, u"甲状腺癌"_s},
        {12, 1, u"心脏疾病通用模板"_s, u"心脏疾病通用模板"_s},
        {13, 23, u"双子宫"_s, u"子宫附件显示不清"_s},
        {14, 15, u"卵泡囊肿"_s, u"已破裂宫外孕"_s},
        {15, 15, u"卵泡囊肿"_s, u"已破裂宫外孕"_s},
        {16, 0, u""_s, u""_s},
        {17, 12, u"右乳腺小叶增生"_s, u"右乳腺淋巴瘤"_s},
        {18, 12, u"左乳腺小叶增生"_s, u"左乳腺淋巴瘤"_s},
        {19, 11, u"双子宫"_s, u"子宫直肠窝积液"_s},
        {20, 16, u"双子宫"_s, u"过期流产"_s},
        {21, 11, u"脐带绕颈"_s, u"胎死宫内"_s},
        {22, 23, u"脐带绕颈"_s, u"胎死宫内"_s},
        {23, 6, u"空肠梗阻"_s, u"系膜淋巴结肿大"_s},
        {24, 14, u"急性右精囊炎"_s, u"左精囊未探及"_s},
        {25, 5, u"睾丸炎"_s, u"精索静脉曲张"_s},
        {26, 5, u"睾丸炎"_s, u"精索静脉曲张"_s},
        {27, 13, u"白内障"_s, u"脉络膜黑色素瘤"_s},
        {28, 13, u"白内障"_s, u"脉络膜黑色素瘤"_s},
        {29, 18, u"右颈动脉IMT增厚"_s, u"左锁骨下动脉盗血"_s},
        {30, 12, u"动脉硬化闭塞症"_s, u"血栓性静脉炎"_s},
        {31, 12, u"动脉硬化闭塞症"_s, u"血栓性静脉炎"_s},
        {32, 27, u"淋巴结反应性增生"_s, u"股疝"_s},
        {33, 0, u""_s, u""_s},
        {34, 0, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        const QStringList &items = diseaseItems(c.slot);
        EXPECT_EQ(items.size(), c.length) << c.slot;
        EXPECT_EQ(hasDiseaseList(c.slot), c.length > 0) << c.slot;
        EXPECT_EQ(diseaseName(c.slot, 1), c.first) << c.slot;
        EXPECT_EQ(diseaseName(c.slot, c.length), c.last) << c.slot;
        // The numbers on both sides of the valid range 1 to length must give an empty name rather
        // than a neighbouring item.
        EXPECT_TRUE(diseaseName(c.slot, c.length + 1).isEmpty()) << c.slot;
        EXPECT_TRUE(diseaseName(c.slot, 0).isEmpty()) << c.slot;
    }
    EXPECT_TRUE(diseaseItems(35).isEmpty());
}

// An item's position is its code number, so inserting or moving an item changes what the letters
// mean to the phrase builders. Liver item 20 is code t, for which the liver phrase says 肝硬化.
TEST(SelectionLists, ItemsInsideTheListsAsTheComposersNumberThem)
{
    struct Case {
        int slot;
        int k;
        QString name;
    };
    const Case cases[] = {
        {Liver, 20, u"肝硬化"_s},
        {Gallbladder, 6, u"胆囊结石"_s},
        {RightKidney, 22, u"急性肾衰竭"_s},
        {LeftKidney, 22, u"急性肾衰竭"_s},
        {Uterus, 4, u"宫内节育环"_s},
        {EarlyPregnancy, 10, u"双孕囊双胎"_s},
        {MidLatePregnancy, 14, u"Dandy\uFF0DWalker综合征"_s}, // full-width hyphen
        {NeckVessels, 2, u"右颈A内膜粗糙"_s},
        {BodySurface, 9, u"滑膜/腱鞘囊肿"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(diseaseName(c.slot, c.k), c.name) << c.slot << ' ' << c.k;
}

// The same code means a different disease in a different slot.
TEST(SelectionLists, CodeMeaningDependsOnTheSlot)
{
    EXPECT_EQ(diseaseName(Liver, diseaseCodeNumber(u"a"_s)), u"肝增大"_s);
    EXPECT_EQ(diseaseName(Gallbladder, diseaseCodeNumber(u"a"_s)), u"胆囊增大"_s);
    // Only "a".."z" and "0" are ever needed: the longest list has 27 items.
    EXPECT_EQ(diseaseName(BodySurface, diseaseCodeNumber(u"0"_s)), u"股疝"_s);
}

// Lists shared by two organs and the organ table's list numbers agree.
TEST(SelectionLists, ListOwnersMatchTheOrganTable)
{
    // Collects the slots that the lists name. insert reports false for a slot named twice, and the
    // filled set then serves the check in the other direction.
    std::set<int> listed;
    for (const DiseaseList &list : diseaseLists()) {
        for (int slot : list.organs) {
            const OrganEntry *organ = findOrgan(slot);
            // Must be an ASSERT, as organ is dereferenced on the next line.
            ASSERT_NE(organ, nullptr) << list.number;
            EXPECT_EQ(organ->diseaseList, list.number) << slot;
            EXPECT_TRUE(listed.insert(slot).second) << slot;
        }
    }
    // The reverse direction: a row with a list number must have been named by some list, and a row
    // with 0 by none.
    for (const OrganEntry &organ : organTable())
        EXPECT_EQ(listed.count(organ.slot) == 1, organ.diseaseList != 0) << organ.slot;

    // Each of these pairs shares one list. Kidneys and breasts are not among them, because their
    // item names carry the side, as in 右输尿管结石 and 左输尿管结石.
    for (auto [right, left] : {std::pair{RightAdnexa, LeftAdnexa}, {RightTestis, LeftTestis},
                               {RightEye, LeftEye}, {RightLowerLimb, LeftLowerLimb}})
        EXPECT_EQ(findOrgan(right)->diseaseList, findOrgan(left)->diseaseList) << right;
}

TEST(SelectionOrgans, RowsAreAddressedBySlot)
{
    // The row found must itself carry the slot asked for, so a row out of place in the table is
    // caught here. The numbers just outside the range, 0 and 35, give null, which callers have to
    // check before use.
    for (int slot = 1; slot <= kOrganCount; ++slot) {
        ASSERT_NE(findOrgan(slot), nullptr);
        EXPECT_EQ(findOrgan(slot)->slot, slot);
    }
    EXPECT_EQ(findOrgan(0), nullptr);
    EXPECT_EQ(findOrgan(35), nullptr);

    struct Case {
        int slot;
        QString box;
        QString label;
        int page, x, y, width;
    };
    // Samples from both pages. The same coordinates occur on each, as 150, 46 does for 胃 and
    // 右下肢血管, so a box is placed by its page and position together. The two lower limb boxes differ
    // in width, 64 and 57, so one cannot be derived from the other.
    const Case cases[] = {
        {Stomach, u"胃选择框"_s, u"胃"_s, 1, 150, 46, 48},
        {Prostate, u"前列腺选择框"_s, u"前列腺"_s, 1, 87, 46, 48},
        {Ovulation, u"排卵选择框"_s, u"测排卵"_s, 1, 213, 79, 48},
        {RightEye, u"右眼选择框"_s, u"右眼"_s, 2, 277, 12, 48},
        {NeckVessels, u"颈血管选择框"_s, u"颈部血管"_s, 2, 24, 46, 48},
        {RightLowerLimb, u"右下肢选择框"_s, u"右下肢血管"_s, 2, 150, 46, 64},
        {LeftLowerLimb, u"左下肢选择框"_s, u"左下肢血管"_s, 2, 276, 46, 57},
        {Ascites, u"腹水选择框"_s, u"腹腔积液"_s, 2, 276, 79, 48},
    };
    for (const Case &c : cases) {
        const OrganEntry &organ = *findOrgan(c.slot);
        EXPECT_EQ(QString::fromUtf8(organ.box), c.box) << c.slot;
        EXPECT_EQ(QString::fromUtf8(organ.label), c.label) << c.slot;
        EXPECT_EQ(organ.page, c.page) << c.slot;
        EXPECT_EQ(organ.x, c.x) << c.slot;
        EXPECT_EQ(organ.y, c.y) << c.slot;
        EXPECT_EQ(organ.width, c.width) << c.slot;
        EXPECT_EQ(organ.height, 24) << c.slot;
    }
}

TEST(SelectionOrgans, HintsByKindOfBox)
{
    const QString listHint =
        u"器官正常左击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。"_s;
    // Rows without a list are skipped; Ovulation and the two effusions have hints of their own,
    // checked below.
    for (const OrganEntry &organ : organTable()) {
        if (organ.diseaseList != 0) {
            EXPECT_EQ(QString::fromUtf8(organ.hint), listHint) << organ.slot;
        }
    }
    EXPECT_EQ(QString::fromUtf8(kOrganTabHint), listHint);
    EXPECT_EQ(QString::fromUtf8(findOrgan(Ovulation)->hint),
              u"勾选择测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。"_s);
    EXPECT_EQ(QString::fromUtf8(findOrgan(PleuralEffusion)->hint), u"有胸腔积液直接勾选。"_s);
    EXPECT_EQ(QString::fromUtf8(findOrgan(Ascites)->hint), u"有腹腔积液直接勾选。"_s);

    // The index is not the target page: button 0 leads to page 2 and button 1 back to page 1.
    EXPECT_EQ(pageButtons()[0].showsPage, 2);
    EXPECT_EQ(QString::fromUtf8(pageButtons()[0].hint), u"点击翻到下一页。"_s);
    EXPECT_EQ(pageButtons()[1].showsPage, 1);
    EXPECT_EQ(QString::fromUtf8(pageButtons()[1].hint), u"点击回到上一页。"_s);
}

// The popup opens above the organ's box: quick group left + organ tab left +
// box left - 10, and quick group top + box top - popup height + 5.
TEST(SelectionOrgans, PopupOpensAboveTheBox)
{
    struct Case {
        int slot;
        QPoint position;
    };
    // The fixed parts add up to 67 across and 282 down, and the box's own left and top are added
    // to them. The page plays no part in the sum.
    const Case cases[] = {
        {Liver, {91, 294}},             // 10 + 67 + 24 - 10, 517 + 12 - 240 + 5
        {MidLatePregnancy, {280, 394}}, // 213 + 67, 112 + 282
        {LeftEye, {407, 294}},          // page 2, same coordinates
        {RightLowerLimb, {217, 328}},   // 10 + 67 + 150 - 10, 517 + 46 - 240 + 5
    };
    for (const Case &c : cases)
        EXPECT_EQ(diseasePopupPosition(c.slot), c.position) << c.slot;
    // An unknown slot gives the default point 0, 0 instead of failing.
    EXPECT_EQ(diseasePopupPosition(35), QPoint());
}

// Codes decide first: with a code in the slot the label is blue, ticked or not. Without codes a
// tick turns it blue for the two effusions, where the tick itself reports a finding, and leaves it
// black for the others, including Ovulation, which has no list either.
TEST(SelectionOrgans, LabelColourRule)
{
    struct Case {
        int slot;
        bool ticked;
        QString codes;
        LabelColour colour;
    };
    const Case cases[] = {
        {Liver, false, u""_s, LabelColour::Black},
        {Liver, true, u""_s, LabelColour::Black}, // normal organ
        {Liver, true, u"a"_s, LabelColour::Blue},
        {Liver, false, u"a"_s, LabelColour::Blue}, // ticked in the popup, not yet confirmed
        {Heart, false, u"a"_s, LabelColour::Blue},
        {PleuralEffusion, true, u""_s, LabelColour::Blue},
        {PleuralEffusion, false, u""_s, LabelColour::Black},
        {Ascites, true, u""_s, LabelColour::Blue},
        {Ascites, false, u""_s, LabelColour::Black},
        {Ovulation, true, u""_s, LabelColour::Black},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labelColourFor(c.slot, c.ticked, c.codes), c.colour) << c.slot << c.ticked;
    // Blue lies in the high byte here. Read as 0xRRGGBB the same number would be red, so it must
    // not be passed on as such without swapping the bytes.
    EXPECT_EQ(static_cast<unsigned>(LabelColour::Blue), 0xFF0000u);
    EXPECT_EQ(static_cast<unsigned>(LabelColour::Black), 0u);
}

} // namespace
} // namespace report
