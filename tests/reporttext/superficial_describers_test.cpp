// The thyroid, breast and body-surface describers, rule by rule: every case
// gives the slot text (the codes in tick order), the report type and the
// whole expected text, so a wrong segment, a wrong override order or a
// missing flow ending all show.
#include "DescriberCases.h"
#include "Describers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace report;

namespace {

using namespace report::describercases;

// The text opens with the lobe measurements, takes at most one shape clause, then the findings,
// and ends in one full stop. With no code the measurements stand alone.
TEST(SuperficialDescribers, Thyroid)
{
    // The codes a, c and e bring the diffuse shape. The nodular shape belongs to b, but gives way
    // when a is ticked too, so "ba" reads as diffuse. The codes d, f, g and h add no shape, and
    // their finding follows the measurements directly. Findings have a fixed order that is not
    // alphabetical: "hfgec" comes out as c, e, g, f, h. Rows with C carry the CDFI clauses and
    // rows with B drop them, yet the last flag is true in both, so it follows the codes and not
    // the report type.
    check(describeThyroid, {
        {"a alone: diffuse shape", "a", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体内回声增粗/散在边界模糊的小结节/可见多个形态不一的薄壁无回声区，CDFI腺体内血流条状均匀分布。", true},
        {"a B-mode", "a", B, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体内回声增粗/散在边界模糊的小结节/可见多个形态不一的薄壁无回声区。", true},
        {"b alone: nodular shape", "b", B, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，两侧叶呈非对称性增大，表面不平，侧甲状腺回声不均匀，内见多个形态不规则大小不等不均质低/中高回声结节，边界模糊，无包膜，一些结节内见薄壁无回声区，最大结节大小mmXmm。", true},
        {"a and b: diffuse shape, a written before b", "ba", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体内回声增粗/散在边界模糊的小结节/可见多个形态不一的薄壁无回声区，CDFI腺体内血流条状均匀分布，侧甲状腺回声不均匀，内见多个形态不规则大小不等不均质低/中高回声结节，边界模糊，无包膜，一些结节内见薄壁无回声区，最大结节大小mmXmm，CDFI结节内血流信号明显少于其周边。", true},
        {"c diffuse", "c", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体回声尚均匀，CDFI腺体内血流丰富呈火海征，Vmax>70cm/s。", true},
        {"d: no shape", "d", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，侧甲状腺不均匀，见数个形态不规则低回声区，边界不清，无包膜，CDFI低回声区血流信号稀疏，周边血流信号略增多。", true},
        {"e diffuse", "e", B, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，实质内条状高回声与小的低回声区相间呈网格状改变。", true},
        {"f alone colour: one full stop at the end", "f", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，侧叶内探及一类圆形无回声区，大小mmXmmXmm，边界清晰，内见数个条状分隔，CDFI无回声区内部及周边未见明显血流信号。", true},
        {"f alone B-mode", "f", B, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，侧叶内探及一类圆形无回声区，大小mmXmmXmm，边界清晰，内见数个条状分隔。", true},
        {"g", "g", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，侧叶内探及一类圆形低回声团块，大小mmXmmXmm，边界清晰，周围有光滑低回声晕圈，团块内见少量不规则无回声区，CDFI见团块周围血管环绕，并从周边进入团块内部。", true},
        {"h", "h", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，侧叶内探及一实质性低回声区，大小mmXmmXmm，形态不规则，边缘模糊，内见多粒点状强回声，CDFI见病灶内有多而弯曲、混乱的彩色血流。", true},
        {"findings in their own order: c, e, g, f, h", "hfgec", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，呈弥漫对称增大，包膜规整，腺体回声尚均匀，CDFI腺体内血流丰富呈火海征，Vmax>70cm/s，实质内条状高回声与小的低回声区相间呈网格状改变，CDFI腺体内血流信号略增多，侧叶内探及一类圆形低回声团块，大小mmXmmXmm，边界清晰，周围有光滑低回声晕圈，团块内见少量不规则无回声区，CDFI见团块周围血管环绕，并从周边进入团块内部，侧叶内探及一类圆形无回声区，大小mmXmmXmm，边界清晰，内见数个条状分隔，CDFI无回声区内部及周边未见明显血流信号，侧叶内探及一实质性低回声区，大小mmXmmXmm，形态不规则，边缘模糊，内见多粒点状强回声，CDFI见病灶内有多而弯曲、混乱的彩色血流。", true},
        {"no known code: the lobes alone", "", C, "甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm。", false},
    });
}

// The breast describer writes no side; the composer puts it in front.
TEST(SuperficialDescribers, Breast)
{
    // Three parts make up the text: a gland opening, the lesions, and a closing clause on the
    // duct. The opening is chosen by precedence: e, f or g give the swollen gland, otherwise b,
    // otherwise a, otherwise the default that c, d and h to l also keep. So "ab" opens as b and
    // "bg" as swollen. The normal duct clause is left out for f, whose own finding describes
    // widened ducts and would contradict it. Lesions keep a fixed order with i before h, so
    // "lkjhidc" gives c, d, i, h, j, k, l. The last flag is false for a and b, which have no CDFI
    // clause.
    check(describeBreast, {
        {"a alone: the gland's full stop becomes a comma, the duct closes", "a", C, "乳房形态正常，层次清晰，腺体层厚mm，腺体层间质回声增强，低回声腺体增粗数目增多，分布不均/紊乱，乳头下导管无增宽。", false},
        {"b overrides a", "ab", B, "乳房形态正常，层次清晰，腺体层厚mm，腺体层间质回声增强，低回声腺体增粗，腺体层内可见宽大扭曲的乳腺管，乳头下导管无增宽。", false},
        {"c", "c", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处局部低回声腺体增粗数目增多，结构紊乱，边界不清，CDFI局灶内未见异常血流信号，乳头下导管无增宽。", true},
        {"d", "d", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处，探及一欠均质低回声结节，大小mmXmmXmm，纵横比＜1，无分叶，边界清楚，无包膜，CDFI低回声结节内部及周边未见血流信号，乳头下导管无增宽。", true},
        {"e colour: swollen gland and the lesion", "e", C, "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，点钟方向距乳头约mm皮下mm处，局部组织回声减低/增高，范围约mmXmmXmm，边界模糊，内部回声不均，CDFI病灶区内部及周边彩色血流信号增多，PW呈高速低阻型动脉频谱，乳头下导管无增宽。", true},
        {"e B-mode", "e", B, "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，点钟方向距乳头约mm皮下mm处，局部组织回声减低/增高，范围约mmXmmXmm，边界模糊，内部回声不均，乳头下导管无增宽。", true},
        {"f colour: the duct finding closes the text", "f", C, "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，乳头、乳晕下方见多个明显扩张的乳腺导管，导管内透声欠佳，CDFI局部可见点条状彩色血流，PW呈高速低阻型动脉频谱。", true},
        {"f B-mode", "f", B, "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，乳头、乳晕下方见多个明显扩张的乳腺导管，导管内透声欠佳。", true},
        {"g appends after e", "ge", C, "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，点钟方向距乳头约mm皮下mm处，局部组织回声减低/增高，范围约mmXmmXmm，边界模糊，内部回声不均，CDFI病灶区内部及周边彩色血流信号增多，PW呈高速低阻型动脉频谱，点钟方向距乳头约mm皮下mm处，见一不规则混合性回声，大小mmXmmXmm，压痛明显，其无回声区内见密集点状回声，加压见液体流动征，CDFI见局灶边缘有丰富彩色血流信号，PW呈高速低阻型动脉频谱，乳头下导管无增宽。", true},
        {"g swells the gland over b", "bg", B, "乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，点钟方向距乳头约mm皮下mm处，见一不规则混合性回声，大小mmXmmXmm，压痛明显，其无回声区内见密集点状回声，加压见液体流动征，乳头下导管无增宽。", true},
        {"h", "h", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处，见一类圆形无回声区，大小mmXmmXmm，边界清晰光滑，内部透声好，后壁回声增强，CDFI内部及边缘未见血流信号，乳头下导管无增宽。", true},
        {"i before h", "hi", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处，见一类圆形囊实混合性回声，大小mmXmmXmm，囊壁局部增厚，实质部分呈不均质高回声，无回声区内有漂浮絮状回声，CDFI显示周边囊壁增厚处有血流信号，点钟方向距乳头约mm皮下mm处，见一类圆形无回声区，大小mmXmmXmm，边界清晰光滑，内部透声好，后壁回声增强，CDFI内部及边缘未见血流信号，乳头下导管无增宽。", true},
        {"j", "j", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处，探及一类圆均质低回声团块，大小mmXmmXmm，边界清晰有包膜，后方回声略增强，CDFI显示周边极少血流信号，内部未见明显血流信号，乳头下导管无增宽。", true},
        {"k", "k", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处，探及一形态不规则低回声团块，大小mmXmmXmm，纵横比＞1，边界毛糙，内部回声不均，内可见多粒沙粒样点状高回声，后方声衰减，CDFI团块边缘及内部血流信号丰富，PW呈高速高阻型动脉频谱，RI，Vmaxcm/s，乳头下导管无增宽。", true},
        {"l", "l", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处，探及一类圆形均质低回声团块，大小mmXmmXmm，CDFI团块内见点条状彩色血流，RI≥0.7，乳头下导管无增宽。", true},
        {"lesions in their own order: c, d, i, h, j, k, l", "lkjhidc", B, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，点钟方向距乳头约mm皮下mm处局部低回声腺体增粗数目增多，结构紊乱，边界不清，点钟方向距乳头约mm皮下mm处，探及一欠均质低回声结节，大小mmXmmXmm，纵横比＜1，无分叶，边界清楚，无包膜，点钟方向距乳头约mm皮下mm处，见一类圆形囊实混合性回声，大小mmXmmXmm，囊壁局部增厚，实质部分呈不均质高回声，无回声区内有漂浮絮状回声，点钟方向距乳头约mm皮下mm处，见一类圆形无回声区，大小mmXmmXmm，边界清晰光滑，内部透声好，后壁回声增强，点钟方向距乳头约mm皮下mm处，探及一类圆均质低回声团块，大小mmXmmXmm，边界清晰有包膜，后方回声略增强，点钟方向距乳头约mm皮下mm处，探及一形态不规则低回声团块，大小mmXmmXmm，纵横比＞1，边界毛糙，内部回声不均，内可见多粒沙粒样点状高回声，后方声衰减，点钟方向距乳头约mm皮下mm处，探及一类圆形均质低回声团块，大小mmXmmXmm，乳头下导管无增宽。", true},
        {"no known code: the gland and the duct", "", C, "乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，乳头下导管无增宽。", false},
    });
}

// Every row of the body-surface table once, then the joins.
TEST(SuperficialDescribers, BodySurface)
{
    // Each code yields a complete finding with its own full stop, and the findings are joined with
    // nothing between them. There is no common opening, so an empty slot gives an empty text,
    // unlike the thyroid and the breast. The order is a to z and then 0, so "0yb" comes out as b,
    // y, 0. With B a finding ends before its CDFI part: row a loses both alternatives around the
    // "//", not just the first. The codes y and z share most of their wording, so the rows must
    // show the side of the ligament's midpoint and the course of the artery.
    check(describeBodySurface, {
        {"a 淋巴结反应性增生", "a", C, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构，CDFI结节内及门区未见明显血流信号。//结节内见点状血流信号，结节门区可见点条状血流信号，Vmax4.2±0.21cm/s，RI0.50±0.03。", true},
        {"b 急性淋巴结炎", "b", C, "皮下mm处见一类圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部呈均质细点状弱回声，可见类似肾门样结构，CDFI结节内见小点状血流信号，结节门区偶见点条状血流信号，Vmax8.1±0.29cm/s，RI0.52±0.03。", true},
        {"c 慢性淋巴结增生", "c", C, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面欠光滑，内部回声欠均，中央回声略高周边回声略低，可见类似肾门样结构，CDFI结节内及门区未见明显血流信号。//结节内见点状血流信号，结节门区可见点条状血流信号，Vmax4.2±0.21cm/s，RI0.50±0.03。", true},
        {"d 淋巴结结核", "d", C, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚欠规则，内部回声较低且不均，可见散在点状强回声/不规则液性暗区，CDFI结节内未见血流信号。", true},
        {"e 霍奇金氏病", "e", C, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，隐约可见包膜，中央回声略高周边回声极低而均匀，可见类似肾门样结构，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周放射，支尖大多未达包膜区，Vmax13.0±0.90cm/s，RI0.73±0.04。", true},
        {"f 非霍奇金淋巴瘤", "f", C, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，隐约可见包膜，中央回声略高周边回声极低而均匀，可见类似肾门样结构，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周爪样放射，支尖大多到达包膜区，Vmax13.1±1.02cm/s，RI0.8±0.03。", true},
        {"g 淋巴结转移癌", "g", C, "皮下mm处见一近圆形形态不规整低回声结节，大小mmXmmXmm，边界不光滑，被膜断续可见，内部回声较低，可见类似肾门样结构，CDFI结节内中央及周边血流信号都丰富，门区小动脉可见，Vmax9.0±0.28cm/s，RI0.66±0.03。", true},
        {"h 腘窝囊肿", "h", C, "腘窝皮下mm处见一圆形或者椭圆形囊性无回声区，大小mmXmmXmm，囊壁清晰光滑，囊内容物透声好，可/未见囊肿有蒂状管道与深部膝关节腔相连，CDFI无回声区未见血流信号。", true},
        {"i 滑膜/腱鞘囊肿", "i", C, "皮下mm处见一椭圆形无回声区，大小mmXmmXmm，边界清楚，壁薄无搏动，后方回声增强，CDFI无回声区未见血流信号。", true},
        {"j 软组织脂肪瘤", "j", C, "皮下mm处见一类圆形高/等/低回声肿物，大小mmXmmXmm，边界清楚，有完整包膜，内部可见散在分布或交织的线样、短线样强回声，活动度大，挤压可变形，CDFI未见明显血流信号。", true},
        {"k 软组织血管瘤", "k", C, "皮下mm处见一形态不规则肿物，大小mmXmmXmm，边界尚清，团块内可见点、条状及迂曲管状无回声，呈蜂窝状，CDFI肿物内偶见血流信号。//CDFI肿物内血流信号丰富。", true},
        {"l 软组织纤维瘤", "l", C, "皮下mm处见一类圆形低回肿物，大小mmXmmXmm，与周围组织分界清晰，有包膜，内部回声分布均匀，CDFI肿物内无血流信号。", true},
        {"m 弹力纤维瘤", "m", C, "皮下mm处见一不均质中高回声肿物，大小mmXmmXmm，边界不清，无包膜，内部条索样高低回声相间，CDFI肿物内无血流信号。", true},
        {"n 神经纤维瘤", "n", C, "皮下mm处见一类圆形低回肿物，大小mmXmmXmm，有包膜，边界清晰光滑，内部呈均质低回声，后方回声无增强，（肿物长轴两端可见逐渐变细的鼠尾状低回声带），CDFI肿物内可见少许血流信号。", true},
        {"o 神经鞘瘤", "o", C, "皮下mm处见一类圆形低回肿物，大小mmXmmXmm，有包膜，边界清晰光滑，内部呈均质低回声，（发生坏死出血时内见小的低回声暗区），后方回声增强，（肿物长轴两端可见逐渐变细的鼠尾状低回声带），CDFI肿物内可见少许血流信号。", true},
        {"p 皮脂腺囊肿", "p", C, "皮下见一与表皮相接的类圆形肿物，大小mmXmmXmm，边界清晰光滑有完整包膜，内部呈不均匀密集点状回声，加压见内部光点流动，后方回声增强，CDFI肿物内部无血流信号。", true},
        {"q 表皮样囊肿", "q", C, "皮下mm处见一类圆形低/无回声肿物，大小mmXmmXmm，壁薄边界清晰，内部回声不均，（典型的呈洋葱皮样层状改变），加压见内部光点流动，后方回声增强，CDFI肿物内部无血流信号。", true},
        {"r 假性动脉瘤", "r", C, "皮下mm处见一类圆形博动性囊样无回声区通过一欠光滑窦道与其旁的动脉相通，无回声区大小mmXmmXmm，囊壁为周围组织，内见细小流沙样回声随动脉博动而往返流动，CDFI见囊腔内呈红蓝相间的涡流，窦道内见鲜亮的红色和蓝色交替血流束，PW窦道内呈往返交替的血流频谱。", true},
        {"s 软组织炎症", "s", C, "皮下软组织肿胀，层次欠清，回声减低不均，脂肪层呈分割状实性中强回声，周边有缝隙样低回声暗带包绕，肌肉组织纹理模糊，病变区与正常组织分界不清，未见明显液化灶，CDFI病灶内部及周边血流信号丰富。", true},
        {"t 软组织脓肿", "t", C, "皮下mm处见一形态不规则弱回声区，大小mmXmmXmm，边界不清晰，加压有压痛并可见内部光点流动，后方回声稍增强，CDFI病灶内未探及血流信号，周边软组织血流信号丰富。", true},
        {"u 软组织血肿", "u", C, "皮下mm处见一不均质低回声区，大小mmXmmXmm，边界尚清，CDFI病灶内未探及血流信号，周边软组织偶见血流信号。", true},
        {"v 软组织淋巴水肿", "v", C, "皮下层明显增厚，内可见不规则条形无回声，管径不一，呈蛇行状广泛分布于皮下层，CDFI未见血流信号。", true},
        {"w 男性乳腺增生", "w", C, "乳头后方可见以乳头为中心的盘状中高回声组织，无包膜，内部回声欠均呈粗大条状或斑片状，厚约4—13mm，其深部为胸大肌，界限分明，CDFI未见血流信号。", true},
        {"x 女童乳腺发育", "x", C, "乳头后方可见以乳头为中心的近似扇形分布的不均质低回声组织，边缘不清，最厚处约mm，其深部为胸大肌，CDFI未见血流信号。", true},
        {"y 腹股沟斜疝", "y", C, "腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点外侧，CDFI可见腹壁下动脉绕行于包块后内侧，包块内肠管壁可探及少许斑点状血流信号。", true},
        {"z 腹股沟直疝", "z", C, "腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点内侧，CDFI可见腹壁下动脉绕行于包块外侧，包块内肠管壁可探及少许斑点状血流信号。", true},
        {"0 股疝", "0", C, "大腿根部腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带下方，股静脉内上方，呈囊袋状，内偶见肠管蠕动，CDFI可见包块位于股静脉内上方，包块内容物可探及少许斑点状血流信号。", true},
        {"a and h: two findings, each with its own full stop", "ha", C, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构，CDFI结节内及门区未见明显血流信号。//结节内见点状血流信号，结节门区可见点条状血流信号，Vmax4.2±0.21cm/s，RI0.50±0.03。腘窝皮下mm处见一圆形或者椭圆形囊性无回声区，大小mmXmmXmm，囊壁清晰光滑，囊内容物透声好，可/未见囊肿有蒂状管道与深部膝关节腔相连，CDFI无回声区未见血流信号。", true},
        {"a and h B-mode", "ha", B, "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构。腘窝皮下mm处见一圆形或者椭圆形囊性无回声区，大小mmXmmXmm，囊壁清晰光滑，囊内容物透声好，可/未见囊肿有蒂状管道与深部膝关节腔相连。", true},
        {"z B-mode: the medial ring", "z", B, "腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点内侧。", true},
        {"code order whatever the tick order, 0 last", "0yb", B, "皮下mm处见一类圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部呈均质细点状弱回声，可见类似肾门样结构。腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点外侧。大腿根部腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带下方，股静脉内上方，呈囊袋状，内偶见肠管蠕动。", true},
        {"nothing known: empty, no flow", "", C, "", false},
    });
}

// Normalising leaves one full stop, at the very end, whatever is ticked.
TEST(SuperficialDescribers, NormalisedTextsEndInTheirOnlyFullStop)
{
    // This mark is a single UTF-16 unit in a QString, so its index can be compared directly with
    // size() - 1.
    const QString fullStop = QString::fromUtf8("。");
    // The body-surface describer is not listed because the rule does not hold for it: it closes
    // each finding with a full stop, and its row a has one in the middle as well. The strings name
    // the codes to try, so a code added to either describer has to be added here too.
    const struct {
        Describer describe;
        const char *codes;
    } organs[] = {{describeThyroid, "abcdefgh"}, {describeBreast, "abcdefghijkl"}};
    for (const auto &organ : organs) {
        // The first slot text has every listed code ticked at once, which makes the most joins
        // between clauses and so gives the most places for a stray full stop.
        std::vector<QString> slots{QString::fromLatin1(organ.codes)};
        // Each code is then tried alone, because a single finding can be the last one in the text
        // and must close it properly. With the full string this makes 9 slot texts for the thyroid
        // and 13 for the breast.
        for (const char *code = organ.codes; *code; ++code)
            slots.push_back(QString(QLatin1Char(*code)));
        for (const QString &slot : slots) {
            // Both report types are needed because the clause that ends the text can differ.
            // Thyroid f ends in its CDFI clause with C and in the clause before it with B. In all,
            // 22 slot texts times 2 types give 44 checks.
            for (ReportType type : {C, B}) {
                const QString text = organ.describe(slot, type).text;
                // The trace puts the codes and the whole text into a failure message, as the two
                // numbers compared below would not tell which case went wrong.
                SCOPED_TRACE(slot.toStdString() + " " + text.toStdString());
                // indexOf returns the first full stop. If that is already the last character,
                // there can be no earlier one and nothing follows it, so one comparison covers
                // both halves of the rule. A text that lacks the mark gives -1 and fails against
                // its length.
                EXPECT_EQ(text.indexOf(fullStop), text.size() - 1);
            }
        }
    }
}

} // namespace
