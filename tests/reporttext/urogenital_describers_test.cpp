// The urinary and male genital describers, rule by rule, in both report
// types. Expected texts are the full sentences the doctor gets, so a wrong
// segment, a wrong override order or a missing flow ending all show.
#include "DescriberCases.h"
#include "Describers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

using namespace report::describercases;

// Slot codes are listed in scrambled order where that matters: the rules
// run in their own order, whatever order the doctor ticked them in.
const std::vector<SidedCase> kidneyCases = {
    {"g right colour", "g", "右", C, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，肾窦见一强回声团伴声影，大小mmXmm，右输尿管无扩张。", false},
    {"v left colour", "v", "左", C, "左肾明显增大，大小mmXmm，轮廓尚规整，肾实质增厚，回声增高，肾锥体肿大，回声极低，肾窦面积缩小，左输尿管无扩张。", false},
    {"w right colour", "w", "右", C, "右肾小，大小mmXmm，轮廓尚规整，皮质回声增强，皮质髓质结构不清晰，肾窦未见分离，CDFI肾内血流信号稀少，右输尿管无扩张。", true},
    {"w right B-mode", "w", "右", B, "右肾小，大小mmXmm，轮廓尚规整，皮质回声增强，皮质髓质结构不清晰，肾窦未见分离，右输尿管无扩张。", true},
    // The flow flag stays set when a later rule overwrites the finding.
    {"dw right colour", "dw", "右", C, "右肾小，大小mmXmm，轮廓尚规整，皮质回声增强，皮质髓质结构不清晰，肾窦分离mm呈带状/鹿角状/菱角状无回声区，右输尿管无扩张。", true},
    {"e left colour", "e", "左", C, "左肾稍增大，大小mmXmmXmm，轮廓饱满，肾实质轻度变薄/厚度尚正常，肾窦分离mm呈手套状/花朵状/烟斗状无回声区，左输尿管无扩张。", false},
    {"fe right colour", "fe", "右", C, "右肾增大，大小mmXmmXmm，肾实质明显变薄/菲薄，肾窦分离mm呈巨大囊腔，内见残存肾柱形成的不完全分隔，CDFI见沿分隔走行的血流信号，右输尿管无扩张。", true},
    {"f right B-mode", "f", "右", B, "右肾增大，大小mmXmmXmm，肾实质明显变薄/菲薄，肾窦分离mm呈巨大囊腔，内见残存肾柱形成的不完全分隔，右输尿管无扩张。", true},
    {"hm right colour", "hm", "右", C, "右肾大小正常，肾髓质轮廓增大，肾锥体呈均匀一致高回声，呈花瓣样放射状排列，肾锥体内可见成簇点状强回声，实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，壁薄光滑，后方回声增强，CDFI其内未见血流信号，肾窦未见分离，右输尿管无扩张。", true},
    {"i left B-mode", "i", "左", B, "左肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦边缘见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强，肾窦未见分离，左输尿管无扩张。", true},
    {"j right colour", "j", "右", C, "右肾增大，大小mmXmmXmm，表面凹凸不平，肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，壁薄光滑，后方回声增强，最大的无回声区大小mmXmm，CDFI无回声区边缘可见血流信号，肾窦回声受挤压变形，肾窦未见分离，右输尿管无扩张。", true},
    // Polycystic finding in a B-mode report: "，" before "肾窦回声受挤压变形，".
    {"ej right B-mode", "ej", "右", B, "右肾增大，大小mmXmmXmm，表面凹凸不平，肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，壁薄光滑，后方回声增强，最大的无回声区大小mmXmm，肾窦回声受挤压变形，肾窦分离mm呈手套状/花朵状/烟斗状无回声区，右输尿管无扩张。", true},
    {"lk right colour", "lk", "右", C, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾皮质内见一强回声团伴声影，大小mmXmm，实质内见一类圆形无回声区，大小mmXmm，内壁光滑，后方回声增强，内见一mmXmm强回声团伴声影，CDFI无回声区未见血流信号，肾窦未见分离，右输尿管无扩张。", true},
    {"r left colour", "r", "左", C, "左肾大小正常，包膜连续，局部见包膜下与肾实质之间有一梭形低回声区，大小mmXmm，皮质髓质结构清晰，局部肾实质回声不规则增强，内见小片回声减低区，肾窦未见分离，左输尿管无扩张。", false},
    {"sh right colour", "sh", "右", C, "右肾大小正常，包膜局部连续性中断，皮质髓质结构清晰，实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，壁薄光滑，后方回声增强，CDFI其内未见血流信号，局部肾实质见带状低回声区，肾窦未见分离，局部肾包膜外见无/低回声区包绕，右输尿管无扩张。", true},
    {"gt left colour", "gt", "左", C, "左肾大小正常，包膜局部连续性中断，皮质髓质结构清晰，局部肾实质见带状低回声区，肾窦分离，内见不规则低回声，肾窦见一强回声团伴声影，大小mmXmm，肾包膜外见无/低回声区包绕，左输尿管无扩张。", false},
    {"n right colour", "n", "右", C, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，实质内见一类圆形欠均质高回声区，大小mmXmmXmm，边缘光整，CDFI病灶内未见明显血流信号，肾窦未见分离，右输尿管无扩张。", true},
    {"o left colour", "o", "左", C, "左肾大小正常，轮廓光滑规整，皮质髓质结构清晰，实质内见一类圆形欠均质高/低回声区，大小mmXmmXmm，边界欠清，CDFI其周边及内部见较多血流信号，PW呈高速低阻动脉血流，Vmaxcm/s，肾窦未见分离，左输尿管无扩张。", true},
    {"o left B-mode", "o", "左", B, "左肾大小正常，轮廓光滑规整，皮质髓质结构清晰，实质内见一类圆形欠均质高/低回声区，大小mmXmmXmm，边界欠清，肾窦未见分离，左输尿管无扩张。", true},
    {"p right colour", "p", "右", C, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，肾窦内见一不规则形不均质低回声区，大小mmXmmXmm，边界欠清，后方无声衰减，CDFI其内见较多血流信号，右输尿管无扩张。", true},
    {"hq right colour", "hq", "右", C, "右肾大小正常，肾包膜不规则，实质回声不均，内见一形态不规则无回声区，大小mmXmmXmm，无回声区内可见点状高回声，肾窦扩张，内壁增厚粗糙，内见多个形态不规则高回声伴声影，右输尿管无扩张。", true},
    {"gu left colour", "gu", "左", C, "左肾大小正常，轮廓光滑规整，皮质髓质结构清晰，内部见两组肾窦回声，两者互不相通，上位肾窦较小，肾窦未见分离，肾窦见一强回声团伴声影，大小mmXmm，左输尿管无扩张。", false},
    {"ptu right B-mode", "ptu", "右", B, "右肾大小正常，包膜局部连续性中断，皮质髓质结构清晰，局部肾实质见带状低回声区，内部见两组肾窦回声，两者互不相通，上位肾窦较小，肾窦分离，内见不规则低回声，肾窦内见一不规则形不均质低回声区，大小mmXmmXmm，边界欠清，后方无声衰减，肾包膜外见无/低回声区包绕，右输尿管无扩张。", true},
    {"a right colour", "a", "右", C, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，右输尿管段探及一强回声团伴声影，大小mmXmm，距肾盂口mm，强回声团以上输尿管扩张，内径mm。", false},
    {"ab left colour", "ab", "左", C, "左肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，左输尿管膀胱入口处见一强回声团伴声影，大小mmXmm，不随体位移动，强回声团以上输尿管扩张，内径mm。", false},
    {"c right colour", "c", "右", C, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，右输尿管近段扩张mm，远段因肠气干扰未显示。", false},
    {"ca right B-mode", "ca", "右", B, "右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，右输尿管段探及一强回声团伴声影，大小mmXmm，距肾盂口mm，强回声团以上输尿管扩张，内径mm。", false},
    // Not found wins over everything else and carries no flow statement.
    {"axgw right colour", "axgw", "右", C, "右肾未探及。", false},
    {"jx left B-mode", "jx", "左", B, "左肾未探及。", false},
};

// The last column is the flow flag. It follows the codes and not the report type: "c" is true in
// B-mode too, where the CDFI phrase is missing. Findings come out in rule order, so "eb" gives the
// stone before the mass, but "ib" gives the tumour before the stone. Rows with f, h or i lose the
// smooth wall phrase, and rows with b, e or i lose the closing phrase about an empty cavity. Code
// j replaces the whole text and clears the flag, even beside c or i.
const std::vector<Case> bladderCases = {
    {"a colour", "a", C, "膀胱高度充盈，壁光滑连续，腔内未见异常回声。", false},
    {"b colour", "b", C, "膀胱充盈，壁光滑连续，膀胱内见一强回声团伴声影，大小mmXmm，可随体位移动。", false},
    {"c colour", "c", C, "膀胱充盈，壁光滑连续，侧输尿管膀胱入口处见一囊肿样膨出，大小mmXmmXmm，大小随喷尿呈周期性变化，CDFI喷尿时囊肿变小，腔内未见异常回声。", true},
    {"c B-mode", "c", B, "膀胱充盈，壁光滑连续，侧输尿管膀胱入口处见一囊肿样膨出，大小mmXmmXmm，大小随喷尿呈周期性变化，腔内未见异常回声。", true},
    {"eb colour", "eb", C, "膀胱充盈，壁光滑连续，膀胱内见一强回声团伴声影，大小mmXmm，可随体位移动，膀胱内见一形态欠规则低回声团块，大小mmXmmXmm，可随体位移动，CDFI团块内无血流信号。", true},
    {"e B-mode", "e", B, "膀胱充盈，壁光滑连续，膀胱内见一形态欠规则低回声团块，大小mmXmmXmm，可随体位移动。", true},
    {"df colour", "df", C, "膀胱充盈，膀胱后壁不规则增厚，最厚处约mm，粘膜层可见数个强回声隆起，肌层浆膜层清晰完整，其余部分膀胱壁略厚，约mm，膀胱壁见一囊肿样无回声区向外膨出，大小mmXmmXmm，与膀胱相通，内壁光滑，CDFI挤压膀胱时连通处见彩色信号，腔内未见异常回声。", true},
    {"f B-mode", "f", B, "膀胱充盈，膀胱后壁不规则增厚，最厚处约mm，粘膜层可见数个强回声隆起，肌层浆膜层清晰完整，其余部分膀胱壁略厚，约mm，腔内未见异常回声。", false},
    {"h B-mode", "h", B, "膀胱充盈，膀胱三角区粘膜片状增厚隆起，肌层回声未见异常，腔内未见异常回声。", true},
    {"i colour", "i", C, "膀胱充盈，膀胱后壁见一菜花状欠均质低回声肿块，大小mmXmmXmm，基底部较宽，不随体位移动，该处膀胱壁粘膜层强回声连续性中断，肌层显示不清，膀胱外壁连续性尚可，CDFI肿块内见较丰富血流信号，Vmaxcm/s，RI。", true},
    {"ib B-mode", "ib", B, "膀胱充盈，膀胱后壁见一菜花状欠均质低回声肿块，大小mmXmmXmm，基底部较宽，不随体位移动，该处膀胱壁粘膜层强回声连续性中断，肌层显示不清，膀胱外壁连续性尚可，膀胱内见一强回声团伴声影，大小mmXmm，可随体位移动。", true},
    {"hd colour", "hd", C, "膀胱充盈，膀胱壁见一囊肿样无回声区向外膨出，大小mmXmmXmm，与膀胱相通，内壁光滑，CDFI挤压膀胱时连通处见彩色信号，膀胱三角区粘膜片状增厚隆起，肌层回声未见异常，CDFI隆起内部未见血流信号，腔内未见异常回声。", true},
    {"g colour", "g", C, "膀胱充盈，壁光滑连续，膀胱无回声区与阴道前壁间探及一椭圆形低回声区，大小mmXmmXmm，形如前列腺样，略向膀胱内突出，边缘不清晰，CDFI低回声区内未见血流信号，腔内未见异常回声。", true},
    {"gf B-mode", "gf", B, "膀胱充盈，膀胱后壁不规则增厚，最厚处约mm，粘膜层可见数个强回声隆起，肌层浆膜层清晰完整，其余部分膀胱壁略厚，约mm，膀胱无回声区与阴道前壁间探及一椭圆形低回声区，大小mmXmmXmm，形如前列腺样，略向膀胱内突出，边缘不清晰，腔内未见异常回声。", true},
    {"jabi colour", "jabi", C, "膀胱无尿未显示。", false},
    {"cj B-mode", "cj", B, "膀胱无尿未显示。", false},
};

// Codes a, b, c and h each bring their own opening, and a later one replaces an earlier one: "ca"
// reads like "c" alone, and "hc" like h. Codes d, e, f and g add a finding, after the normal
// opening if no other was chosen. "fedgb" shows the fixed order: opening of b, then g, d, e, f. It
// is also true in B-mode without any CDFI phrase, while d or e alone leave the flag false. The
// "//" in the c rows is part of the expected sentence.
const std::vector<Case> prostateCases = {
    {"a colour", "a", C, "前列腺大小mmXmmXmm，包膜完整清晰，形态饱满，左右侧不完全对称，实质回声均匀减低，CDFI前列腺内血流信号丰富。", true},
    {"a B-mode", "a", B, "前列腺大小mmXmmXmm，包膜完整清晰，形态饱满，左右侧不完全对称，实质回声均匀减低。", true},
    {"b colour", "b", C, "前列腺大小mmXmmXmm，包膜完整清晰，左右侧基本对称，实质回声欠均匀，CDFI前列腺内血流信号不多。", true},
    {"c colour", "c", C, "前列腺大小mmXmmXmm，包膜完整，形态饱满左右对称，向膀胱腔凸出，内腺呈球形增大，外腺受压变薄，内腺与全腺横径比>0.5，内外腺境界清晰回声尚均匀，CDFI前列腺内未探及明显血流信号，//内腺血流增多对称分布。", true},
    {"h B-mode", "h", B, "前列腺大小mmXmmXmm，内腺前后径mm，形态不规则，腺区见一不规则不均质低回声团块，大小mmXmmXmm，边缘不清。", true},
    {"ca colour", "ca", C, "前列腺大小mmXmmXmm，包膜完整，形态饱满左右对称，向膀胱腔凸出，内腺呈球形增大，外腺受压变薄，内腺与全腺横径比>0.5，内外腺境界清晰回声尚均匀，CDFI前列腺内未探及明显血流信号，//内腺血流增多对称分布。", true},
    {"hc colour", "hc", C, "前列腺大小mmXmmXmm，内腺前后径mm，形态不规则，腺区见一不规则不均质低回声团块，大小mmXmmXmm，边缘不清，CDFI其内血流信号丰富，Vmaxcm/s，RI。", true},
    {"g colour", "g", C, "前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常，前列腺内探及一类圆形无回声区，大小mmXmm，壁薄光滑，边界清楚，后方回声增强，CDFI其内未见血流信号。", true},
    {"d colour", "d", C, "前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常，前列腺内腺见一强回声不伴声影，大小mmXmm。", false},
    {"e B-mode", "e", B, "前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常，前列腺内外腺之间见一强回声伴声影，大小mmXmm。", false},
    {"f colour", "f", C, "前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常，前列腺内位于尿道区域见一强回声团伴声影，大小mmXmm，CDFI强回声团后方有快闪伪像。", true},
    {"fedgb B-mode", "fedgb", B, "前列腺大小mmXmmXmm，包膜完整清晰，左右侧基本对称，实质回声欠均匀，前列腺内探及一类圆形无回声区，大小mmXmm，壁薄光滑，边界清楚，后方回声增强，前列腺内腺见一强回声不伴声影，大小mmXmm，前列腺内外腺之间见一强回声伴声影，大小mmXmm，前列腺内位于尿道区域见一强回声团伴声影，大小mmXmm。", true},
    // Not shown keeps the flag of the finding it replaces.
    {"ia colour", "ia", C, "因膀胱无尿，前列腺未显示。", true},
    {"id colour", "id", C, "因膀胱无尿，前列腺未显示。", false},
    {"i B-mode", "i", B, "因膀胱无尿，前列腺未显示。", false},
};

// The letters carry the side: a to g describe the right vesicle and h to n the same findings on
// the left, seven letters on, so a pairs with h and g with n. Among a, b and f the later one sets
// the base text: "ba" reads as b, "fb" as f. A stone (c or j) goes between the base text and its
// flow phrase, as "ca" and "mj" show. A side not found is named last, or in its place when it is
// the left one; both missing give one shared sentence.
const std::vector<Case> vesicleCases = {
    {"c colour", "c", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，右精囊内可见一强回声斑伴声影，大小mmXmm，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", false},
    {"a colour", "a", C, "右精囊大小mmXmm，呈类似椭圆形囊样结构，囊壁模糊，囊内回声减低，CDFI囊壁血流信号增多，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"a B-mode", "a", B, "右精囊大小mmXmm，呈类似椭圆形囊样结构，囊壁模糊，囊内回声减低，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"ca colour", "ca", C, "右精囊大小mmXmm，呈类似椭圆形囊样结构，囊壁模糊，囊内回声减低，右精囊内可见一强回声斑伴声影，大小mmXmm，CDFI囊壁血流信号增多，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"ba colour", "ba", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁僵直稍增厚，囊内点状回声增多，CDFI囊壁可见散在分布的点状血流信号，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"fb B-mode", "fb", B, "右精囊大小mmXmm，呈带状低回声区，内部结构不清，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"f colour", "f", C, "右精囊大小mmXmm，呈带状低回声区，内部结构不清，CDFI右精囊未探及血流信号，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"d colour", "d", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，右精囊局部另见一类圆形囊性无回声区，大小mmXmm，壁菲薄，后方回声增强，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", false},
    {"ed colour", "ed", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，右精囊局部另见一类圆形囊性无回声区，大小mmXmm，壁菲薄，后方回声增强，右精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清，CDFI低回声团内未见血流信号/血流信号丰富，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"e B-mode", "e", B, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，右精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声。", true},
    {"h colour", "h", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左精囊大小mmXmm，呈类似椭圆形囊样结构，囊壁模糊，囊内回声减低，CDFI囊壁血流信号增多。", true},
    {"i B-mode", "i", B, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左精囊大小mmXmm，呈梭形囊样结构，囊壁僵直稍增厚，囊内点状回声增多。", true},
    {"mj colour", "mj", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左精囊大小mmXmm，呈带状低回声区，内部结构不清，左精囊内可见一强回声斑伴声影，大小mmXmm，CDFI左精囊未探及血流信号。", true},
    {"lk colour", "lk", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左精囊局部另见一类圆形囊性无回声区，大小mmXmm，壁菲薄，后方回声增强，左精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清，CDFI低回声团内未见血流信号/血流信号丰富。", true},
    {"al B-mode", "al", B, "右精囊大小mmXmm，呈类似椭圆形囊样结构，囊壁模糊，囊内回声减低，左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清。", true},
    {"g colour", "g", C, "左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，右侧精囊未探及。", false},
    {"n colour", "n", C, "右精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，左侧精囊未探及。", false},
    {"ng B-mode", "ng", B, "前列腺基底部后外侧、膀胱后方扫查未探及精囊声像。", false},
    // The missing side still runs its rules, so its finding sets the flag.
    {"ga colour", "ga", C, "左精囊大小mmXmm，呈梭形囊样结构，囊壁光滑完整，囊内呈低回声，右侧精囊未探及。", true},
};

// The side word also takes 双 for both sides. For the testis c wins over a, so "ca" equals "c".
// Code c also drops the phrase about a normal epididymis and adds a little fluid; b replaces that
// fluid phrase with its own, as "cb" shows. In "dc" testis and epididymis each keep their own CDFI
// phrase, directly after the finding it belongs to. Code b alone is the one row without the flow
// flag.
const std::vector<SidedCase> testisCases = {
    {"a right colour", "a", "右", C, "右侧睾丸增大，大小mmXmmXmm，包膜完整，内部回声不均匀，可见多个形态不规则片状回声减低区，CDFI睾丸内可见丰富彩色血流信号，PW呈高速低阻血流，附睾头大小形态正常，内未见明显占位性回声。", true},
    {"a right B-mode", "a", "右", B, "右侧睾丸增大，大小mmXmmXmm，包膜完整，内部回声不均匀，可见多个形态不规则片状回声减低区，附睾头大小形态正常，内未见明显占位性回声。", true},
    {"a both colour", "a", "双", C, "双侧睾丸增大，大小mmXmmXmm，包膜完整，内部回声不均匀，可见多个形态不规则片状回声减低区，CDFI睾丸内可见丰富彩色血流信号，PW呈高速低阻血流，附睾头大小形态正常，内未见明显占位性回声。", true},
    {"c left colour", "c", "左", C, "左侧睾丸稍增大，大小mmXmmXmm，包膜完整，内部回声减低，可见多个形态不规则片状回声减低区，CDFI睾丸及附睾内未见血流信号，鞘膜腔内见少量无回声区包绕睾丸。", true},
    {"d right colour", "d", "右", C, "右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，右附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流。", true},
    {"d both B-mode", "d", "双", B, "双侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，双附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均。", true},
    {"b left colour", "b", "左", C, "左侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm。", false},
    {"e right B-mode", "e", "右", B, "右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，精索走行区见多发迂曲管状无回声，内径≥2mm。", true},
    {"ca right colour", "ca", "右", C, "右侧睾丸稍增大，大小mmXmmXmm，包膜完整，内部回声减低，可见多个形态不规则片状回声减低区，CDFI睾丸及附睾内未见血流信号，鞘膜腔内见少量无回声区包绕睾丸。", true},
    {"dc left colour", "dc", "左", C, "左侧睾丸稍增大，大小mmXmmXmm，包膜完整，内部回声减低，可见多个形态不规则片状回声减低区，CDFI睾丸及附睾内未见血流信号，左附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流，鞘膜腔内见少量无回声区包绕睾丸。", true},
    {"cb right colour", "cb", "右", C, "右侧睾丸稍增大，大小mmXmmXmm，包膜完整，内部回声减低，可见多个形态不规则片状回声减低区，CDFI睾丸及附睾内未见血流信号，鞘膜腔内见无回声区，最宽达mm。", true},
    {"eb left colour", "eb", "左", C, "左侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，精索走行区见多发迂曲管状无回声，内径≥2mm，CDFI无回声内见彩色血流信号。", true},
};

// The table shows which code wins where two describe the same part. For the ureter b beats a and a
// beats c: "ab" reads as b, "ca" as a. For the renal sinus f replaces e in "fe". Code x drops all
// other findings and the flag with them, so "axgw" is false although w alone is true. In "dw" the
// opposite holds: the CDFI phrase of w is overwritten, but its flag stays.
TEST(UrogenitalDescribers, Kidney)
{
    check(describeKidney, kidneyCases);
}

// No side is passed, since the organ is single; the rows hold only codes, report type, text and
// flag.
TEST(UrogenitalDescribers, Bladder)
{
    check(describeBladder, bladderCases);
}

TEST(UrogenitalDescribers, Prostate)
{
    check(describeProstate, prostateCases);
}

// The describer takes no side although the organ is paired, because the codes themselves tell left
// from right. One text therefore covers both vesicles.
TEST(UrogenitalDescribers, SeminalVesicles)
{
    check(describeSeminalVesicles, vesicleCases);
}

// Here the side is an argument again and goes into the text twice, as in 右侧睾丸 and 右附睾, or 双侧睾丸 and
// 双附睾.
TEST(UrogenitalDescribers, Testis)
{
    check(describeTestis, testisCases);
}

// Guards the wording of code v. 增明显大 is 明显增大 with its characters in the wrong order, and that form
// must not reach a report.
TEST(UrogenitalDescribers, AcuteRenalFailureReadsMended)
{
    // The side is part of the expected start, so this also fails if anything comes before the
    // organ name.
    const QString text = describeKidney(q("v"), q("右"), C).text;
    EXPECT_TRUE(text.startsWith(q("右肾明显增大，"))) << text.toStdString();
    // Searches the whole text, because the wrong order could turn up behind a correct opening.
    EXPECT_FALSE(text.contains(q("增明显大")));
}

// Whatever is ticked, a normalised text has its only full stop at the end.
TEST(UrogenitalDescribers, EveryTextEndsInItsOnlyFullStop)
{
    // Describes one organ for the loops below: a label for failure messages, the last letter to
    // try, and a function that needs only the codes and the report type.
    struct Organ {
        const char *name;
        // Letters from 'a' up to and including this one are tried, so it has to grow when a
        // describer gains a code.
        char lastCode;
        Describer describe;
    };
    // The lambdas fix the side argument, which gives the kidney and testis describers the same
    // shape as the others. The kidney is run once per side; the testis runs with 双.
    const Organ organs[] = {
        {"右肾", 'x', [](const QString &s, ReportType t) { return describeKidney(s, q("右"), t); }},
        {"左肾", 'x', [](const QString &s, ReportType t) { return describeKidney(s, q("左"), t); }},
        {"膀胱", 'j', describeBladder},
        {"前列腺", 'i', describeProstate},
        {"精囊", 'n', describeSeminalVesicles},
        {"双睾丸", 'e', [](const QString &s, ReportType t) { return describeTestis(s, q("双"), t); }},
    };
    const QString fullStop = q("。");
    for (const Organ &organ : organs) {
        std::vector<QString> slots;
        QString all;
        // Builds two kinds of input: each letter alone, and the growing run a, ab, abc and so on,
        // which stops before the last letter. For the bladder, with 'j' as last letter, that is 10
        // single codes and 9 runs, 19 inputs. Over the six entries it makes 166 inputs, or 332
        // texts with both report types.
        for (char code = 'a'; code <= organ.lastCode; ++code) {
            slots.emplace_back(QChar(QLatin1Char(code)));
            all += QLatin1Char(code);
            // The last letter stays out of the runs because a code such as x or j replaces all
            // other findings, and the long combination would then test only that one sentence.
            if (code != organ.lastCode)
                slots.push_back(all); // everything but the "not shown" code
        }
        for (const QString &slot : slots) {
            // Both types are needed: B-mode leaves out the flow phrases, so a text can end in a
            // different segment there.
            for (ReportType type : {C, B}) {
                // Names organ, codes and type in a failure. The text alone would not tell which of
                // the many combinations produced it.
                SCOPED_TRACE(std::string(organ.name) + " " + slot.toStdString() +
                             (type == C ? " colour" : " B-mode"));
                const QString text = organ.describe(slot, type).text;
                // indexOf gives the first full stop. If that one is already the last character,
                // there can be no other, so one comparison covers both the end and the count. For
                // 膀胱无尿未显示。 with 8 characters the index has to be 7.
                EXPECT_EQ(text.indexOf(fullStop), text.size() - 1) << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace report
