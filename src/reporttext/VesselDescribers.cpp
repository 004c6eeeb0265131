// The vessel describers: the neck vessels (carotid and vertebral arteries of
// both sides in one slot) and one lower limb with its side word. Unlike the
// organ describers they write indented paragraphs: four spaces at the start
// of each paragraph, "\r\n" between them. Both say something about flow
// whenever they are called.
#include "DescriberSupport.h"
#include "Describers.h"
#include "Normalise.h"
#include "NormalSentences.h"

namespace report {
namespace {

using namespace describing;

// ---- Neck vessels (slot 29) ----------------------------------------------
// Codes: a 右颈动脉IMT增厚, b 右颈A内膜粗糙, c 右颈总动脉斑块, d 右颈内动脉斑块,
// e 右颈外动脉斑块, f 右椎动脉发育细小, g 右椎动脉扭曲, h 左颈动脉IMT增厚,
// i 左颈A内膜粗糙, j 左颈总动脉斑块, k 左颈内动脉斑块, l 左颈外动脉斑块,
// m 左椎动脉发育细小, n 左椎动脉扭曲, o 右椎动脉斑块, p 左椎动脉斑块,
// q 右锁骨下动脉盗血, r 左锁骨下动脉盗血. a and h change nothing: the
// intima-media thickness of both sides is already measured in the frame.
namespace neck {
const char *const kCarotidFrame = "    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右颈动脉内-中膜厚mm，左颈动脉内-中膜厚mm，";

// The intima of one side's carotid arteries.
struct Intima {
    char rough;        // 内膜粗糙
    char plaques[3];   // 颈总, 颈内, 颈外动脉斑块, in the order they are written
    const char *vessels[3];
    const char *roughText;
    const char *smoothText;
    const char *fairlySmoothText; // beside a plaque
};
const Intima kRightIntima{'b', {'c', 'd', 'e'}, {"右颈总动脉", "右颈内动脉", "右颈外动脉"},
                          "右颈总动脉、右颈内动脉、右颈外动脉内膜表面毛糙",
                          "右颈总动脉、右颈内动脉、右颈外动脉内膜表面光滑",
                          "右颈总动脉、右颈内动脉、右颈外动脉内膜大体尚光滑"};
const Intima kLeftIntima{'i', {'j', 'k', 'l'}, {"左颈总动脉", "左颈内动脉", "左颈外动脉"},
                         "左颈总动脉、左颈内动脉、左颈外动脉内膜表面毛糙",
                         "左颈总动脉、左颈内动脉、左颈外动脉内膜表面光滑",
                         "左颈总动脉、左颈内动脉、左颈外动脉内膜大体尚光滑"};
const FlowEnding kIntimaEnding{"，CDFI彩色血流充盈良好，PW频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。", "。"};
const char *const kBeforePlaque = "，"; // both report types

// A plaque of vessel V: V + the sentence, then three alternatives.
const char *const kPlaque = "处壁见一形态欠不规则欠不均质回声附壁斑块，大小mmXmmXmm，表面欠不光滑，纤维帽不完整";
const FlowEnding kPlaqueEnding1{"，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变。", "。"};
const char *const kStenosis = "//斑块处管径变窄，狭窄程度约%";
const FlowEnding kPlaqueEnding2{"，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI。", "。"};
const char *const kOcclusion = "//斑块处血管完全闭塞";
const FlowEnding kPlaqueEnding3{"，CDFI远端无血流信号。", "。"};

// Vertebral calibre by f (right thin) and m (left thin).
const char *const kCalibreNormal = "    双侧椎动脉管径大小正常，";
const char *const kCalibreRightThin = "    右椎动脉管径全程细小，内径mm（参考值3.2—4.2mm），左椎动脉管径大小正常，";
const char *const kCalibreLeftThin = "    右椎动脉管径大小正常，左椎动脉管径全程细小，内径mm（参考值3.4—4.2mm），";
const char *const kCalibreBothThin = "    双侧椎动脉管径全程细小，右椎动脉内径mm（参考值3.2—4.2mm），左椎动脉内径mm（参考值3.4—4.2mm），";
// Vertebral course by g (right tortuous) and n (left tortuous).
const char *const kCourseNormal = "两侧椎动脉走行正常，";
const char *const kCourseBothTortuous = "两侧椎动脉走行迂曲，";
const char *const kCourseRightTortuous = "右侧椎动脉走行迂曲，左侧椎动脉走行正常，";
const char *const kCourseLeftTortuous = "右侧椎动脉走行正常，左侧椎动脉走行迂曲，";
// Colour report only.
const char *const kRightSteal = "CDFI右侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，左侧椎动脉血流色彩与同侧颈总动脉相同，"; // q
const char *const kLeftSteal = "CDFI右侧椎动脉血流色彩与同侧颈总动脉相同，左侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，";  // r
const char *const kNoSteal = "CDFI两侧椎动脉血流色彩与同侧颈总动脉相同，";
const char *const kRightVertebral = "右椎动脉"; // o
const char *const kLeftVertebral = "左椎动脉";  // p
} // namespace neck

// ---- Lower limb (slots 30 and 31) ----------------------------------------
// Codes: a 动脉硬化闭塞症, b 闭塞性脉管炎, c 急性动脉栓塞, d 真性动脉瘤,
// e 假性动脉瘤, f 夹层动脉瘤, g 动静脉瘘, h 深静脉瓣功能不全,
// i 穿静脉瓣功能不全, j 浅静脉瓣功能不全, k 深静脉血栓形成, l 血栓性静脉炎.
// Every paragraph begins with the side word; the doctor names the artery or
// vein in front of "动脉" or "静脉".
namespace lowerLimb {
const char *const kIndent = "    ";
const char *const kLineBreak = "\r\n";

// A paragraph and its ending. The side word starts every paragraph; where
// it stands again inside the paragraph or inside the colour ending, the text
// that follows it there is `afterSide` / `colourAfterSide`.
struct Row {
    char code;
    const char *paragraph;
    const char *afterSide; // nullptr: the side word is not repeated
    FlowEnding ending;
    const char *colourAfterSide; // nullptr: the colour ending names no side
};

// In code order.
const Row kArterial[] = {
    {'a', "动脉内膜粗糙，管壁增厚，回声增强，血管呈不规则扭曲，在动脉处管腔内见一高/低回声附壁斑块，大小mmXmmXmm，形态不规则，表面不光滑，内部回声不均，斑块处管腔变窄，内径mm//斑块处管腔闭塞", nullptr,
     {"，CDFI斑块处血流形态不规则，血流变细，局部血流色彩明亮呈五彩镶嵌血流，PW频带增宽，峰值流速cm/s，RI，舒张期反向血流消失。//CDFI闭塞处彩色血流信号中断，PW闭塞处及下端未见血流信号。", "。"}, nullptr},
    {'b', "动脉血管内膜呈弥漫性不均匀性增厚，呈节段性细窄，正常部分与病变部分界限分明，与其伴行的静脉内膜粗糙不光滑，在动脉处腔内见一异常实质性低、等回声团，大小mmXmmXmm，形态不规则，表面不光滑，管腔闭塞", nullptr,
     {"，CDFI彩色血流呈节段形态不规则，血流变细，PW峰值流速减慢，cm/s，RI，舒张期反向血流消失。//CDFI闭塞处彩色血流信号中断，PW闭塞处及下端未见血流信号。", "。"}, nullptr},
    {'c', "动脉处管腔内见一实性低、高回声团块填塞血管腔，大小mmXmmXmm，近心端较整齐，内部回声不均", nullptr,
     {"，CDFI（团块完全栓塞血管）彩色血流于栓塞部位突然中断，于中断处出现红蓝血流，PW血管栓塞处及远端无血流频谱。//CDFI（团块不完全栓塞血管）团块边缘见彩色血流呈不规则细条状或红蓝色点状，远端动脉通畅可见彩色血流，但充盈欠佳，色彩暗淡，血流变细，PW栓塞区域内血流速度快，频窗消失，远端血流呈低速低阻，单相连续性，酷似静脉血流频谱。", "。"}, nullptr},
    {'d', "动脉处血管腔局部膨大呈梭形/囊球形，大小mmXmmXmm，膨大处内膜粗糙，管壁连续性尚好，腔内未见异常实质性回声//腔内见一mmXmm异常实质性回声附于管壁", nullptr,
     {"，CDFI膨大的血管腔内可见红蓝相间的涡流，PW检测为杂乱无章的低速血流，cm/s。", "。"}, nullptr},
    {'e', "动脉旁见一类圆形博动性囊样无回声区通过一欠光滑窦道与动脉相通，无回声区大小mmXmmXmm，囊壁为周围组织，囊腔内血流呈云雾状随动脉博动而往返流动", nullptr,
     {"，CDFI见囊腔内呈红蓝各半的旋流/稀疏血流，窦道内见鲜亮的红色和蓝色交替血流束，PW窦道内呈往返运动的双相血流频谱。", "。"}, nullptr},
    {'f', "动脉处局部动脉壁内膜分离，分离的内膜呈线状回声将管腔分隔成真假两个腔，分离的内膜回声随心动周期不停地摆动，收缩期摆动的方向指向假腔", nullptr,
     {"，CDFI真腔中血流正常/轻度紊乱，假腔内呈紊乱血流信号，假腔入口处血流收缩期由真腔流向假腔，舒张期由假腔流向真腔，PW真腔血流速度与正常基本相同，为层流频谱，假腔中血流缓慢/测不到血流信号，入口处探及收缩期由真腔流向假腔和舒张期由假腔流入真腔的血流频谱。", "。"}, nullptr},
    {'g', "动脉处血管形态结构失常，动、静脉局限性扩张呈梭形，内径分别为mm、mm，血管内呈一致性暗区，动静脉之间见一洞口状/管状异常瘘口连通动静脉", nullptr,
     {"，CDFI见色彩明亮的血流柱从动脉通过瘘口进入静脉，PW瘘口内呈收缩期大于舒张期的全心动周期连续性血流频谱，峰值流速cm/s。", "。"}, nullptr},
};

// In this order, which is not the code order.
const Row kVenous[] = {
    {'k', "静脉管径增宽，静脉至静脉水平段管腔内可见实质性回声低、等回声团部分/完全占据血管腔，探头加压管腔不能被压瘪。", "侧下肢及足部皮下浅筋膜层增厚，回声轻度增强，深浅筋膜之间可探及不规则低回声带，散布于增厚的浅筋膜层的深面，以小腿下端及足背部为重",
     {"。CDFI(完全栓塞时)病变处及其近端无彩色血流信号，PW病变区及其近、远端未取到血流频谱信号。//CDFI(部分栓塞时)于低、等回声团边缘或中间有条带状或点状彩色血流，血流束明显变细，粗细不一，PW非病变部位取样时可探及连续性血流频谱，不随呼吸运动而变化。", "。"}, nullptr},
    {'l', "静脉局部曲张，管径增宽明显，管壁不均匀增厚，管壁回声增强，血管腔内可见实质性低、等回声团部分/完全占据血管腔，探头加压管腔不能被压瘪", nullptr,
     {"，CDFI病变区域内无明显血流信号//呈一侧充盈缺损样改变。", "。"}, nullptr},
    {'h', "静脉管径增宽，内径约mm，管壁光滑，静脉瓣相对短小，边缘较模糊，探头加压后管腔能被完全压瘪，", nullptr,
     {"，CDFI增宽的静脉血流信号充盈完整，瓦氏试验、远端肢体挤压试验静脉内探及持续反流信号约秒。", "。"}, nullptr},
    {'i', "下肢处探及扩张的穿静脉，内径约mm，扩张的穿静脉相对应的皮下浅筋膜层增厚，回声减低，其内可见扩张的浅静脉", nullptr,
     {"，挤压肢体近段/远段可见扩张的穿静脉内逆流信号显示。", "。"}, nullptr},
    {'j', "隐静脉增宽，内径约mm，其远端浅静脉扩张纡曲，探头加压后管腔能被完全压瘪，内膜光滑，管腔内透声好", nullptr,
     {"，CDFI ", "。"}, "隐静脉及其远端浅静脉血流信号充盈完整，瓦氏试验、远端肢体挤压试验隐静脉处探及持续反流信号约秒。"},
};

// Closing paragraphs, in both report types.
const char *const kOtherArteries = "下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。";
const char *const kNormalArteries = "股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。";
const char *const kOtherVeins = "下肢其他静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";
const char *const kNormalVeins = "股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";
} // namespace lowerLimb

// ---- Rules ---------------------------------------------------------------



QString plaque(const char *vessel, ReportType type)
{
    using namespace neck;
    return text(vessel) + text(kPlaque) + kPlaqueEnding1.in(type) + text(kStenosis) +
           kPlaqueEnding2.in(type) + text(kOcclusion) + kPlaqueEnding3.in(type);
}

// One side's intima sentence, then the plaques of that side.
QString carotidSide(const neck::Intima &side, const QString &slot, ReportType type)
{
    using namespace neck;
    const bool plaqued = has(slot, side.plaques[0]) || has(slot, side.plaques[1]) ||
                         has(slot, side.plaques[2]);
    QString described;
    if (!plaqued) {
        described = text(has(slot, side.rough) ? side.roughText : side.smoothText);
        described += kIntimaEnding.in(type);
    } else {
        described = text(has(slot, side.rough) ? side.roughText : side.fairlySmoothText);
        described += text(kBeforePlaque);
    }
    for (int i = 0; i < 3; ++i) {
        if (has(slot, side.plaques[i]))
            described += plaque(side.vessels[i], type);
    }
    return described;
}

// A paragraph of the lower limb with its ending, the side word written
// again where the paragraph names it.
QString limbParagraph(const lowerLimb::Row &row, const QString &side, ReportType type)
{
    QString paragraph = text(row.paragraph);
    if (row.afterSide)
        paragraph += side + text(row.afterSide);
    paragraph += row.ending.in(type);
    if (row.colourAfterSide && type == ReportType::Colour)
        paragraph += side + text(row.colourAfterSide);
    return paragraph;
}

// To add a paragraph is to start the part with it, or to write it on a new
// line after what the part already holds.
void addParagraph(QString &part, const QString &side, const QString &paragraph)
{
    using namespace lowerLimb;
    if (!part.isEmpty())
        part += text(kLineBreak);
    part += text(kIndent) + side + paragraph;
}

} // namespace

Described describeNeckVessels(const QString &slot, ReportType type)
{
    using namespace neck;
    // Carotid paragraph, not normalised.
    QString carotid = text(kCarotidFrame);
    carotid += carotidSide(kRightIntima, slot, type);
    carotid += carotidSide(kLeftIntima, slot, type);

    // Vertebral paragraph.
    const bool rightThin = has(slot, 'f'), leftThin = has(slot, 'm');
    QString vertebral;
    if (rightThin && leftThin)
        vertebral = text(kCalibreBothThin);
    else if (rightThin)
        vertebral = text(kCalibreRightThin);
    else if (leftThin)
        vertebral = text(kCalibreLeftThin);
    else
        vertebral = text(kCalibreNormal);

    const bool rightTortuous = has(slot, 'g'), leftTortuous = has(slot, 'n');
    if (rightTortuous && leftTortuous)
        vertebral += text(kCourseBothTortuous);
    else if (rightTortuous)
        vertebral += text(kCourseRightTortuous);
    else if (leftTortuous)
        vertebral += text(kCourseLeftTortuous);
    else
        vertebral += text(kCourseNormal);

    if (type == ReportType::Colour) {
        if (has(slot, 'q'))
            vertebral += text(kRightSteal);
        else if (has(slot, 'r'))
            vertebral += text(kLeftSteal);
        else
            vertebral += text(kNoSteal);
    }
    if (has(slot, 'o'))
        vertebral += plaque(kRightVertebral, type);
    if (has(slot, 'p'))
        vertebral += plaque(kLeftVertebral, type);
    vertebral = normalised(vertebral);

    const QString lineBreak = QStringLiteral("\r\n");
    return {carotid + lineBreak + vertebral + lineBreak, true, false};
}

Described describeLowerLimb(const QString &slot, const QString &side, ReportType type)
{
    using namespace lowerLimb;
    QString arterial;
    for (const Row &row : kArterial) {
        if (has(slot, row.code))
            addParagraph(arterial, side, limbParagraph(row, side, type));
    }
    QString venous;
    for (const Row &row : kVenous) {
        if (has(slot, row.code))
            addParagraph(venous, side, limbParagraph(row, side, type));
    }

    // An empty part becomes the normal paragraph; a part with findings is
    // closed by the paragraph on the other vessels.
    if (arterial.isEmpty())
        addParagraph(arterial, side, text(kNormalArteries));
    else
        addParagraph(arterial, side, text(kOtherArteries));
    if (venous.isEmpty())
        addParagraph(venous, side, text(kNormalVeins));
    else
        addParagraph(venous, side, text(kOtherVeins));

    // Not normalised: every paragraph keeps its own full stop.
    return {arterial + text(kLineBreak) + venous + text(kLineBreak), true, false};
}

} // namespace report
