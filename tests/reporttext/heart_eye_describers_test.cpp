// The heart and eye describers: the heart's template item in both report
// types, and the eye rule by rule with its side word.
#include "Describers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace report;

namespace {

// Colour rows carry the flow wording: Doppler paragraphs for the heart, CDFI clauses for the eye.
constexpr ReportType C = ReportType::Colour;
// B-mode rows leave that wording out, yet their flow flag is the same as in colour.
constexpr ReportType B = ReportType::BMode;

struct Case {
    const char *name;
    const char *slot;
    ReportType type;
    const char *text;
    bool flow;
};

// The side reaches the describer as a word and opens the text: 右 becomes 右眼. Slot, side and text
// are all char pointers filled by position, so swapped columns would compile and show up only as
// failing rows.
struct SidedCase {
    const char *name;
    const char *slot;
    const char *side;
    ReportType type;
    const char *text;
    bool flow;
};

// The literals hold UTF-8 bytes, which this decodes into UTF-16 units. The position checks further
// down rely on that: 。 takes three bytes in UTF-8 but one unit in a QString, so a text ending in
// it has it at size() - 1.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The single item a brings in a whole template: a heading, then paragraphs set apart by a line
// break and four spaces, all compared exactly. Colour has four paragraphs after the heading;
// B-mode drops the second and third, so the two-dimensional one must follow the M-mode one with a
// single break between them.
TEST(HeartEyeDescribers, Heart)
{
    // The last row asks for colour with nothing ticked. The heart has no default wording to fall
    // back on, unlike the eye, where an empty slot still gives a full normal text and a true flag.
    const std::vector<Case> cases = {
        {"colour: M-mode, Doppler and two-dimensional paragraphs", "a", C, "心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。\r\n    频谱多谱勒：主动脉根部m/s，降主动脉m/s，主肺动脉m/s，二尖瓣m/s，三尖瓣m/s。\r\n    彩色多谱勒：二尖瓣返流，三尖瓣返流，主动脉瓣返流，肺动脉瓣返流，心房水平分流，心室水平分流，大动脉水平分流。\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。", true},
        {"B-mode: no Doppler paragraphs", "a", B, "心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。", true},
        {"without its item: empty, no flow", "", C, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Described d = describeHeart(q(c.slot), c.type);
        EXPECT_EQ(d.text.toStdString(), std::string(c.text));
        EXPECT_EQ(d.flow, c.flow);
    }
}

// The text keeps one order: measurements and iris, lens, vitreous, fundus, tumour, optic nerve,
// and in colour a closing flow clause for the eyeball wall.
TEST(HeartEyeDescribers, Eye)
{
    // A code from d to m displaces both the clear vitreous and the smooth fundus clause, while a,
    // b and c change just the lens. Three codes win over a neighbour: c over b, g over f, m over
    // l. Others add up in a set order, so lh puts the vitreous finding of h before the tumour of l
    // although l was ticked first.
    const std::vector<SidedCase> cases = {
        {"a 白内障", "a", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体囊透明膜回声增强，晶状体内可见斑片状强回声，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"b 晶状体半脱位", "b", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体位置的异常，一侧悬空位于玻璃体内，一侧相连悬挂于睫状突上，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"c 晶状体完全脱位", "c", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，玻璃体前方未见晶状体回声，玻璃体后壁见椭圆形晶状体回声，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"d 玻璃体出血", "d", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内可见点片状、絮状弱回声，与眼底带状回声不相连，有后运动，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"e 玻璃体机化膜", "e", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内可见形态不规则中高回声带，运动度及后运动明显，CDFI中高回声带内未见血流信号，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"f 玻璃体部分后脱离", "f", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体区域内见与眼球壁相连的连续光滑的中高回声带，不与视盘相连，运动度大，后运动明显，CDFI中高回声带内未见血流信号，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"g 玻璃体完全后脱离", "g", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体区域内见长弧形连续光滑的中高回声带，不与眼底相连，运动度大，后运动明显，CDFI中高回声带内未见血流信号，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"h 玻璃体脓肿", "h", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见不规则不均质中高回声，无明确边界，(一般)不与眼底光带相连，CDFI中高回声区内未见血流信号，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"i 部分性视网膜脱离", "i", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体无回声区内见一强回声带，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动，CDFI强回声带可见血流信号，并见两条伴行的动静脉与视网膜中央动静脉相连续，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"j 完全性视网膜脱离", "j", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体无回声区内见强回声带呈V字，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动，CDFI强回声带可见血流信号，并见两条伴行的动静脉与视网膜中央动静脉相连续，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"k 脉络膜脱离", "k", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见多个弧形高回声带，与球壁相连，不与视盘相连，其凸面均指向玻璃体中轴，呈玫瑰花征，有轻度运动，无后运动，CDFI高回声带可见血流信号，为动脉频谱，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"l 视网膜母细胞瘤", "l", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见一mmXmmXmm与眼底相连的不规则高回声团块，回声不均，CDFI其内可见红蓝伴行的血流信号，与视网膜中央动静脉相连续，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"m 脉络膜黑色素瘤", "m", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见一mmXmmXmm与眼球后壁相连的蘑菇样实性团块，表面光滑，前方回声高，后方逐渐衰减，CDFI其内血流信号丰富，呈动脉频谱，与睫后短动脉相延续，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"nothing known: clear vitreous and fundus", "", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"right eye, a, B-mode: the optic nerve closes the text", "a", "右", B, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体囊透明膜回声增强，晶状体内可见斑片状强回声，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声。", true},
        {"b and c: only the complete dislocation", "bc", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，玻璃体前方未见晶状体回声，玻璃体后壁见椭圆形晶状体回声，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"a appends to the dislocated lens", "ac", "右", B, "右眼轴长mm，晶状体厚mm，虹膜对称，玻璃体前方未见晶状体回声，玻璃体后壁见椭圆形晶状体回声，晶状体囊透明膜回声增强，晶状体内可见斑片状强回声，玻璃体呈无回声，眼底呈光滑带状回声，视神经位于眼底中央后方，呈带状低回声。", true},
        {"d alone B-mode: no fundus segment", "d", "左", B, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内可见点片状、絮状弱回声，与眼底带状回声不相连，有后运动，视神经位于眼底中央后方，呈带状低回声。", true},
        {"g overrides f, then d, e, h, i, j, k appended", "kjihedgf", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体区域内见长弧形连续光滑的中高回声带，不与眼底相连，运动度大，后运动明显，CDFI中高回声带内未见血流信号，玻璃体内可见点片状、絮状弱回声，与眼底带状回声不相连，有后运动，玻璃体内可见形态不规则中高回声带，运动度及后运动明显，CDFI中高回声带内未见血流信号，玻璃体内见不规则不均质中高回声，无明确边界，(一般)不与眼底光带相连，CDFI中高回声区内未见血流信号，玻璃体无回声区内见一强回声带，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动，CDFI强回声带可见血流信号，并见两条伴行的动静脉与视网膜中央动静脉相连续，玻璃体无回声区内见强回声带呈V字，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动，CDFI强回声带可见血流信号，并见两条伴行的动静脉与视网膜中央动静脉相连续，玻璃体内见多个弧形高回声带，与球壁相连，不与视盘相连，其凸面均指向玻璃体中轴，呈玫瑰花征，有轻度运动，无后运动，CDFI高回声带可见血流信号，为动脉频谱，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"f B-mode", "f", "左", B, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体区域内见与眼球壁相连的连续光滑的中高回声带，不与视盘相连，运动度大，后运动明显，视神经位于眼底中央后方，呈带状低回声。", true},
        {"l B-mode", "l", "右", B, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见一mmXmmXmm与眼底相连的不规则高回声团块，回声不均，视神经位于眼底中央后方，呈带状低回声。", true},
        {"m replaces l; its full stop becomes a comma", "lm", "左", C, "左眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见一mmXmmXmm与眼球后壁相连的蘑菇样实性团块，表面光滑，前方回声高，后方逐渐衰减，CDFI其内血流信号丰富，呈动脉频谱，与睫后短动脉相延续，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
        {"m B-mode", "m", "右", B, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见一mmXmmXmm与眼球后壁相连的蘑菇样实性团块，表面光滑，前方回声高，后方逐渐衰减，视神经位于眼底中央后方，呈带状低回声。", true},
        {"vitreous and tumour together", "lh", "右", C, "右眼轴长mm，晶状体厚mm，虹膜对称，晶状体呈凸透镜样无回声，玻璃体内见不规则不均质中高回声，无明确边界，(一般)不与眼底光带相连，CDFI中高回声区内未见血流信号，玻璃体内见一mmXmmXmm与眼底相连的不规则高回声团块，回声不均，CDFI其内可见红蓝伴行的血流信号，与视网膜中央动静脉相连续，视神经位于眼底中央后方，呈带状低回声，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", true},
    };
    for (const SidedCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Described d = describeEye(q(c.slot), q(c.side), c.type);
        EXPECT_EQ(d.text.toStdString(), std::string(c.text));
        EXPECT_EQ(d.flow, c.flow);
    }
}

// Normalising leaves one full stop, at the very end, whatever is ticked.
TEST(HeartEyeDescribers, EyeTextEndsInItsOnlyFullStop)
{
    const QString fullStop = q("。");
    // The full slot tests the joins, but overrides hide b, f and l in it, so the thirteen single
    // codes follow. That makes 14 slots and, with two report types, 28 texts.
    std::vector<QString> slots{q("abcdefghijklm")};
    for (char code = 'a'; code <= 'm'; ++code)
        slots.push_back(QString(QLatin1Char(code)));
    for (const QString &slot : slots) {
        for (ReportType type : {C, B}) {
            const QString text = describeEye(slot, q("左"), type).text;
            SCOPED_TRACE(slot.toStdString() + " " + text.toStdString());
            // First stop and last position must coincide: an earlier stop left behind by a joined
            // finding gives a smaller index.
            EXPECT_EQ(text.indexOf(fullStop), text.size() - 1);
        }
    }
}

// Wordings that once were misspelt never come back, whatever is ticked.
TEST(HeartEyeDescribers, MendedWordingsOnly)
{
    // The first phrase concerns the lens wording of b, the second the flow clause of m, which
    // appears in colour only.
    const char *const misspelt[] = {"悬挂职于", "呈动脉动频谱"};
    // b needs a slot of its own because c suppresses it in the full one; m prevails over l there
    // and so is present in both other slots.
    for (const char *slot : {"b", "m", "abcdefghijklm"}) {
        for (ReportType type : {C, B}) {
            const QString text = describeEye(q(slot), q("右"), type).text;
            for (const char *wrong : misspelt)
                EXPECT_FALSE(text.contains(q(wrong))) << text.toStdString();
        }
    }
}

} // namespace
