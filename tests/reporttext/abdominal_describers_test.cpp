// The abdominal describers, rule by rule: every case gives the slot text (the
// codes in tick order), the report type and the whole expected text.
#include "DescriberCases.h"
#include "Describers.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

using namespace report::describercases;

// The text is built from parts in a fixed order, from the cardia through contents, wall, findings
// and peristalsis to the duodenum, and the codes change the wording of those parts. The order of
// ticks therefore does not show: ig still gives the ulcer before the polyp. Where two codes claim
// the same part one wording remains, as with d over c and h over f.
TEST(AbdominalDescribers, Stomach)
{
    // The flow flag cannot be worked out from the text. Code j has a CDFI clause even in B-mode
    // and leaves the flag off, while k in B-mode loses its CDFI clause and still sets the flag. A
    // finding such as k takes the place of 未见明显肿块和溃疡灶, but n is put in after the cardia and leaves
    // that clause standing.
    check(describeStomach, {
        {"b alone, colour", "b", C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃部胃壁呈弥漫性、均匀性、对称性增厚，回声减低，粘膜明显水肿，皱襞肿胀，胃部胃腔相对变小，未见明显肿块和溃疡灶，胃壁蠕动减弱，幽门管关闭欠佳，十二指肠球形态大小及内部回声未见异常。", false},
        {"b alone, B-mode", "b", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃部胃壁呈弥漫性、均匀性、对称性增厚，回声减低，粘膜明显水肿，皱襞肿胀，胃部胃腔相对变小，未见明显肿块和溃疡灶，胃壁蠕动减弱，幽门管关闭欠佳，十二指肠球形态大小及内部回声未见异常。", false},
        {"a ptosis, e mucosa empties the wall", "ae", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃小弯位于脐下mm，胃下界位于脐下mm，胃壁层次均匀清晰连续，粘膜层增厚回声粗糙，可见粘膜呈绒球样中高回声团突入胃腔，肌层回声正常，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", false},
        {"c mucosa", "c", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜稍水肿，皱襞略肿胀，以胃小弯或胃窦部改变明显，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", false},
        {"d overrides c whatever the tick order", "dc", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜层变薄，皱襞稀少，以胃体部或胃窦部改变明显，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", false},
        {"h overrides f", "hf", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球部形态欠规则，面积偏小，其前壁可见mmXmm的附壁强回声斑，局部壁呈低回声增厚，球壁粘膜皱襞略增粗。", false},
        {"f duodenum", "f", C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球部形态尚规则，面积变小，粘膜增厚水肿，未见明显溃疡灶，球部充盈有激惹征象。", false},
        {"g ulcer then i polyp", "ig", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，胃局部胃壁呈低回声增厚，范围约mmXmm，粘膜面可见一mmXmm凹陷，表面附着少量不规则强回声斑，局部壁层次不清，病灶周边粘膜皱襞增粗，胃部见一中/低回声小肿块，大小mmXmm，自粘膜面向胃腔内隆起，表面尚光滑，随蠕动而移动但不消失，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", false},
        {"j cardia keeps its CDFI clause without the flag", "j", B, "胃饮水600ml扫查，贲门管壁增厚形态失常层次不清，局部见一不均质低回声包块突向管腔，大小mmXmmXmm，管腔明显变窄，液体通过缓慢或受阻，CDFI增厚管壁内见多条细条状彩色血流，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", false},
        {"k colour", "k", C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，胃壁局限性不规则增厚，最厚达mm，范围达mm，层次紊乱回声减低，其粘膜面见一mm深的火山口状凹陷，表面见强回声斑块附着，浆膜连续（或不连续，和周围组织粘连浸润），CDFI增厚胃壁内见多条细条状彩色血流，病灶胃壁蠕动僵硬，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", true},
        {"k B-mode", "k", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，胃壁局限性不规则增厚，最厚达mm，范围达mm，层次紊乱回声减低，其粘膜面见一mm深的火山口状凹陷，表面见强回声斑块附着，浆膜连续（或不连续，和周围组织粘连浸润），病灶胃壁蠕动僵硬，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", true},
        {"l empties the pylorus", "l", C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内见大量潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，幽门管处胃壁不规则增厚，呈一mmXmmXmm包块，层次不清，粘膜破溃，表面高低不平，管腔明显变窄，CDFI增厚胃壁内见多条细条状彩色血流，病灶胃壁蠕动僵硬，十二指肠球形态大小及内部回声未见异常。", true},
        {"m colour", "m", C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，胃部胃壁粘膜下见一欠类圆形低回声实性团块，大小mmXmmXmm，边界清晰，局部粘膜完整//局部粘膜表面见一mm溃疡凹陷，周围胃壁层次清晰，CDFI病灶内血流信号丰富，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", true},
        {"n finding joins the cardia", "n", C, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，贲门胃底部粘膜下见多条管状无回声，管径约mm，部分扭曲成团，向胃腔内突起，CDFI内见丰富的血流信号，PW为低速静脉频谱，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", true},
        {"n B-mode", "n", B, "胃饮水600ml扫查，贲门形态规整，液体通过顺利，贲门胃底部粘膜下见多条管状无回声，管径约mm，部分扭曲成团，向胃腔内突起，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。", true},
    });
}

// Precedence is settled part by part. For the bile duct outside the liver, k beats j, j turns m's
// dilatation sentence into the stone sentence, and y silences m but is appended after j. In these
// cases the clause 肝内管状结构无扩张 is gone as well, so a change to one of these codes touches two parts
// of the text.
TEST(AbdominalDescribers, Liver)
{
    // Case bc keeps the default capsule wording 被膜光滑连续 and not b's 边缘稍钝, which shows that c wins
    // there. Findings follow the order of the rules: xn puts n first, and urq gives q, r, u. The
    // cyst e sets the flag in both report types, while the stones g and h leave it off even in
    // colour. Case d expects an ASCII comma after 内径mm, and the exact comparison fails if that is
    // changed.
    check(describeLiver, {
        {"e colour: the cyst ending loses its full stop", "e", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"e B-mode", "e", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"a enlarged, s coarse", "sa", B, "肝脏增大，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声弥漫性增粗，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", false},
        {"b fatty", "b", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑，边缘稍钝，实质回声细密增强，深部肝组织回声衰减，肝内管状结构无扩张/不欠清晰，门脉主干内径mm，肝外胆管内径mm。", false},
        {"c wins over b", "bc", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声细密增强，深部肝组织回声衰减，肝叶实质内见一欠规则均匀低回声区，范围mmXmm，边缘清晰无声晕，低回声区无血管绕行或中断现象，肝内管状结构无扩张/不欠清晰，门脉主干内径mm，肝外胆管内径mm。", false},
        {"d congestion", "d", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声减低均匀，肝静脉增宽，内径mm,门脉主干内径mm，肝外胆管内径mm。", false},
        {"t cirrhosis", "t", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，表面不光滑呈波浪状，肝缘钝，实质回声粗糙增强，肝静脉变细走行迂曲，门脉主干内径mm，肝外胆管内径mm。", false},
        {"g and h are plain text", "hg", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一强回声团伴声影，大小mmXmm，肝叶探及沿肝内胆管走行方向分布的斑点样、串珠样、条带样强回声，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", false},
        {"i stone in the hepatic ducts wins over l", "li", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，左右肝管内探及一等/高回声团，其后方有声影，大小mmXmm，阻塞部位以上肝管扩张，门脉主干内径mm，肝外胆管内径mm。", false},
        {"l dilatation", "l", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内胆管树叉样扩张，门脉主干内径mm，肝外胆管内径mm。", false},
        {"m with j: the stone sentence", "mj", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，门脉主干内径mm，肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm。", false},
        {"m alone: the dilatation sentence", "m", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，门脉主干内径mm，肝外胆管增宽，内径mm，远端因胃肠气体干扰未显示。", false},
        {"k overrides j", "jk", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，门脉主干内径mm，肝外胆管内探及一条平行双线状强回声带，宽2—5mm，前端圆钝，有蠕动，近端胆管轻度扩张。", false},
        {"m with y: only the y finding", "my", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，门脉主干内径mm，肝外胆管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊，CDFI内部见点状血流信号。", true},
        {"j then y finding appended", "yj", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，门脉主干内径mm，肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm，肝外胆管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊。", true},
        {"findings in rule order, not tick order", "xn", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一不均质低回声区，大小mmXmmXmm，边缘模糊，后方回声无明显改变，CDFI病灶周边血流丰富，肝叶实质内探及多个类圆形欠均质高/等/低回声团块，最大的mmXmmXmm，边界欠清有声晕呈靶环征，内部回声不均，CDFI团块周边见彩色血流绕行，内部未见明显血流信号，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"o and p share the n ending", "po", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一混合回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内部不规则无回声区内散在斑片状高回声，肝叶实质内探及一无回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内壁不整，无回声区内漂浮点状低回声，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"q, r and u", "urq", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶见一类圆形/不规则形欠均质低回声区，大小mmXmmXmm，边界欠/清晰，无包膜无声晕，后方回声无明显改变，CDFI：病灶内部及周边未见明显的血流信号，肝叶见一形态欠规则高/低/等回声区，大小mmXmmXmm，边界清晰，无声晕，病灶中央可见星芒样发出细条索样高回声向周围放射状分布，CDFI：病灶中央有粗大动脉向四周放射，呈高速低阻动脉血流，肝叶见一类圆形低/等/高回声区，大小mmXmmXmm，内部回声均匀细密，边界清晰有包膜，后方回声无改变，CDFI：病灶内见丰富点条状血流信号，其周边可见彩色血流环绕或分支进入病灶内，PW可探及持续低速静脉频谱及低速低阻动脉频谱，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"v keeps both alternatives", "v", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边缘有低回声晕，CDFI团块周边见彩色血流环绕，内部血流信号丰富，呈高速高阻频谱，//，CDFI团块周边见彩色血流绕行，内部未见明显血流信号，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"w empties the ducts", "w", B, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边界模糊，团块周围肝内胆管壁增厚向管腔隆起，病灶阻塞胆管致远端小胆管扩张，门脉主干内径mm，肝外胆管内径mm。", true},
        {"w colour", "w", C, "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边界模糊，团块周围肝内胆管壁增厚向管腔隆起，病灶阻塞胆管致远端小胆管扩张，CDFI团块内部血流稀少，门脉主干内径mm，肝外胆管内径mm。", true},
    });
}

// Codes n and o replace the whole text, and n wins when both are ticked. They do not reset the
// flow flag: jn has just the sentence 餐后胆囊未显示。 and still expects true because j was applied before
// it, whereas an expects false.
TEST(AbdominalDescribers, Gallbladder)
{
    // Stones take over the closing clause 囊腔内未见异常回声, with g winning over f, while e also removes
    // the clause on the bile. Code h stands for the whole organ, so f adds nothing to it, but j is
    // applied later and still adds its finding. Wall changes differ in the flag: c sets it even in
    // B-mode, b and k do not.
    check(describeGallbladder, {
        {"a enlarged", "a", B, "胆囊增大，长径mm，横径mm，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。", false},
        {"b oedema", "b", B, "胆囊形态大小正常，囊壁增厚呈双边影，厚mm，胆汁透声性好，囊腔内未见异常回声。", false},
        {"c colour", "c", C, "胆囊增大，长径mm，横径mm，囊壁增厚呈双边影，回声粗乱，厚mm，CDFI囊壁有短条状血流信号，胆汁透声差充满细点状回声，囊腔内未见异常回声。", true},
        {"c B-mode", "c", B, "胆囊增大，长径mm，横径mm，囊壁增厚呈双边影，回声粗乱，厚mm，胆汁透声差充满细点状回声，囊腔内未见异常回声。", true},
        {"d chronic", "d", B, "胆囊较正常偏小，囊壁增厚毛糙，厚mm，胆汁透声性好，囊腔内未见异常回声。", false},
        {"e sediment empties the bile", "e", B, "胆囊形态大小正常，壁薄光滑，胆囊内见小点状、絮状弱/等回声沉积于胆囊低位，结构松散，后方无声影，可随体位移动或飘浮。", false},
        {"f stone", "f", B, "胆囊形态大小正常，壁薄光滑，胆汁透声性好，胆囊内见一等高回声团不伴声影，大小mmXmm，随体位移动。", false},
        {"g overrides f", "gf", B, "胆囊形态大小正常，壁薄光滑，胆汁透声性好，胆囊内见大小不等的等高回声颗粒位于胆囊低位，随体位移动，总大小mmXmm，后方无明显/有声影。", false},
        {"h filled with stones", "hf", C, "胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。", false},
        {"h then j writes a wall again", "hj", C, "胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动，CDFI团块内无明显血流信号，", true},
        {"j with i: wall stone with the polyp's ending", "ji", C, "胆囊形态大小正常，胆囊壁内见一强回声斑伴彗尾征，大小mmXmm，不随体位改变而移动，，CDFI团块内无明显血流信号，胆汁透声性好，囊腔内未见异常回声。", true},
        {"i alone", "i", C, "胆囊形态大小正常，胆囊壁内见一强回声斑伴彗尾征，大小mmXmm，不随体位改变而移动，胆汁透声性好，囊腔内未见异常回声。", false},
        {"k", "k", B, "胆囊形态大小正常，囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，小囊腔内有斑点状高回声伴彗尾征，胆汁透声性好，囊腔内未见异常回声。", false},
        {"l colour", "l", C, "胆囊形态大小正常，胆囊壁见一等回声团块向腔内突出，大小mmXmmXmm，无声影，基底部较窄，CDFI：未见明显血流信号，胆汁透声性好，囊腔内未见异常回声。", true},
        {"m B-mode", "m", B, "胆囊形态大小正常，胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm，胆汁透声性好，囊腔内未见异常回声。", true},
        {"n with anything else", "an", C, "餐后胆囊未显示。", false},
        {"n before o", "on", B, "餐后胆囊未显示。", false},
        {"o without n", "ao", C, "胆囊未探及。", false},
        {"n keeps the flag of an earlier finding", "jn", C, "餐后胆囊未显示。", true},
    });
}

// Later rules overwrite what earlier ones wrote. Case ca expects the same text as c alone, and ha
// expects h's wording with no trace of a. Code j comes last and replaces the text but not the
// flag, so hj is true and aj is false.
TEST(AbdominalDescribers, Pancreas)
{
    // Two endings are in use. Codes a, c, d and h close with 胰周未见异常回声 and b with a band of fluid
    // around the organ, while e, f, g and i close with 胰周动静脉走行正常. Findings of the second group can
    // stand together, and gfi lists them as i, f, g. The flag there comes from i and g, since f
    // alone leaves it off.
    check(describePancreas, {
        {"a keeps the duct", "a", B, "胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，边缘光滑清晰，实质回声均匀减低，主胰管无扩张，胰周未见异常回声。", false},
        {"b", "b", B, "胰腺增大形态失常，胰头mm，胰体mm，胰尾mm，边缘模糊不规则，实质回声不均，主胰管扩张，内径mm，胰周可见环绕胰腺的低/无回声带。", false},
        {"c", "c", B, "胰腺稍增大/大小正常/体积缩小，胰头mm，胰体mm，胰尾mm，形态僵硬，边缘欠清晰不规整，实质回声增强/减低不均匀，主胰管扭曲扩张，内径mm，胰周未见异常回声。", false},
        {"c is applied after a", "ca", B, "胰腺稍增大/大小正常/体积缩小，胰头mm，胰体mm，胰尾mm，形态僵硬，边缘欠清晰不规整，实质回声增强/减低不均匀，主胰管扭曲扩张，内径mm，胰周未见异常回声。", false},
        {"d empties the outline", "d", B, "胰腺实质回声增粗，表面欠光滑，胰部见一形态较规整较均质低回声肿块，大小mmXmmXmm，边缘不清，内见一斑点状钙化灶，肿块内有胰管贯穿，肿块后方回声增强/无衰减，主胰管无/轻度扩张，内径mm，胰周未见异常回声。", false},
        {"h colour", "h", C, "胰腺不规则增大形态失常，胰头mm，胰体mm，胰尾mm，胰部见一形态不规则不均质低回声团块，大小mmXmmXmm，边缘不清，后方回声衰减，CDFI内部可见少许点状血流信号，主胰管扩张，内径mm，胰周未见异常回声。", true},
        {"h B-mode, after a", "ha", B, "胰腺不规则增大形态失常，胰头mm，胰体mm，胰尾mm，胰部见一形态不规则不均质低回声团块，大小mmXmmXmm，边缘不清，后方回声衰减，主胰管扩张，内径mm，胰周未见异常回声。", true},
        {"i insulinoma", "i", C, "胰腺形态大小正常，轮廓规整，实质回声均匀，胰部实质内见一类圆形均质低回声团块，大小mmXmmXmm，边界清晰光滑，CDFI团块内血流信号丰富，主胰管无扩张，胰周动静脉走行正常。", true},
        {"e stones in the duct", "e", B, "胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰管内见数个强回声团，胰周动静脉走行正常。", false},
        {"f cyst is plain text", "f", C, "胰腺形态大小正常，轮廓规整，实质回声均匀，胰部实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，透声性好，主胰管无扩张，胰周动静脉走行正常。", false},
        {"i, f, g in that order", "gfi", C, "胰腺形态大小正常，轮廓规整，实质回声均匀，胰部实质内见一类圆形均质低回声团块，大小mmXmmXmm，边界清晰光滑，CDFI团块内血流信号丰富，胰部实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，透声性好，胰部见一类圆形无回声区，大小mmXmmXmm，内壁不光滑，内部回声不清晰，可见碎屑样回声，CDFI无回声区内无彩色血流，主胰管无扩张，胰周动静脉走行正常。", true},
        {"g B-mode", "g", B, "胰腺形态大小正常，轮廓规整，实质回声均匀，胰部见一类圆形无回声区，大小mmXmmXmm，内壁不光滑，内部回声不清晰，可见碎屑样回声，主胰管无扩张，胰周动静脉走行正常。", true},
        {"j with anything else", "aj", C, "胰腺因胃肠气干扰未显示。", false},
        {"j keeps the flag of h", "hj", C, "胰腺因胃肠气干扰未显示。", true},
    });
}

// Some codes add a finding and others take over a part. In hd both findings appear, d first. In di
// the parenchyma wording of i leaves no room for d's finding, and j in turn displaces i. Code g
// removes everything else, so b and d leave no trace in gbd.
TEST(AbdominalDescribers, Spleen)
{
    // The default size clause 厚径mm,长径mm has an ASCII comma, while the enlarged one of code a has a
    // full-width comma; both are compared exactly. Case dm expects the flag off although d is
    // ticked, unlike the gallbladder's jn and the pancreas's hj, where the flag outlives the
    // replaced text. Code l wins over m.
    check(describeSpleen, {
        {"b alone: the final mm becomes the full stop", "b", B, "脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径。", false},
        {"a", "a", B, "脾脏增大，厚径mm，长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。", false},
        {"c", "c", B, "脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾实质内见一强回声团伴声影，大小mmXmm，脾门处脾静脉内径未见增宽。", false},
        {"d then h", "hd", C, "脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强，CDFI病灶内无血流信号，脾实质内见一楔形低回声区，大小mmXmmXmm，底部宽朝向包膜，尖端指向脾门，CDFI病灶内无血流信号，脾内树枝状血流到达病灶前中断，脾门处脾静脉内径未见增宽。", true},
        {"e B-mode", "e", B, "脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾实质内见一类圆形高回声团块，大小mmXmmXmm，边界清晰，脾门处脾静脉内径未见增宽。", true},
        {"f accessory spleen", "f", C, "脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径未见增宽，脾脏旁近脾门处另见一类圆形肿物，大小mmXmmXmm，内部回声与脾回声相同，包膜光滑，CDFI见肿物血管与脾血管相通。", true},
        {"g ectopic spleen empties the rest", "gbd", C, "脾区未探及脾，腹部发现一轮廓形状及内部回声与脾相似的肿块，大小mmXmmXmm，有类似脾门结构，CDFI血流分布与脾相似。", true},
        {"i replaces the parenchyma", "di", B, "脾脏形态大小正常，厚径mm,长径mm，大部分实质回声均匀，包膜下见一梭形/不规则形低回声区，大小mmXmmXmm，脾门处脾静脉内径未见增宽。", true},
        {"j overrides i", "ij", C, "脾脏形态大小正常，厚径mm,长径mm，脾包膜完整，实质内见一不规则形/片状/线状高回声区，大小mmXmmXmm，CDFI高回声区未见血流信号，脾门处脾静脉内径未见增宽。", true},
        {"k adds the perisplenic fluid", "k", C, "脾脏形态大小正常，厚径mm,长径mm，脾包膜连续性中断，实质内见一回声不均区，大小mmXmmXmm，CDFI回声不均区未见血流信号，脾门处脾静脉内径未见增宽，脾周可见无回声区。", true},
        {"l and m", "ml", C, "脾被肺下界掩盖未显示。", false},
        {"m with a finding", "dm", C, "脾未探及。", false},
    });
}

// Codes a, b, c and d are alternative descriptions of the whole organ, and the tables fix that a
// beats b and c beats d whichever was ticked first. Code e is an addition to them. Ticked alone it
// borrows a's description together with a's colour clause and flag.
TEST(AbdominalDescribers, Appendix)
{
    // The stone clause of e changes with its host: 管腔内另见 with a and b, 管腔内见 with c or alone, and
    // 弱回声区内见 with d. It also has to sit inside the text, before the CDFI clause in colour and, for
    // b and c, before the surroundings of the wall. An unknown code such as z gives an empty text
    // with the flag off, not a default description.
    check(describeAppendix, {
        {"a colour", "a", C, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，CDFI管壁内有点条状血流信号，周边血流信号增多。", true},
        {"a B-mode", "a", B, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声。", true},
        {"a wins over b", "ba", C, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，CDFI管壁内有点条状血流信号，周边血流信号增多。", true},
        {"a with e", "bea", C, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，管腔内另见一强回声团伴声影，大小mmXmm，CDFI管壁内有点条状血流信号，周边血流信号增多。", true},
        {"b", "b", C, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径>10mm，管壁毛糙呈强弱相间回声，厚mm，管腔内呈弱回声散在点状回声，管壁周围见少许无回声区，周边见增厚的高回声肠系膜聚集，CDFI管壁及周边血流信号增多。", true},
        {"b with e: stone clause before the wall", "eb", C, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径>10mm，管壁毛糙呈强弱相间回声，厚mm，管腔内呈弱回声散在点状回声，管腔内另见一强回声团伴声影，大小mmXmm，管壁周围见少许无回声区，周边见增厚的高回声肠系膜聚集，CDFI管壁及周边血流信号增多。", true},
        {"c wins over d", "dc", C, "右下腹阑尾区探及一形态失常的低回声盲管样结构，盲端游离，另一端接盲肠，长约mm，直径>15mm，管壁轮廓层次模糊，厚薄不均，最厚处达mm，局部连续性中断，管腔内呈密集点状弱回声，管壁周围见不规则无回声区，周边见增厚的高回声肠系膜聚集包裹，CDFI病灶周边血流信号增多。", true},
        {"c with e, B-mode", "ce", B, "右下腹阑尾区探及一形态失常的低回声盲管样结构，盲端游离，另一端接盲肠，长约mm，直径>15mm，管壁轮廓层次模糊，厚薄不均，最厚处达mm，局部连续性中断，管腔内呈密集点状弱回声，管腔内见一强回声团伴声影，大小mmXmm，管壁周围见不规则无回声区，周边见增厚的高回声肠系膜聚集包裹。", true},
        {"d with e", "de", C, "右下腹阑尾区探及一mmXmmXmm形态不规则杂乱不均的弱回声区，位置固定，边界模糊，周边见增厚的高回声肠系膜聚集包裹，弱回声区内见一强回声团伴声影，大小mmXmm，CDFI病灶周边可见血流信号。", true},
        {"e alone", "e", C, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，管腔内见一强回声团伴声影，大小mmXmm，CDFI管壁内有点条状血流信号，周边血流信号增多。", true},
        {"e alone, B-mode", "e", B, "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，管腔内见一强回声团伴声影，大小mmXmm。", true},
        {"no known code", "z", C, "", false},
    });
}

// Each code contributes a complete description, and several are joined in code order with a comma
// where the full stop would stand. In fcb the opening 腹部扫查见 therefore comes three times, for b, c
// and f.
TEST(AbdominalDescribers, Bowel)
{
    // Codes a, b and c share their beginning and end and differ in the clause on the folds. They
    // mention no blood flow and leave the flag off even in colour. The flag in ea thus comes from
    // e, and d and f set it in B-mode too, where their CDFI clauses are left out.
    check(describeBowel, {
        {"a and e colour", "ea", C, "腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，粘膜皱襞呈长鱼刺状，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动，腹部探及一mmXmmXmm低回声包块，包块近中心部位可见气体强回声，纵切面呈假肾征，横切面呈靶环，CDFI低回声内血流信号丰富。", true},
        {"a alone has no ending and no flag", "a", C, "腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，粘膜皱襞呈长鱼刺状，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动。", false},
        {"b", "b", B, "腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，粘膜皱襞短而稀疏，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动。", false},
        {"c", "c", C, "腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，扩张肠管呈较大的分节袋状，皱襞粗大呈火柴头状，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动。", false},
        {"d colour", "d", C, "右下腹部探及一包块样回声，大小mmXmmXmm，纵切面中央为带状高回声，两侧呈对称的多层结构，呈套袖征，横切面呈同心圆征，外圆轮廓光滑完整，外圆内呈较厚的环状低回声，部分肠管扩张蠕动亢进，CDFI包块内可见星点状血流信号。", true},
        {"d B-mode", "d", B, "右下腹部探及一包块样回声，大小mmXmmXmm，纵切面中央为带状高回声，两侧呈对称的多层结构，呈套袖征，横切面呈同心圆征，外圆轮廓光滑完整，外圆内呈较厚的环状低回声，部分肠管扩张蠕动亢进。", true},
        {"f keeps both alternatives", "f", C, "腹部扫查见腹部肠系膜间多个大小不等的椭圆形低回声结节，最大的大小mmXmmXmm，纵横比＞2，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构，CDFI结节内及门区未见明显血流信号，//结节内见点状血流信号，结节门区可见点条状血流信号。", true},
        {"b, c, f in code order", "fcb", B, "腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，粘膜皱襞短而稀疏，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动，腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，扩张肠管呈较大的分节袋状，皱襞粗大呈火柴头状，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动，腹部扫查见腹部肠系膜间多个大小不等的椭圆形低回声结节，最大的大小mmXmmXmm，纵横比＞2，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构。", true},
    });
}

// Normalising leaves one full stop, at the very end, whatever codes are ticked.
TEST(AbdominalDescribers, NormalisedTextsEndInTheirOnlyFullStop)
{
    // Gallbladder and appendix are not held to this rule. The gallbladder table expects a full
    // stop inside the text for hj.
    const Describer normalising[] = {describeStomach, describeLiver, describePancreas, describeSpleen,
                                     describeBowel};
    const QString fullStop = QString::fromUtf8("。");
    for (Describer describe : normalising) {
        // Covers 25 codes in two report types for five organs, 250 texts in all. Codes without a
        // rule for an organ are run too, and the first slot is a ticked twice.
        for (char code = 'a'; code <= 'y'; ++code) {
            for (ReportType type : {C, B}) {
                // "a" is a disease of every organ here, so no text is empty.
                const QString slot = QString(QLatin1Char(code)) + QStringLiteral("a");
                const QString text = describe(slot, type).text;
                SCOPED_TRACE(slot.toStdString() + " " + text.toStdString());
                // Needed beside the next check: for an empty text indexOf gives -1 and size() - 1
                // is also -1, so the comparison below would pass.
                EXPECT_TRUE(text.endsWith(fullStop));
                // indexOf finds the first full stop, and the mark is a single QChar. If the first
                // one is at the last position, there is no other.
                EXPECT_EQ(text.indexOf(fullStop), text.size() - 1);
            }
        }
    }
}

// Wordings that once were misspelt never come back, whatever is ticked.
TEST(AbdominalDescribers, MendedWordingsOnly)
{
    // The tables above hold the accepted forms, such as 600ml, 彗尾征 and 形态僵硬, but just for the
    // slots they list. This test searches the output of each code.
    const char *const misspelt[] = {"胃饮水600mm扫查，", "慧尾征", "胆囊未探及示。", "形态疆硬"};
    const Describer all[] = {describeStomach, describeLiver, describeGallbladder, describePancreas,
                             describeSpleen, describeAppendix, describeBowel};
    QString every;
    for (char code = 'a'; code <= 'y'; ++code)
        every += QLatin1Char(code);
    for (Describer describe : all) {
        for (char code = 'a'; code <= 'y'; ++code) {
            // Both slots are needed. With everything ticked an overriding code hides others: the
            // gallbladder's n replaces the whole text, so i's wording is reached when i is ticked
            // alone. The full slot in turn reaches wordings that need several codes together.
            for (const QString &slot : {QString(QLatin1Char(code)), every}) {
                // Colour is enough for the slots the tables give in both types, since there the
                // colour text adds clauses to the B-mode one and drops none. An empty text, as
                // from the appendix for an unknown code, passes.
                const QString text = describe(slot, C).text;
                for (const char *wrong : misspelt)
                    EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << text.toStdString();
            }
        }
    }
}

} // namespace
