/*
 * Checks which standing remark goes with a selection: the obstetric one for the two later
 * pregnancy stages, otherwise the general one, also when nothing is selected.
 */
#include "QuickRemark.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace report;

TEST(QuickRemark, ObstetricOnlyForTheFetalStages)
{
    const struct {
        int organ;
        bool obstetric;
    } cases[] = {{EarlyMidPregnancy, true}, {MidLatePregnancy, true}, {EarlyPregnancy, false},
                 {VeryEarlyPregnancy, false}, {Liver, false}, {0, false}};
    for (const auto &c : cases) {
        Selection s;
        // Organ 0 stands for nothing ticked, so the selection keeps its defaults.
        if (c.organ)
            s.checkState[c.organ] = 1;
        const QString remark = quickRemark(s);
        EXPECT_EQ(remark.startsWith(u"胎方位、胎心、脐带绕颈"_s), c.obstetric) << c.organ;
        EXPECT_EQ(remark.startsWith(u"肥胖者及部分老年人"_s), !c.obstetric) << c.organ;
    }
}

TEST(QuickRemark, ObstetricRemarkEndsMended)
{
    Selection s;
    s.checkState[MidLatePregnancy] = 1;
    EXPECT_TRUE(quickRemark(s).endsWith(u"孕30周后因宫内拥挤等因素，未能保证完整探查到四肢情况。心脏畸形不能完全排除。"_s));
    // The remark says 排除; the similar 排出 must not occur anywhere in it.
    EXPECT_FALSE(quickRemark(s).contains(u"排出"_s));
}

} // namespace
