// Conclusion phrases of the heart, the neck vessels, the eyes and the
// lower-limb vessels. The tables list the rows in output order.
#include "ConclusionPhrases.h"
#include "PhraseTable.h"

#include <span>

namespace report {
namespace {

// 心脏: its one entry is a template line the doctor completes by hand.
const char kHeartTemplate = 'a'; // 心脏疾病通用模板
const char *const kHeartPhrase = "心。";

// 颈部血管: one slot for both sides (a to g, o, q right; h to n, p, r left).
const SidedFinding kSidedFindings[] = {
    {'a', 'h', "双侧颈动脉内中膜增厚", "", "右颈动脉内中膜增厚", "左颈动脉内中膜增厚"},
    {'b', 'i', "双侧颈动脉内膜粗糙", "", "右颈动脉内膜粗糙", "左颈动脉内膜粗糙"},
    {'c', 'j', "双侧颈总动脉附壁斑块", "", "右颈总动脉附壁斑块", "左颈总动脉附壁斑块"},
    {'d', 'k', "双侧颈内动脉附壁斑块", "", "右颈内动脉附壁斑块", "左颈内动脉附壁斑块"},
    {'e', 'l', "双侧颈外动脉附壁斑块", "", "右颈外动脉附壁斑块", "左颈外动脉附壁斑块"},
    {'f', 'm', "双椎动脉发育细小", "，双侧椎动脉发育细小", "右椎动脉发育细小", "左椎动脉发育细小"},
    {'q', 'r', "", "", "右锁骨下动脉盗血", "左锁骨下动脉盗血"},
    {'g', 'n', "双侧椎动脉走行扭曲", "", "右椎动脉走行扭曲", "左椎动脉走行扭曲"},
    {'o', 'p', "双侧椎动脉附壁斑块", "", "右椎动脉附壁斑块", "左椎动脉附壁斑块"},
};
const char *const kRightCarotidCodes = "abcdefgoq";
const char *const kLeftCarotidCodes = "hijklmnpr";
const char *const kRightCarotidClean = "右侧颈动脉";
const char *const kLeftCarotidClean = "左侧颈动脉";

// Eyes: the side word and "眼" in front of the joined list.
const char *const kEyeWord = "眼";
const CodePhrase kEye[] = {
    {'a', "白内障"},
    {'b', "晶状体半脱位"},
    {'c', "晶状体完全脱位"},
    {'d', "玻璃体出血"},
    {'e', "玻璃体机化膜"},
    {'f', "部分性玻璃体后脱离"},
    {'g', "完全性玻璃体后脱离"},
    {'h', "玻璃体脓肿"},
    {'i', "部分性视网膜脱离"},
    {'j', "完全性视网膜脱离"},
    {'k', "脉络膜脱离"},
    {'l', "视网膜母细胞瘤"},
    {'m', "脉络膜黑色素瘤"},
};

// Lower-limb vessels: every phrase of the comma list begins with the side
// word; the thromboses come before the valve insufficiencies.
const CodePhrase kLowerLimb[] = {
    {'a', "下肢动脉硬化闭塞症"},
    {'b', "下肢血栓闭塞性脉管炎"},
    {'c', "下肢急性动脉栓塞"},
    {'d', "下肢真性动脉瘤"},
    {'e', "下肢假性动脉瘤"},
    {'f', "下肢夹层动脉瘤"},
    {'g', "下肢动静脉瘘"},
    {'k', "下肢深静脉血栓形成"},
    {'l', "下肢血栓性静脉炎"},
    {'h', "下肢深静脉瓣功能不全"},
    {'i', "下肢穿静脉瓣功能不全"},
    {'j', "下肢浅静脉瓣功能不全"},
};

} // namespace

Concluded concludeHeart(const QString &codes)
{
    if (hasCode(codes, kHeartTemplate))
        return concluded(QString::fromUtf8(kHeartPhrase), true);
    return {};
}

Concluded concludeNeckVessels(const QString &codes)
{
    QList<CommaItem> items;
    for (const SidedFinding &finding : kSidedFindings) {
        const bool right = hasCode(codes, finding.right);
        const bool left = hasCode(codes, finding.left);
        const bool hasBoth = *finding.both != '\0';
        if (right && left && hasBoth)
            items << CommaItem{QString::fromUtf8(finding.both), QString::fromUtf8(finding.bothLater)};
        else if (right)
            items << CommaItem{QString::fromUtf8(finding.rightPhrase), {}};
        else if (left)
            items << CommaItem{QString::fromUtf8(finding.leftPhrase), {}};
    }

    QString cleanSide;
    if (!hasAnyCode(codes, kRightCarotidCodes))
        cleanSide = QString::fromUtf8(kRightCarotidClean);
    else if (!hasAnyCode(codes, kLeftCarotidCodes))
        cleanSide = QString::fromUtf8(kLeftCarotidClean);

    Concluded result = concluded(commaList(items), !items.isEmpty());
    result.cleanSide = cleanSide;
    return result;
}

Concluded concludeEye(const QString &codes, const QString &side)
{
    const QStringList phrases = phrasesOf(codes, kEye);
    return concluded(side + QString::fromUtf8(kEyeWord) + joinedList(phrases), !phrases.isEmpty());
}

Concluded concludeLowerLimb(const QString &codes, const QString &side)
{
    QList<CommaItem> items;
    for (const QString &phrase : phrasesOf(codes, kLowerLimb, side))
        items << CommaItem{phrase, {}};
    // The composer writes a lower-limb line whatever the slot holds.
    return concluded(commaList(items), true);
}

} // namespace report
