// The uterus and adnexa describers, rule by rule: every case gives the slot
// text (the codes in tick order), the report type and the whole expected
// text, so a wrong segment, a wrong override order or a missing flow ending
// all show.
#include "DescriberCases.h"
#include "Describers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace report;

namespace {

using namespace report::describercases;

// One adnexa row: slot and report type go in, the text and two flags must come back. Rows are
// filled by position, so the field order must match the tables; the last two fields are both bool,
// and swapping them would still compile while exchanging the two expectations.
struct AdnexaCase {
    const char *name;
    const char *slot;
    ReportType type;
    const char *text;
    // Not a sign of Doppler wording in the text: the B-mode row for a expects true without any
    // CDFI clause, while m alone expects false in both report types.
    bool flow;
    bool bothOvaries;
};

// The expected texts join segments in a fixed order: position and size, shape, myometrium, cavity,
// devices, pouch fluid. A segment that no code has filled gets its default wording, so v alone
// still reports a regular outline, even myometrium and a central cavity line before the fluid.
// With t or u ticked these defaults stay away, because the stump or the absent uterus stands in
// for them.
TEST(GynaecologyDescribers, Uterus)
{
    // Codes apply in a set order, not in tick order: ik gives the cavity clause of k and then that
    // of i, so two appear. m writes only into an empty cavity, so in mi the clause from i stays
    // and the wording of m is dropped. The flag outlives cleared text: iu expects true from i
    // although u removed its wording, whereas mt expects false because m gave way.
    const std::vector<Case> cases = {
        {"w wins over every finding, flag 0", "hwk", C, "膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。", false},
        {"w alone, B-mode", "w", B, "膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。", false},
        {"h alone, B-mode", "h", B, "子宫前位，大小mmXmmXmm，子宫表面局部隆起，子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线居中，内膜厚mm。", true},
        {"h alone, colour", "h", C, "子宫前位，大小mmXmmXmm，子宫表面局部隆起，子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，CDFI低回声区内部及边缘未见血流信号/低回声区边缘可见血流信号，宫腔线居中，内膜厚mm。", true},
        {"a shape", "a", C, "子宫前位，大小mmXmmXmm，子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。", false},
        {"b overrides a whatever the tick order", "ba", B, "子宫前位，大小mmXmmXmm，子宫横面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。", false},
        {"c overrides a", "ac", C, "子宫前位，大小mmXmmXmm，子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。", false},
        {"h appends to the c shape", "hc", B, "子宫前位，大小mmXmmXmm，子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，子宫表面局部隆起，子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线居中，内膜厚mm。", true},
        {"k after h: both shapes, both findings, its cavity", "kh", C, "子宫前位，大小mmXmmXmm，子宫表面局部隆起，形态失常，表面凹凸不平，子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，CDFI低回声区内部及边缘未见血流信号/低回声区边缘可见血流信号，子宫肌层内见多个大小不等的类圆形不均质低回声区，边缘欠清晰，内呈旋涡样，最大的大小mmXmmXmm，CDFI低回声区内部及边缘未见血流信号/低回声区边缘可见血流信号，宫腔线偏离中心/居中，内膜厚mm。", true},
        {"l with a", "la", B, "子宫前位，大小mmXmmXmm，子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，形态饱满，表面光滑，子宫壁肌层增厚，回声粗糙，内见多个小无回声区，宫腔线居中，内膜厚mm。", true},
        {"l colour", "l", C, "子宫前位，大小mmXmmXmm，形态饱满，表面光滑，子宫壁肌层增厚，回声粗糙，内见多个小无回声区，CDFI血流分布杂乱，无明显边界，无血流环绕分布现象，宫腔线居中，内膜厚mm。", true},
        {"i fills myometrium and cavity", "i", C, "子宫前位，大小mmXmmXmm，轮廓规整，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，宫腔线居中/偏离中心，内膜厚mm。", true},
        {"i B-mode", "i", B, "子宫前位，大小mmXmmXmm，轮廓规整，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线居中/偏离中心，内膜厚mm。", true},
        {"k then i append to the cavity", "ik", B, "子宫前位，大小mmXmmXmm，形态失常，表面凹凸不平，子宫肌层内见多个大小不等的类圆形不均质低回声区，边缘欠清晰，内呈旋涡样，最大的大小mmXmmXmm，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，宫腔线偏离中心/居中，内膜厚mm，宫腔线居中/偏离中心，内膜厚mm。", true},
        {"cavity findings j n o p in order, j's leading comma stays", "pojn", C, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，，宫腔区域间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，子宫内膜厚mm，子宫内膜局部回声增强不均匀，内见一椭圆形/舌状/乳头状高回声团，大小mmXmmXmm，边界清无包膜，CDFI高回声团内未见血流信号，内膜不规则增厚，最厚处约mm，CDFI示可见少量血流信号，宫腔内呈蜂窝状充满大小不等的无回声区，CDFI蜂窝状回声区可见稀疏星点状血流信号，PI>1，RI0.78±0.07。", true},
        {"n B-mode", "n", B, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，子宫内膜厚mm，子宫内膜局部回声增强不均匀，内见一椭圆形/舌状/乳头状高回声团，大小mmXmmXmm，边界清无包膜。", true},
        {"p colour", "p", C, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔内呈蜂窝状充满大小不等的无回声区，CDFI蜂窝状回声区可见稀疏星点状血流信号，PI>1，RI0.78±0.07。", true},
        {"myometrium findings q then r", "rq", C, "子宫前位，大小mmXmmXmm，轮廓规整，子宫肌层内见一蜂窝状回声不均区，大小mmXmmXmm，内充满大小不等的无回声区，CDFI蜂窝状回声区可见五彩血流信号，RI<0.4，子宫肌层见一回声极度不均区，大小mmXmmXmm，内可见不规则强回声、弱回声、无回声，CDFI病灶可见五彩血流信号，RI<0.4，宫腔线居中，内膜厚mm。", true},
        {"r B-mode", "r", B, "子宫前位，大小mmXmmXmm，轮廓规整，子宫肌层见一回声极度不均区，大小mmXmmXmm，内可见不规则强回声、弱回声、无回声，宫腔线居中，内膜厚mm。", true},
        {"g alone replaces the default myometrium", "g", C, "子宫前位，大小mmXmmXmm，轮廓规整，子宫颈部探及一小囊样无回声区，大小mmXmm，宫腔线居中，内膜厚mm。", false},
        {"s colour", "s", C, "子宫前位，大小mmXmmXmm，轮廓规整，宫颈外口处见一欠规则低回声区，大小mmXmmXmm，边界尚清，内部回声尚均匀，CDFI病灶可见丰富血流信号，频谱为呈高速低阻型动脉血流，宫腔线居中，内膜厚mm。", true},
        {"s B-mode after g", "sg", B, "子宫前位，大小mmXmmXmm，轮廓规整，子宫颈部探及一小囊样无回声区，大小mmXmm，宫颈外口处见一欠规则低回声区，大小mmXmmXmm，边界尚清，内部回声尚均匀，宫腔线居中，内膜厚mm。", true},
        {"t keeps g and s and a device after the stump", "dsgt", C, "子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀，子宫颈部探及一小囊样无回声区，大小mmXmm，宫颈外口处见一欠规则低回声区，大小mmXmmXmm，边界尚清，内部回声尚均匀，CDFI病灶可见丰富血流信号，频谱为呈高速低阻型动脉血流，宫腔正中探及节育环强回声。", true},
        {"t empties the cavity of k and the shape of a", "akt", B, "子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀。", true},
        {"t alone: no default cavity", "t", C, "子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀。", false},
        {"m colour", "m", C, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声，宫腔线居中，CDFI子宫内膜未探及血流信号。", true},
        {"m B-mode", "m", B, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声，宫腔线居中。", true},
        {"m gives way to a cavity already written", "mi", C, "子宫前位，大小mmXmmXmm，轮廓规整，子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，宫腔线居中/偏离中心，内膜厚mm。", true},
        {"m gives way to t", "mt", C, "子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀。", false},
        {"devices d e f in order after the default cavity", "fed", B, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm，宫腔正中探及节育环强回声，宫内探及节育环强回声，下缘位于宫颈内口，上缘距宫腔底>20mm，宫内探及节育环强回声，节育环偏离子宫内膜，位于子宫肌壁低回声内。", false},
        {"e after the m finding", "em", C, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声，宫腔线居中，CDFI子宫内膜未探及血流信号，宫内探及节育环强回声，下缘位于宫颈内口，上缘距宫腔底>20mm。", true},
        {"u empties the cavity of d", "du", C, "盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声。", false},
        {"u with v", "vud", B, "盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声，子宫直肠窝可见片状无回声区，范围mmXmm。", false},
        {"u keeps the flag of an earlier finding", "iu", C, "盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声。", true},
        {"v pouch", "v", C, "子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm，子宫直肠窝可见片状无回声区，范围mmXmm。", false},
    };
    check(&describeUterus, cases);
}

// Here a code adds a whole sentence with its own full stop instead of filling a shared segment,
// and no code in these rows overrides another. Ticking ki therefore gives the sentence of i and
// then that of k, although both open with the same words.
TEST(GynaecologyDescribers, Adnexa)
{
    // For a, colour runs on after 后方回声增强 with a comma and the CDFI clause, while B-mode puts the
    // full stop there. m has no such clause, so its two texts are identical. In om the flag is
    // true because of o.
    const std::vector<AdnexaCase> cases = {
        {"a colour", "a", C, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内部透声好，后方回声增强，CDFI其内部及边缘未见血流信号。", true, false},
        {"b colour", "b", C, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄尚光滑，内部透声好/内见絮状高回声，后方回声增强，CDFI其内部及边缘未见血流信号。//周边见血流信号环绕，其内未见血流信号。", true, false},
        {"c colour", "c", C, "双侧卵巢增大，包膜增厚回声增强，双侧卵巢均可见12个以上卵泡，直径在2—9mm左右，分布于卵巢周边呈蜂窝状或项链状，卵巢髓质面积增大回声增强，CDFI卵巢间质血流信号丰富。", true, true},
        {"d colour", "d", C, "双侧卵巢增大，大小mmXmmXmm，双侧卵巢内探及类圆形多房无回声区，壁薄光滑，分隔纤细，透声好，后方回声增强，CDFI边缘可见血流信号。", true, true},
        {"e colour", "e", C, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁厚，内充满均匀点状低回声，CDFI周边及内部未探及血流信号。", true, false},
        {"f colour", "f", C, "卵巢大小mmXmmXmm，回声正常，其旁见一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内容物透声好或见散在的点状回声，CDFI其内部及边缘未见明显血流信号。", true, false},
        {"g colour", "g", C, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内见纤细分隔，透声好，后方回声增强，CDFI边缘可见血流信号。", true, false},
        {"h colour", "h", C, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄，内见纤细分隔，囊壁及分隔上可见大小不等乳头样强回声突向囊腔，囊腔透声好，后方回声增强，CDFI边缘可见血流信号。", true, false},
        {"i colour", "i", C, "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔透声好，CDFI增厚囊壁及分隔内见丰富血流信号。", true, false},
        {"j colour", "j", C, "附件区探及一类圆形囊性占位，大小mmXmmXmm，内壁光滑较厚，分隔薄而均匀，囊腔无回声区有胶冻样点状回声，后方回声增强，CDFI边缘可见血流信号。", true, false},
        {"k colour", "k", C, "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔无回声区有胶冻样点状回声，CDFI增厚囊壁及分隔内见丰富血流信号。", true, false},
        {"l colour", "l", C, "附件区探及一囊性包块，大小mmXmmXmm，边界清楚，包膜完整，内见一mmXmmXmm强回声团，边界较清楚，附着于侧壁，呈面团征。内见一强回声水平分界线，线上为细密均匀的强回声，水平线下为无回声区，呈脂液分层征。内部回声细密，伴有点状强回声，呈星花征。囊壁可见隆起的强回声结节，类乳头状，后方伴有声影，呈壁立结节征。囊内见点状、斑片状、团状强回声，后方声衰减明显，呈杂乱结构征。内见多个小囊，呈多囊征，CDFI囊内及周边未探及血流信号。", true, false},
        {"m colour", "m", C, "附件区探及一类圆形低回声实质性占位，大小mmXmmXmm，边界清晰。", false, false},
        {"n colour", "n", C, "附件区见一类圆形厚壁嚢状暗区，大小mmXmmXmm，边界清楚，内未见明显卵黄嚢及胎芽声像，CDFI病灶周边可见半环形低阻动脉血流。", true, false},
        {"o colour", "o", C, "附件区见一形态欠规则的杂乱回声团，大小mmXmmXmm，边界欠清，CDFI病灶周边可见点条状血流信号。", true, false},
        {"a B-mode", "a", B, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内部透声好，后方回声增强。", true, false},
        {"b B-mode", "b", B, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄尚光滑，内部透声好/内见絮状高回声，后方回声增强。", true, false},
        {"c B-mode", "c", B, "双侧卵巢增大，包膜增厚回声增强，双侧卵巢均可见12个以上卵泡，直径在2—9mm左右，分布于卵巢周边呈蜂窝状或项链状，卵巢髓质面积增大回声增强。", true, true},
        {"l B-mode", "l", B, "附件区探及一囊性包块，大小mmXmmXmm，边界清楚，包膜完整，内见一mmXmmXmm强回声团，边界较清楚，附着于侧壁，呈面团征。内见一强回声水平分界线，线上为细密均匀的强回声，水平线下为无回声区，呈脂液分层征。内部回声细密，伴有点状强回声，呈星花征。囊壁可见隆起的强回声结节，类乳头状，后方伴有声影，呈壁立结节征。囊内见点状、斑片状、团状强回声，后方声衰减明显，呈杂乱结构征。内见多个小囊，呈多囊征。", true, false},
        {"n B-mode", "n", B, "附件区见一类圆形厚壁嚢状暗区，大小mmXmmXmm，边界清楚，内未见明显卵黄嚢及胎芽声像。", true, false},
        {"a then c whatever the tick order: both ovaries", "ca", C, "附件区探及一类圆形无回声区，大小mmXmmXmm，壁薄光滑，内部透声好，后方回声增强，CDFI其内部及边缘未见血流信号。双侧卵巢增大，包膜增厚回声增强，双侧卵巢均可见12个以上卵泡，直径在2—9mm左右，分布于卵巢周边呈蜂窝状或项链状，卵巢髓质面积增大回声增强，CDFI卵巢间质血流信号丰富。", true, true},
        {"i then k: two sentences", "ki", C, "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔透声好，CDFI增厚囊壁及分隔内见丰富血流信号。附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔无回声区有胶冻样点状回声，CDFI增厚囊壁及分隔内见丰富血流信号。", true, false},
        {"m alone carries no flow statement", "m", B, "附件区探及一类圆形低回声实质性占位，大小mmXmmXmm，边界清晰。", false, false},
        {"m with o carries one", "om", B, "附件区探及一类圆形低回声实质性占位，大小mmXmmXmm，边界清晰。附件区见一形态欠规则的杂乱回声团，大小mmXmmXmm，边界欠清。", true, false},
        {"d with e", "ed", B, "双侧卵巢增大，大小mmXmmXmm，双侧卵巢内探及类圆形多房无回声区，壁薄光滑，分隔纤细，透声好，后方回声增强。附件区探及一类圆形无回声区，大小mmXmmXmm，壁厚，内充满均匀点状低回声。", true, true},
    };
    for (const AdnexaCase &c : cases) {
        // A failed expectation does not stop the loop, so the remaining rows still run; the trace
        // names the row, without which failures from different rows would look alike.
        SCOPED_TRACE(c.name);
        const Described d = describeAdnexa(q(c.slot), c.type);
        EXPECT_EQ(d.text.toStdString(), std::string(c.text));
        EXPECT_EQ(d.flow, c.flow);
        EXPECT_EQ(d.bothOvaries, c.bothOvaries);
    }
}

// The sentences read as mended wherever the misspelt wording would appear.
TEST(GynaecologyDescribers, SentencesReadMended)
{
    // The misspelt phrase must not be part of the mended one, or the two expectations could not
    // both hold: 未探及流信号 lacks 血 and so does not occur within 未探及血流信号.
    struct Mend {
        const char *organ;
        const char *slot;
        const char *mended;
        const char *misspelt;
    };
    // Each code is one whose finding holds the phrase. Row m also depends on the report type: its
    // phrase sits in the CDFI clause that B-mode leaves out, so the loop has to ask for colour.
    const Mend mends[] = {
        {"子宫", "n", "大小mmXmmXmm，边界清无包膜", "mmXmmXmmm"},
        {"子宫", "m", "CDFI子宫内膜未探及血流信号", "未探及流信号"},
        {"附件", "k", "囊腔无回声区有胶冻样点状回声", "囊腔无回区"},
    };
    for (const Mend &m : mends) {
        SCOPED_TRACE(std::string(m.organ) + " " + m.slot);
        // The organ is wrapped in std::string because == on two char pointers would compare
        // addresses, not characters. Any value other than 子宫 goes to the adnexa describer.
        const QString text = std::string(m.organ) == "子宫" ? describeUterus(q(m.slot), C).text
                                                             : describeAdnexa(q(m.slot), C).text;
        // This keeps the next check from passing for nothing: if the finding were not written at
        // all, the misspelt phrase would be absent too.
        EXPECT_TRUE(text.contains(q(m.mended))) << text.toStdString();
        EXPECT_FALSE(text.contains(q(m.misspelt))) << text.toStdString();
    }
}

// Whatever is ticked, a normalised uterus text has its only full stop at the
// end (w, whose sentence stands as it is, is left out).
TEST(GynaecologyDescribers, UterusTextEndsInItsOnlyFullStop)
{
    const QString fullStop = q("。");
    QString all;
    // From a to v there are 22 codes; with two slots and two report types for each, 88 texts are
    // tested. In the first round both slots are just a.
    for (char code = 'a'; code <= 'v'; ++code) {
        all += QLatin1Char(code);
        // The single code shows its own ending; the running slot (abc after c) makes findings
        // meet, where a leftover stop would land in mid-text. From t on, the stump and then the
        // absent uterus displace earlier segments, so the longest joins come before that.
        for (const QString &slot : {QString(QLatin1Char(code)), all}) {
            for (ReportType type : {C, B}) {
                SCOPED_TRACE(slot.toStdString() + (type == C ? " colour" : " B-mode"));
                const QString text = describeUterus(slot, type).text;
                // indexOf finds the first stop, so one comparison proves two things: a stop in the
                // middle gives an index below size() - 1, and a non-empty text without any gives
                // -1. Both fail.
                EXPECT_EQ(text.indexOf(fullStop), text.size() - 1) << text.toStdString();
            }
        }
    }
}

} // namespace
