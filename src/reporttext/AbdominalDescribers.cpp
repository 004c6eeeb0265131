// The describers of the stomach, liver, gallbladder, pancreas, spleen,
// appendix and bowel. Each starts from segments that together read as a
// normal report of the organ, lets every ticked disease (one code letter of
// the slot text) replace segments or add findings, and joins the segments.
// The sentences come first, organ by organ; the rules follow below them in
// the order in which they apply, so that a later rule overrides an earlier.
#include "DescriberSupport.h"
#include "Describers.h"
#include "Normalise.h"
#include "NormalSentences.h"

#include "GbkText.h"

namespace report {
namespace {

using namespace describing;

// A sentence added for one code; without an ending it is plain text and does
// not set the flow flag.
struct CodeSentence {
    // Matched with has(), so the place of the letter in the slot text does not matter; the row
    // order of the table decides the order of the added sentences.
    char code;
    // A text that has an ending stops without punctuation, because the ending supplies it. A text
    // without one closes itself, as liver code g does with a comma and h with a full stop.
    const char *text;
    const FlowEnding *ending;
};

// ---- Stomach (slot 7) ----------------------------------------------------
namespace stomach {
const char *const kWaterIntake = "胃饮水600ml扫查，";
const char *const kCardia = "贲门形态规整，液体通过顺利，";
const char *const kRetention = "胃内未见潴留食物，";
// No code replaces this clause or kWaterIntake. Both go straight into the final join instead of
// being held in a segment.
const char *const kWallLayers = "胃壁层次均匀清晰连续，";
const char *const kWall = "胃壁厚度正常，";
const char *const kMucosa = "粘膜皱襞无明显增粗，";
const char *const kPeristalsis = "胃蠕动正常，";
const char *const kPylorus = "幽门开放自然，";
const char *const kDuodenum = "十二指肠球形态大小及内部回声未见异常。";
// Stands only when none of g, i, k, l and m has filled the lesion segment.
const char *const kNoLesion = "未见明显肿块和溃疡灶，";

const char *const kPtosis = "胃小弯位于脐下mm，胃下界位于脐下mm，";                       // a
const char *const kErosivePylorus = "幽门管关闭欠佳，";               // b
const char *const kErosivePeristalsis = "胃壁蠕动减弱，";
const char *const kErosiveMucosa = "粘膜明显水肿，皱襞肿胀，胃部胃腔相对变小，";
const char *const kErosiveWall = "胃部胃壁呈弥漫性、均匀性、对称性增厚，回声减低，";
const char *const kSuperficialMucosa = "粘膜稍水肿，皱襞略肿胀，以胃小弯或胃窦部改变明显，";            // c
const char *const kAtrophicMucosa = "粘膜层变薄，皱襞稀少，以胃体部或胃窦部改变明显，";               // d
const char *const kHypertrophicMucosa = "粘膜层增厚回声粗糙，可见粘膜呈绒球样中高回声团突入胃腔，肌层回声正常，";           // e
const char *const kBulbitisDuodenum = "十二指肠球部形态尚规则，面积变小，粘膜增厚水肿，未见明显溃疡灶，球部充盈有激惹征象。";             // f
const char *const kDuodenalUlcer = "十二指肠球部形态欠规则，面积偏小，其前壁可见mmXmm的附壁强回声斑，局部壁呈低回声增厚，球壁粘膜皱襞略增粗。";                // h
const char *const kGastricUlcer = "胃局部胃壁呈低回声增厚，范围约mmXmm，粘膜面可见一mmXmm凹陷，表面附着少量不规则强回声斑，局部壁层次不清，病灶周边粘膜皱襞增粗，";                 // g
const char *const kPolyp = "胃部见一中/低回声小肿块，大小mmXmm，自粘膜面向胃腔内隆起，表面尚光滑，随蠕动而移动但不消失，";                        // i
const char *const kCardiaCancer = "贲门管壁增厚形态失常层次不清，局部见一不均质低回声包块突向管腔，大小mmXmmXmm，管腔明显变窄，液体通过缓慢或受阻，CDFI增厚管壁内见多条细条状彩色血流，";                 // j
// Shared by k and l, so it has to be declared before the two findings that use it. Both wordings
// end in a comma because peristalsis or the duodenum still follows in the same sentence.
const FlowEnding kCancerEnding{"，CDFI增厚胃壁内见多条细条状彩色血流，", "，"};
const Finding kBodyCancer{"胃壁局限性不规则增厚，最厚达mm，范围达mm，层次紊乱回声减低，其粘膜面见一mm深的火山口状凹陷，表面见强回声斑块附着，浆膜连续（或不连续，和周围组织粘连浸润）", kCancerEnding};         // k
const char *const kStiffPeristalsis = "病灶胃壁蠕动僵硬，";
const Finding kPyloricCancer{"幽门管处胃壁不规则增厚，呈一mmXmmXmm包块，层次不清，粘膜破溃，表面高低不平，管腔明显变窄", kCancerEnding};      // l
const char *const kFullRetention = "胃内见大量潴留食物，";
const Finding kStromalTumour{"胃部胃壁粘膜下见一欠类圆形低回声实性团块，大小mmXmmXmm，边界清晰，局部粘膜完整//局部粘膜表面见一mm溃疡凹陷，周围胃壁层次清晰", {"，CDFI病灶内血流信号丰富，", "，"}}; // m
const Finding kVarices{"贲门胃底部粘膜下见多条管状无回声，管径约mm，部分扭曲成团，向胃腔内突起", {"，CDFI内见丰富的血流信号，PW为低速静脉频谱，", "，"}};       // n
} // namespace stomach

// ---- Liver (slot 1) ------------------------------------------------------
namespace liver {
const char *const kSize = "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，";
const char *const kSizeEnlarged = "肝脏增大，左叶前后径mm，右叶最大斜径mm，";                 // a
const char *const kParenchyma = "实质回声均匀，";
const char *const kParenchymaCoarse = "实质回声弥漫性增粗，";             // s
const char *const kNonUniformFatDucts = "肝内管状结构无扩张/不欠清晰，";           // c
const char *const kNonUniformFatParenchyma = "实质回声细密增强，深部肝组织回声衰减，肝叶实质内见一欠规则均匀低回声区，范围mmXmm，边缘清晰无声晕，低回声区无血管绕行或中断现象。";
const char *const kNonUniformFatCapsule = "被膜光滑连续，";
const char *const kFattyDucts = "肝内管状结构无扩张/不欠清晰，";                   // b
const char *const kFattyParenchyma = "实质回声细密增强，深部肝组织回声衰减。";
const char *const kFattyCapsule = "被膜光滑，边缘稍钝，";
const char *const kDucts = "肝内管状结构无扩张，";
const char *const kCapsule = "被膜光滑连续，";
const char *const kCongestionVeins = "肝静脉增宽，内径mm,";              // d
const char *const kCongestionParenchyma = "实质回声减低均匀，";
const char *const kCirrhosisVeins = "肝静脉变细走行迂曲，";               // t
const char *const kCirrhosisParenchyma = "实质回声粗糙增强，";
const char *const kCirrhosisEdge = "肝缘钝，";
const char *const kCirrhosisCapsule = "表面不光滑呈波浪状，";
// No code touches this clause; it goes into the join of each liver description, just before the
// extrahepatic duct.
const char *const kPortalVein = "门脉主干内径mm，";
const char *const kHilarDuctStone = "左右肝管内探及一等/高回声团，其后方有声影，大小mmXmm，阻塞部位以上肝管扩张，";               // i
const char *const kIntrahepaticDilatation = "肝内胆管树叉样扩张，";       // l
const char *const kExtrahepaticStone = "肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm。";            // j
const char *const kAscaris = "肝外胆管内探及一条平行双线状强回声带，宽2—5mm，前端圆钝，有蠕动，近端胆管轻度扩张。";                      // k
const char *const kExtrahepaticDilatation = "肝外胆管增宽，内径mm，远端因胃肠气体干扰未显示。";       // m
// The fallback for the extrahepatic segment, used when none of j, k, m and y has filled it.
const char *const kExtrahepatic = "肝外胆管内径mm。";

// The liver endings close with a full stop in both wordings, so each lesion is a sentence of its
// own and several can follow one another in the parenchyma segment.
const FlowEnding kCystEnding{"，CDFI囊肿内无彩色血流信号。", "。"};
const FlowEnding kHaemangiomaEnding{"，CDFI病灶内部及周边未见血流信号。", "。"};
const FlowEnding kAbscessEnding{"，CDFI病灶周边血流丰富。", "。"};
const FlowEnding kPseudotumourEnding{"，CDFI：病灶内部及周边未见明显的血流信号。", "。"};
const FlowEnding kFocalHyperplasiaEnding{"，CDFI：病灶中央有粗大动脉向四周放射，呈高速低阻动脉血流。", "。"};
const FlowEnding kAdenomaEnding{"，CDFI：病灶内见丰富点条状血流信号，其周边可见彩色血流环绕或分支进入病灶内，PW可探及持续低速静脉频谱及低速低阻动脉频谱。", "。"};
// The colour wording holds two alternatives parted by //. describeLiver does not choose between
// them.
const FlowEnding kHepatomaEnding{"，CDFI团块周边见彩色血流环绕，内部血流信号丰富，呈高速高阻频谱。//，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。", "。"};
const FlowEnding kCholangiomaEnding{"，CDFI团块内部血流稀少。", "。"};
const FlowEnding kMetastasisEnding{"，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。", "。"};

// Appended to the parenchyma before the bile-duct rules.
const CodeSentence kEarlyParenchymaFindings[] = {
    {'e', "肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强", &kCystEnding},
    {'f', "肝叶实质内探及一类圆形低中高回声团块，大小mmXmmXmm，内部回声欠均匀，边缘回声清晰略增强无声晕", &kHaemangiomaEnding},
    {'g', "肝叶实质内探及一强回声团伴声影，大小mmXmm，", nullptr},
    {'h', "肝叶探及沿肝内胆管走行方向分布的斑点样、串珠样、条带样强回声。", nullptr},
};

// Appended to the parenchyma after the bile-duct rules.
const CodeSentence kLateParenchymaFindings[] = {
    {'n', "肝叶实质内探及一不均质低回声区，大小mmXmmXmm，边缘模糊，后方回声无明显改变", &kAbscessEnding},
    {'o', "肝叶实质内探及一混合回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内部不规则无回声区内散在斑片状高回声", &kAbscessEnding},
    {'p', "肝叶实质内探及一无回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内壁不整，无回声区内漂浮点状低回声", &kAbscessEnding},
    {'q', "肝叶见一类圆形/不规则形欠均质低回声区，大小mmXmmXmm，边界欠/清晰，无包膜无声晕，后方回声无明显改变", &kPseudotumourEnding},
    {'r', "肝叶见一形态欠规则高/低/等回声区，大小mmXmmXmm，边界清晰，无声晕，病灶中央可见星芒样发出细条索样高回声向周围放射状分布", &kFocalHyperplasiaEnding},
    {'u', "肝叶见一类圆形低/等/高回声区，大小mmXmmXmm，内部回声均匀细密，边界清晰有包膜，后方回声无改变", &kAdenomaEnding},
    {'v', "肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边缘有低回声晕", &kHepatomaEnding},
    {'w', "肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边界模糊，团块周围肝内胆管壁增厚向管腔隆起，病灶阻塞胆管致远端小胆管扩张", &kCholangiomaEnding},
    {'x', "肝叶实质内探及多个类圆形欠均质高/等/低回声团块，最大的mmXmmXmm，边界欠清有声晕呈靶环征，内部回声不均", &kMetastasisEnding},
};

// Belongs to the extrahepatic segment, not to the parenchyma, so its presence also keeps the
// normal duct sentence out.
const Finding kAmpullaryCancer{"肝外胆管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊", {"，CDFI内部见点状血流信号。", "。"}}; // y
} // namespace liver

// ---- Gallbladder (slot 2) ------------------------------------------------
namespace gallbladder {
const char *const kSize = "胆囊形态大小正常，";
const char *const kSizeEnlarged = "胆囊增大，长径mm，横径mm，";                 // a
const char *const kWall = "壁薄光滑，";
const char *const kWallOedema = "囊壁增厚呈双边影，厚mm，";                   // b
const char *const kBile = "胆汁透声性好，";
// Kept apart from kAcuteWall because the wall-stone rule (i) needs the ending again after it has
// replaced the wall text.
const FlowEnding kAcuteEnding{"，CDFI囊壁有短条状血流信号，", "，"};        // c
const char *const kAcuteWall = "囊壁增厚呈双边影，回声粗乱，厚mm";
const char *const kAcuteBile = "胆汁透声差充满细点状回声，";
const char *const kAcuteSize = "胆囊增大，长径mm，横径mm，";
const char *const kChronicWall = "囊壁增厚毛糙，厚mm，";                  // d
const char *const kChronicSize = "胆囊较正常偏小，";
// The lumen comes last in the join and the result is not normalised, so each lumen text has to
// bring the closing full stop itself.
const char *const kLumen = "囊腔内未见异常回声。";
const char *const kSediment = "胆囊内见小点状、絮状弱/等回声沉积于胆囊低位，结构松散，后方无声影，可随体位移动或飘浮。";                     // e
const char *const kStone = "胆囊内见一等高回声团不伴声影，大小mmXmm，随体位移动。";                        // f
const char *const kSandStones = "胆囊内见大小不等的等高回声颗粒位于胆囊低位，随体位移动，总大小mmXmm，后方无明显/有声影。";                   // g
// Written to the size segment while wall, bile and lumen are emptied. That is why it ends in a
// full stop: with h alone it is the whole report.
const char *const kFilledWithStones = "胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。";             // h
const FlowEnding kPolypEnding{"，CDFI团块内无明显血流信号，", "，"};        // j
const char *const kPolypWall = "胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动";
const char *const kAdenomyomatosisWall = "囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，小囊腔内有斑点状高回声伴彗尾征，"; // k
const FlowEnding kAdenomaEnding{"，CDFI：未见明显血流信号，", "，"};      // l
const char *const kAdenomaWall = "胆囊壁见一等回声团块向腔内突出，大小mmXmmXmm，无声影，基底部较窄";
const FlowEnding kCarcinomaEnding{"，CDFI低回声团块内有血流信号，PW呈动脉频谱，Vmaxcm/s，RI，", "，"};    // m
const char *const kCarcinomaWall = "胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm";
const char *const kWallStone = "胆囊壁内见一强回声斑伴彗尾征，大小mmXmm，不随体位改变而移动，";      // i
const char *const kNotShownAfterMeal = "餐后胆囊未显示。";            // n
const char *const kNotFound = "胆囊未探及。"; // o
} // namespace gallbladder

// ---- Pancreas (slot 3) ---------------------------------------------------
namespace pancreas {
// A row sets the five segments; nullptr leaves a segment unchanged. A row with
// a parenchyma ending writes its parenchyma as a finding.
struct Row {
    // 0 in kDefault, which is applied without a match; the rows of kRows carry the letter that
    // has() looks for.
    char code;
    const char *size;
    const char *outline;
    const char *parenchyma;
    // When set, the parenchyma text must stop without punctuation, since the ending adds it.
    const FlowEnding *parenchymaEnding;
    const char *duct;
    const char *surroundings;
};

const FlowEnding kCarcinomaEnding{"，CDFI内部可见少许点状血流信号，", "，"};

// Has to fill all five segments, because a nullptr in a later row falls back on what stands here.
const Row kDefault{0, "胰腺形态大小正常，", "轮廓规整，", "实质回声均匀，", nullptr, "主胰管无扩张，", "胰周动静脉走行正常。"};
// Applied from top to bottom, so for two ticked codes the lower row wins in each segment it sets.
// An empty string is not the same as nullptr: the outline "" of d and h erases the outline, while
// the nullptr duct of a keeps the default duct.
const Row kRows[] = {
    {'a', "胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，", "边缘光滑清晰，", "实质回声均匀减低，", nullptr, nullptr, "胰周未见异常回声。"},
    {'b', "胰腺增大形态失常，胰头mm，胰体mm，胰尾mm，", "边缘模糊不规则，", "实质回声不均，", nullptr, "主胰管扩张，内径mm，", "胰周可见环绕胰腺的低/无回声带。"},
    {'c', "胰腺稍增大/大小正常/体积缩小，胰头mm，胰体mm，胰尾mm，", "形态僵硬，边缘欠清晰不规整，", "实质回声增强/减低不均匀，", nullptr, "主胰管扭曲扩张，内径mm，", "胰周未见异常回声。"},
    {'d', "胰腺实质回声增粗，表面欠光滑，", "", "胰部见一形态较规整较均质低回声肿块，大小mmXmmXmm，边缘不清，内见一斑点状钙化灶，肿块内有胰管贯穿，肿块后方回声增强/无衰减，", nullptr, "主胰管无/轻度扩张，内径mm，", "胰周未见异常回声。"},
    {'h', "胰腺不规则增大形态失常，胰头mm，胰体mm，胰尾mm，", "", "胰部见一形态不规则不均质低回声团块，大小mmXmmXmm，边缘不清，后方回声衰减", &kCarcinomaEnding, "主胰管扩张，内径mm，", "胰周未见异常回声。"},
};

const Finding kInsulinoma{"胰部实质内见一类圆形均质低回声团块，大小mmXmmXmm，边界清晰光滑", {"，CDFI团块内血流信号丰富，", "，"}};       // i
// Added behind whatever the duct segment says, so with b it follows the dilated duct and its
// diameter.
const char *const kDuctStones = "胰管内见数个强回声团，";                             // e
const char *const kTrueCyst = "胰部实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，透声性好，";                               // f
const Finding kPseudocyst{"胰部见一类圆形无回声区，大小mmXmmXmm，内壁不光滑，内部回声不清晰，可见碎屑样回声", {"，CDFI无回声区内无彩色血流，", "，"}};        // g
} // namespace pancreas

// ---- Spleen (slot 4) -----------------------------------------------------
namespace spleen {
const char *const kSize = "脾脏形态大小正常，厚径mm,长径mm，";
const char *const kSizeEnlarged = "脾脏增大，厚径mm，长径mm，";                 // a
const char *const kHilum = "脾门处脾静脉内径未见增宽。";
const char *const kHilumVeinDilated = "脾门处脾静脉内径mm";             // b
const char *const kParenchyma = "实质回声均匀，";
const char *const kCalcification = "脾实质内见一强回声团伴声影，大小mmXmm，";                // c, after the parenchyma
const FlowEnding kLesionEnding{"，CDFI病灶内无血流信号，", "，"};
const FlowEnding kInfarctEnding{"，CDFI病灶内无血流信号，脾内树枝状血流到达病灶前中断，", "，"};
// These are added behind the homogeneous parenchyma clause and leave it standing, unlike the
// ruptures further down, which take its place.
const CodeSentence kParenchymaFindings[] = {
    {'d', "脾实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强", &kLesionEnding},
    {'e', "脾实质内见一类圆形高回声团块，大小mmXmmXmm，边界清晰", &kLesionEnding},
    {'h', "脾实质内见一楔形低回声区，大小mmXmmXmm，底部宽朝向包膜，尖端指向脾门", &kInfarctEnding},
};
const Finding kAccessorySpleen{"脾脏旁近脾门处另见一类圆形肿物，大小mmXmmXmm，内部回声与脾回声相同，包膜光滑", {"，CDFI见肿物血管与脾血管相通。", "。"}};  // f
const Finding kEctopicSpleen{"脾区未探及脾，腹部发现一轮廓形状及内部回声与脾相似的肿块，大小mmXmmXmm，有类似脾门结构", {"，CDFI血流分布与脾相似。", "。"}};    // g
// i, j, k: each replaces the whole parenchyma.
const Finding kSubcapsularRupture{"大部分实质回声均匀，包膜下见一梭形/不规则形低回声区，大小mmXmmXmm", {"，CDFI低回声区未见彩色血流信号，", "，"}};
const Finding kCentralRupture{"脾包膜完整，实质内见一不规则形/片状/线状高回声区，大小mmXmmXmm", {"，CDFI高回声区未见血流信号，", "，"}};
const Finding kTrueRupture{"脾包膜连续性中断，实质内见一回声不均区，大小mmXmmXmm", {"，CDFI回声不均区未见血流信号，", "，"}};
const char *const kPerisplenicFluid = "脾周可见无回声区。";
const char *const kHiddenByLung = "脾被肺下界掩盖未显示。";                 // l
const char *const kNotFound = "脾未探及。";                     // m
} // namespace spleen

// ---- Appendix (slot 8) ---------------------------------------------------
namespace appendix {
// With a faecalith (e) the stone clause goes before `stoneBefore`, or at the
// end when that is nullptr.
struct Row {
    char code;
    const char *sentence;
    // Its punctuation depends on where it goes. A clause put at the end (a, d) starts with a
    // comma; one inserted in the middle (b, c) ends with one.
    const char *stoneClause;
    // Must occur in the row's sentence, as the position found is used directly for the insertion.
    // The first occurrence counts, so the marker has to be longer than 管壁, which appears earlier
    // in the sentences of b and c.
    const char *stoneBefore;
    // Used for ReportType::Colour only; otherwise kBModeEnding closes the sentence. The text
    // therefore has to start with its own comma and end with its own full stop.
    const char *colourEnding;
};
// The first row whose code is ticked gives the whole text and the others are ignored, so the row
// order is a ranking. With a and c both ticked only a is described.
const Row kRows[] = {
    {'a', "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声", "，管腔内另见一强回声团伴声影，大小mmXmm", nullptr, "，CDFI管壁内有点条状血流信号，周边血流信号增多。"},
    {'b', "右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径>10mm，管壁毛糙呈强弱相间回声，厚mm，管腔内呈弱回声散在点状回声，管壁周围见少许无回声区，周边见增厚的高回声肠系膜聚集", "管腔内另见一强回声团伴声影，大小mmXmm，", "管壁周围", "，CDFI管壁及周边血流信号增多。"},
    {'c', "右下腹阑尾区探及一形态失常的低回声盲管样结构，盲端游离，另一端接盲肠，长约mm，直径>15mm，管壁轮廓层次模糊，厚薄不均，最厚处达mm，局部连续性中断，管腔内呈密集点状弱回声，管壁周围见不规则无回声区，周边见增厚的高回声肠系膜聚集包裹", "管腔内见一强回声团伴声影，大小mmXmm，", "管壁周围", "，CDFI病灶周边血流信号增多。"},
    {'d', "右下腹阑尾区探及一mmXmmXmm形态不规则杂乱不均的弱回声区，位置固定，边界模糊，周边见增厚的高回声肠系膜聚集包裹", "，弱回声区内见一强回声团伴声影，大小mmXmm", nullptr, "，CDFI病灶周边可见血流信号。"},
};
// Only the text and the colour wording are read from this finding; the other wording comes from
// kBModeEnding, as it does for the rows.
const Finding kFaecalithAlone{"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，管腔内见一强回声团伴声影，大小mmXmm", {"，CDFI管壁内有点条状血流信号，周边血流信号增多。", "。"}}; // e alone
const char *const kBModeEnding = "。";
} // namespace appendix

// ---- Bowel (slot 23) -----------------------------------------------------
namespace bowel {
// The three obstructions share one sentence and differ in its mucosal folds.
const char *const kObstruction = "腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，粘膜皱襞呈长鱼刺状，肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动。";
// Has to match the wording inside kObstruction character for character. If one of the two is
// edited alone, the replacement finds nothing and b and c would be described with jejunal folds.
const char *const kJejunalFolds = "粘膜皱襞呈长鱼刺状";
struct Row {
    char code;
    // Closes itself with a full stop when the row has no ending, as the obstructions do; otherwise
    // the ending adds the punctuation.
    const char *sentence;
    // nullptr keeps the sentence as it is, which is right for a and for the rows that do not use
    // kObstruction.
    const char *folds; // replaces the jejunal folds of the obstruction sentence
    FlowEnding ending; // no ending at all when both wordings are empty
};
// Each ticked row contributes a sentence, in this order, in contrast to the appendix table where
// the first match ends the search.
const Row kRows[] = {
    {'a', kObstruction, nullptr, {"", ""}},
    {'b', kObstruction, "粘膜皱襞短而稀疏", {"", ""}},
    {'c', kObstruction, "扩张肠管呈较大的分节袋状，皱襞粗大呈火柴头状", {"", ""}},
    {'d', "右下腹部探及一包块样回声，大小mmXmmXmm，纵切面中央为带状高回声，两侧呈对称的多层结构，呈套袖征，横切面呈同心圆征，外圆轮廓光滑完整，外圆内呈较厚的环状低回声，部分肠管扩张蠕动亢进", nullptr, {"，CDFI包块内可见星点状血流信号。", "。"}},
    {'e', "腹部探及一mmXmmXmm低回声包块，包块近中心部位可见气体强回声，纵切面呈假肾征，横切面呈靶环", nullptr, {"，CDFI低回声内血流信号丰富。", "。"}},
    {'f', "腹部扫查见腹部肠系膜间多个大小不等的椭圆形低回声结节，最大的大小mmXmmXmm，纵横比＞2，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构", nullptr, {"，CDFI结节内及门区未见明显血流信号。//结节内见点状血流信号，结节门区可见点条状血流信号。", "。"}},
};
} // namespace bowel

// ---- Rules ---------------------------------------------------------------

const char16_t kFullStop[] = u"\u3002";
const char16_t kComma[] = u"\uFF0C";



// Lives for one description. It is created with the report type, collects the flow flag while the
// rules run, and hands it over in done().
struct Result : FindingWriter {
    // A code sentence with an ending is a finding; one without is plain text.
    void add(QString &segment, const CodeSentence &sentence)
    {
        // The pointer decides, not the wording behind it: a sentence with an ending gets the
        // wording for the report type and marks the flow flag.
        if (sentence.ending)
            addFinding(segment, text(sentence.text), *sentence.ending);
        else
            segment += text(sentence.text);
    }
    // Copies the flag as it stands at the call, so it has to come after the last rule that can add
    // a finding.
    Described done(const QString &described) const { return {described, flow, false}; }
};

} // namespace

// Fills one string per part of the stomach with its normal text, lets the codes overwrite or
// extend these strings, and joins them in reading order. The order of the rules and the order of
// the join are independent of each other.
Described describeStomach(const QString &slot, ReportType type)
{
    using namespace stomach;
    Result r{type};
    // ptosis and lesions start empty: the first has no normal counterpart, and the second gets its
    // normal text only at the end, once it is known that no lesion was added.
    QString cardia = text(kCardia), retention = text(kRetention), ptosis, wall = text(kWall),
            mucosa = text(kMucosa), lesions, peristalsis = text(kPeristalsis),
            pylorus = text(kPylorus), duodenum = text(kDuodenum);

    if (has(slot, 'a'))
        ptosis = text(kPtosis);
    // Sets four segments, and the rules below may take back some of them. With b and c the wall,
    // peristalsis and pylorus stay erosive while the mucosa becomes the superficial one.
    if (has(slot, 'b')) {
        pylorus = text(kErosivePylorus);
        peristalsis = text(kErosivePeristalsis);
        mucosa = text(kErosiveMucosa);
        wall = text(kErosiveWall);
    }
    if (has(slot, 'c'))
        mucosa = text(kSuperficialMucosa);
    if (has(slot, 'd'))
        mucosa = text(kAtrophicMucosa);
    // Drops the wall clause altogether, including the thickened wall that b may have set. The
    // mucosa text of this code speaks of the muscle layer itself.
    if (has(slot, 'e')) {
        mucosa = text(kHypertrophicMucosa);
        wall.clear();
    }
    if (has(slot, 'f'))
        duodenum = text(kBulbitisDuodenum);
    // Runs after f, so with both codes the ulcer text replaces the bulbitis text.
    if (has(slot, 'h'))
        duodenum = text(kDuodenalUlcer);
    // The only lesion rule that assigns instead of appending. It has to stay the first of them, or
    // it would erase the lesions written before it.
    if (has(slot, 'g'))
        lesions = text(kGastricUlcer);
    if (has(slot, 'i'))
        lesions += text(kPolyp);
    if (has(slot, 'j'))
        cardia = text(kCardiaCancer); // its CDFI clause stands in both report types
    if (has(slot, 'k')) {
        r.addFinding(lesions, kBodyCancer);
        peristalsis = text(kStiffPeristalsis);
    }
    // The finding already describes the pyloric canal, so the separate pylorus clause goes,
    // whether it was normal or came from b. The retention clause changes with it, because the
    // normal one denies retained food.
    if (has(slot, 'l')) {
        r.addFinding(lesions, kPyloricCancer);
        pylorus.clear();
        peristalsis = text(kStiffPeristalsis);
        retention = text(kFullRetention);
    }
    if (has(slot, 'm'))
        r.addFinding(lesions, kStromalTumour);
    // Goes behind the cardia text, normal or cancer, and not into the lesions. With n alone the
    // report therefore still says that no mass or ulcer was seen.
    if (has(slot, 'n'))
        r.addFinding(cardia, kVarices);
    // Must follow all the lesion rules; earlier, the clause denying a lesion would stand in front
    // of the lesions added afterwards.
    if (lesions.isEmpty())
        lesions = text(kNoLesion);

    // The duodenum has to come last, as its texts bring the full stop while the segments before it
    // end in commas.
    return r.done(normalised(text(kWaterIntake) + cardia + retention + ptosis + text(kWallLayers) +
                             wall + mucosa + lesions + peristalsis + pylorus + duodenum));
}

// The diffuse diseases come first because they replace whole segments; the focal findings are then
// appended to what is left. The duct clause is emptied by each rule whose own text would
// contradict ducts without dilatation.
Described describeLiver(const QString &slot, ReportType type)
{
    using namespace liver;
    Result r{type};
    QString size = text(has(slot, 'a') ? kSizeEnlarged : kSize);
    // Only a starting value: b, c, d and t replace it, so the coarse parenchyma of s shows when
    // none of them is ticked.
    QString parenchyma = text(has(slot, 's') ? kParenchymaCoarse : kParenchyma);
    QString capsule, edge, ducts, veins, bileDucts, extrahepatic;

    // c takes precedence over b, and only one of them is applied. The last branch does not touch
    // the parenchyma, which keeps the choice made for s.
    if (has(slot, 'c')) {
        ducts = text(kNonUniformFatDucts);
        parenchyma = text(kNonUniformFatParenchyma);
        capsule = text(kNonUniformFatCapsule);
    } else if (has(slot, 'b')) {
        ducts = text(kFattyDucts);
        parenchyma = text(kFattyParenchyma);
        capsule = text(kFattyCapsule);
    } else {
        ducts = text(kDucts);
        capsule = text(kCapsule);
    }
    // Leaves the capsule alone, so with b and d the smooth, slightly blunt edge of the fatty liver
    // stands beside the congested parenchyma.
    if (has(slot, 'd')) {
        veins = text(kCongestionVeins);
        ducts.clear();
        parenchyma = text(kCongestionParenchyma);
    }
    // Overrides d in veins and parenchyma and also sets edge and capsule. With d and t nothing of
    // the congestion remains.
    if (has(slot, 't')) {
        veins = text(kCirrhosisVeins);
        ducts.clear();
        parenchyma = text(kCirrhosisParenchyma);
        edge = text(kCirrhosisEdge);
        capsule = text(kCirrhosisCapsule);
    }
    // Has to run after the rules above, since they assign the parenchyma and would wipe out
    // anything appended before them.
    for (const CodeSentence &finding : kEarlyParenchymaFindings) {
        if (has(slot, finding.code))
            r.add(parenchyma, finding);
    }
    // A stone in the hepatic ducts wins over plain intrahepatic dilatation, because its text
    // already mentions the dilated ducts above the blockage.
    if (has(slot, 'i')) {
        bileDucts = text(kHilarDuctStone);
        ducts.clear();
    } else if (has(slot, 'l')) {
        bileDucts = text(kIntrahepaticDilatation);
        ducts.clear();
    }
    if (has(slot, 'j')) {
        extrahepatic = text(kExtrahepaticStone);
        ducts.clear();
    }
    // Assigns, so with j and k both ticked the roundworm text replaces the stone text.
    if (has(slot, 'k')) {
        extrahepatic = text(kAscaris);
        ducts.clear();
    }
    // The general dilatation is used only without a more specific finding. The test for y is
    // needed here because y is written further down and appends: without it both duct texts would
    // appear.
    if (has(slot, 'm') && !has(slot, 'j') && !has(slot, 'k') && !has(slot, 'y')) {
        extrahepatic = text(kExtrahepaticDilatation);
        ducts.clear();
    }
    for (const CodeSentence &finding : kLateParenchymaFindings) {
        if (has(slot, finding.code))
            r.add(parenchyma, finding);
    }
    // The text of w says that distal small ducts are dilated, so the clause denying dilatation
    // must go. The table row cannot do this, as it reaches the parenchyma only.
    if (has(slot, 'w'))
        ducts.clear();
    // Appends, so after j or k the tumour sentence follows theirs.
    if (has(slot, 'y')) {
        r.addFinding(extrahepatic, kAmpullaryCancer);
        ducts.clear();
    }
    // Checked once all duct rules have run, so that the normal diameter never precedes an abnormal
    // finding.
    if (extrahepatic.isEmpty())
        extrahepatic = text(kExtrahepatic);

    return r.done(normalised(size + capsule + edge + parenchyma + ducts + veins + bileDucts +
                             text(kPortalVein) + extrahepatic));
}

// Works on size, wall, bile and lumen. Most codes assign a whole segment, so for codes that share
// one the later rule wins; wall codes rank, from weakest to strongest, b, c, d, j, k, l, m, i.
Described describeGallbladder(const QString &slot, ReportType type)
{
    using namespace gallbladder;
    Result r{type};
    // Remembers the ending chosen last by c, j, l or m. Code i replaces the wall text but puts
    // this ending behind its own, so with j and i the blood-flow wording of the polyp survives.
    // With i alone it is empty.
    QString lastEnding;
    QString size = text(has(slot, 'a') ? kSizeEnlarged : kSize);
    QString wall = text(has(slot, 'b') ? kWallOedema : kWall);
    QString bile = text(kBile);

    if (has(slot, 'c')) {
        lastEnding = kAcuteEnding.in(type);
        wall = text(kAcuteWall) + lastEnding;
        // Set by hand because this rule builds the wall text itself and does not go through
        // addFinding().
        r.flow = true;
        bile = text(kAcuteBile);
        size = text(kAcuteSize);
    }
    // Replaces wall and size but not the bile, so with c and d the cloudy bile of the acute form
    // remains.
    if (has(slot, 'd')) {
        wall = text(kChronicWall);
        size = text(kChronicSize);
    }
    QString lumen = text(kLumen);
    // Removes the clause about clear bile, which sediment would contradict. The bile stays empty
    // even if f or g then replaces the lumen text.
    if (has(slot, 'e')) {
        lumen = text(kSediment);
        bile.clear();
    }
    if (has(slot, 'f'))
        lumen = text(kStone);
    if (has(slot, 'g'))
        lumen = text(kSandStones);
    // Comes after e, f and g to override them. The wall rules below still run and can fill the
    // wall again, for example with a polyp.
    if (has(slot, 'h')) {
        lumen.clear();
        bile.clear();
        wall.clear();
        size = text(kFilledWithStones);
    }
    if (has(slot, 'j')) {
        lastEnding = kPolypEnding.in(type);
        wall = text(kPolypWall) + lastEnding;
        r.flow = true;
    }
    if (has(slot, 'k'))
        wall = text(kAdenomyomatosisWall);
    if (has(slot, 'l')) {
        lastEnding = kAdenomaEnding.in(type);
        wall = text(kAdenomaWall) + lastEnding;
        r.flow = true;
    }
    if (has(slot, 'm')) {
        lastEnding = kCarcinomaEnding.in(type);
        wall = text(kCarcinomaWall) + lastEnding;
        r.flow = true;
    }
    // Has to be the last wall rule, since it relies on lastEnding being final.
    if (has(slot, 'i'))
        wall = text(kWallStone) + lastEnding;

    // Not normalised: the segments keep their own punctuation.
    if (has(slot, 'n'))
        return r.done(text(kNotShownAfterMeal));
    // Checked after n, so the text for the state after a meal wins when both are ticked.
    if (has(slot, 'o'))
        return r.done(text(kNotFound));
    return r.done(size + wall + bile + lumen);
}

// Lays the default row down first, then the rows of the ticked codes, then the findings that
// extend a segment. Those extensions must follow the rows, which would otherwise assign over them.
Described describePancreas(const QString &slot, ReportType type)
{
    using namespace pancreas;
    Result r{type};
    QString size, outline, parenchyma, duct, surroundings;
    // Captures the segments by reference and changes only those for which the row has a pointer,
    // so successive calls stack up like layers.
    auto apply = [&](const Row &row) {
        if (row.size)
            size = text(row.size);
        if (row.outline)
            outline = text(row.outline);
        if (row.parenchyma) {
            // addFinding() appends, so the text of the previous layer has to be removed first.
            // Without this, h would follow the homogeneous parenchyma of the default row.
            parenchyma.clear();
            if (row.parenchymaEnding)
                r.addFinding(parenchyma, text(row.parenchyma), *row.parenchymaEnding);
            else
                parenchyma = text(row.parenchyma);
        }
        if (row.duct)
            duct = text(row.duct);
        if (row.surroundings)
            surroundings = text(row.surroundings);
    };

    apply(kDefault);
    for (const Row &row : kRows) {
        if (has(slot, row.code))
            apply(row);
    }
    if (has(slot, 'i'))
        r.addFinding(parenchyma, kInsulinoma);
    if (has(slot, 'e'))
        duct += text(kDuctStones);
    if (has(slot, 'f'))
        parenchyma += text(kTrueCyst);
    if (has(slot, 'g'))
        r.addFinding(parenchyma, kPseudocyst);

    // Replaces everything collected so far, whatever else is ticked.
    if (has(slot, 'j'))
        return r.done(text(notShown::kPancreas));
    return r.done(normalised(size + outline + parenchyma + duct + surroundings));
}

// Keeps size, parenchyma, hilum and an extra closing sentence. The rules go from additions to
// replacements, so an ectopic spleen or a rupture discards what the milder codes wrote.
Described describeSpleen(const QString &slot, ReportType type)
{
    using namespace spleen;
    Result r{type};
    QString size = text(has(slot, 'a') ? kSizeEnlarged : kSize);
    QString hilum = text(has(slot, 'b') ? kHilumVeinDilated : kHilum);
    QString parenchyma = text(kParenchyma);
    // Added before the table loop, so the calcification stands directly behind the homogeneous
    // clause and ahead of cysts and other lesions.
    if (has(slot, 'c'))
        parenchyma += text(kCalcification);
    QString extra;

    for (const CodeSentence &finding : kParenchymaFindings) {
        if (has(slot, finding.code))
            r.add(parenchyma, finding);
    }
    if (has(slot, 'f')) {
        extra.clear();
        r.addFinding(extra, kAccessorySpleen);
    }
    // Uses the size segment because it is the first in the join. The other segments are emptied,
    // since they describe a spleen in its usual place; an accessory spleen from f goes too.
    if (has(slot, 'g')) {
        size.clear();
        r.addFinding(size, kEctopicSpleen);
        parenchyma.clear();
        hilum.clear();
        extra.clear();
    }
    // The three ruptures each clear and refill the parenchyma, so the last one ticked in the order
    // i, j, k remains. Coming after g, they also write into the segment that g emptied.
    if (has(slot, 'i')) {
        parenchyma.clear();
        r.addFinding(parenchyma, kSubcapsularRupture);
    }
    if (has(slot, 'j')) {
        parenchyma.clear();
        r.addFinding(parenchyma, kCentralRupture);
    }
    if (has(slot, 'k')) {
        parenchyma.clear();
        r.addFinding(parenchyma, kTrueRupture);
        // Assigns instead of appending, so with f and k the fluid takes the place of the accessory
        // spleen.
        extra = text(kPerisplenicFluid);
    }

    // Does not use done(): the flow flag may have been set by a finding whose text is thrown away
    // here, and the two fixed sentences must report false.
    if (has(slot, 'l'))
        return {text(kHiddenByLung), false, false};
    if (has(slot, 'm'))
        return {text(kNotFound), false, false};
    return r.done(normalised(size + parenchyma + hilum + extra));
}

// Picks one row instead of combining segments, and the faecalith code changes that row's sentence.
// The result is not normalised, so the tables have to carry exact punctuation.
Described describeAppendix(const QString &slot, ReportType type)
{
    using namespace appendix;
    const bool faecalith = has(slot, 'e');
    // Sets the flow flag for both report types, also when the sentence closes with the plain full
    // stop.
    auto withEnding = [type](QString sentence, const char *colourEnding) {
        return Described{sentence + text(type == ReportType::Colour ? colourEnding : kBModeEnding),
                         true, false};
    };

    for (const Row &row : kRows) {
        if (!has(slot, row.code))
            continue;
        QString sentence = text(row.sentence);
        if (faecalith) {
            // With b and e the stone clause lands before 管壁周围, still within the description of the
            // lumen. With a and e there is no marker and it goes to the end, ahead of the ending.
            if (row.stoneBefore)
                sentence.insert(sentence.indexOf(text(row.stoneBefore)), text(row.stoneClause));
            else
                sentence += text(row.stoneClause);
        }
        return withEnding(sentence, row.colourEnding);
    }
    // Reached only when none of a to d is ticked, because the loop returns on a match.
    if (faecalith)
        return withEnding(text(kFaecalithAlone.text), kFaecalithAlone.ending.colour);
    // Without a known code the result is an empty description, not a normal sentence.
    return {};
}

// Has no normal segments: the text consists of the sentences of the ticked rows, and with no known
// code the joined text is empty.
Described describeBowel(const QString &slot, ReportType type)
{
    using namespace bowel;
    Result r{type};
    QString joined;
    for (const Row &row : kRows) {
        if (!has(slot, row.code))
            continue;
        QString sentence = text(row.sentence);
        // Works on a copy, so the shared obstruction sentence stays intact for the next row. With
        // a and b it appears twice, once with each kind of folds.
        if (row.folds)
            sentence.replace(text(kJejunalFolds), text(row.folds));
        // Looks at the first character of each wording. The obstructions have neither, so they are
        // appended directly and do not raise the flow flag.
        if (*row.ending.colour || *row.ending.bMode)
            r.addFinding(joined, sentence, row.ending);
        else
            joined += sentence;
    }
    return r.done(normalised(joined));
}

} // namespace report
