// Conclusion phrases of gynaecology and obstetrics: uterus, adnexa and the
// four pregnancy stages. The tables list the rows in output order, which is
// not always the order of the organ's disease list.
#include "ConclusionPhrases.h"
#include "PhraseTable.h"

#include <span>

namespace report {
namespace {

// 子宫. A row that replaces the phrases listed before it starts the list
// afresh; the rows after it join it as usual.
struct UterusRow {
    char code;
    const char *phrase;
    const char *unless = "";      // the phrase is dropped when any of these codes occurs
    bool replacesEarlier = false;
};
const UterusRow kUterus[] = {
    {'a', "双子宫"},
    {'b', "双角子宫"},
    {'c', "纵隔子宫"},
    {'d', "带环子宫"},
    {'e', "宫内节育环下移"},
    {'f', "宫内节育环嵌顿"},
    {'h', "子宫浆膜下肌瘤"},
    {'i', "子宫肌壁间肌瘤"},
    {'j', "子宫粘膜下肌瘤"},
    {'k', "子宫多发肌瘤"},
    {'l', "子宫腺肌症"},
    {'m', "子宫内膜增厚", "opqrtu"},
    {'n', "子宫内膜高回声团（子宫内膜息肉可能）"},
    {'o', "子宫实质性占位（子宫内膜癌可能）"},
    {'p', "完全性葡萄胎"},
    {'q', "子宫壁不均质占位（侵袭性葡萄胎可能）"},
    {'r', "子宫壁不均质占位（绒毛膜癌可能）"},
    {'t', "宫颈残端", "", true},
    {'g', "宫颈囊肿"},
    {'s', "宫颈实质性占位（宫颈癌可能）"},
    {'u', "子宫全切术后，仅见阴道闭合气线回声", "", true},
};
const char kUterusPouch = 'v';   // 子宫直肠窝积液: a line of its own
const char kUterusUnclear = 'w'; // 子宫附件显示不清: the whole phrase
const char *const kUterusUnclearPhrase = "膀胱不充盈，子宫附件图象模糊难辨。";

// 右附件 and 左附件: no side word, the conclusion line carries it.
struct AdnexaRow {
    char code;
    const char *phrase;
    bool bothOvaries = false; // the finding concerns both ovaries
};
const AdnexaRow kAdnexa[] = {
    {'a', "囊性回声（卵泡囊肿可能）"},
    {'b', "囊性回声（黄体囊肿可能）"},
    {'c', "多囊卵巢", true},
    {'d', "黄素囊肿", true},
    {'e', "囊性占位（巧克力囊肿可能）"},
    {'f', "囊性占位（卵巢冠囊肿可能）"},
    {'g', "囊性占位（浆液性囊腺瘤可能）"},
    {'h', "囊性占位（浆液性乳头状囊腺瘤可能）"},
    {'i', "囊性占位（浆液性囊腺癌可能）"},
    {'j', "囊性占位（粘液性囊腺瘤可能）"},
    {'k', "囊性占位（粘液性囊腺癌可能）"},
    {'l', "囊性占位（囊性畸胎瘤可能）"},
    {'m', "实质性占位"},
    {'n', "厚壁囊样包块（宫外孕待排，请结合临床，进一步检查。）"},
    {'o', "混合性包块（宫外孕破裂可能，请结合临床，进一步检查。）"},
};

// 早早孕 and 早孕 share their first seven entries: the uterus the pregnancy
// sits in, named before the pregnancy.
const CodePhrase kEarlyUterus[] = {
    {'a', "双子宫"},
    {'b', "双角子宫"},
    {'c', "纵隔子宫"},
    {'d', "子宫浆膜下肌瘤"},
    {'e', "子宫肌壁间肌瘤"},
    {'g', "宫内节育环"},
    {'h', "宫内节育环下移"},
};
const CodePhrase kCervicalCyst = {'f', "宫颈囊肿"};

// 早早孕.
const char kVeryEarlyPouch = 'k';
const CodePhrase kVeryEarlyTwinSacs = {'i', "宫内双孕囊早早孕（双胎？）"};
const char *const kVeryEarlySingle = "宫内早早孕";
const CodePhrase kVeryEarlySacFluid = {'j', "孕囊旁积液"};

// 早孕: exactly one pregnancy phrase, from the first rule that applies.
struct PregnancyRule {
    char code;
    const char *unless;       // the rule does not apply when any of these codes occurs
    const char *phrase;
    const char *withSacFluid; // the phrase when 孕囊旁积液 also occurs; null: the same
};
const char kEarlyPouch = 'i';
const char kEarlySacFluid = 'l';
const PregnancyRule kEarlyRules[] = {
    {'j', "", "宫内双孕囊双胎早孕", nullptr},
    {'k', "", "宫内单孕囊双胎早孕", nullptr},
    {kEarlySacFluid, "mnop", "宫内早孕伴孕囊旁少量积液", nullptr},
    {'m', "", "孕囊皱缩变形下移无胎心（考虑难免流产）", nullptr},
    {'n', "", "宫腔不规则性高回声组织（考虑不全流产可能）", nullptr},
    {'o', "", "胚胎萎小未见胎心（考虑胚胎停止发育）", "胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液"},
    {'p', "", "子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）", nullptr},
};
const char *const kEarlyOtherwise = "宫内早孕";

// 早中孕: the base sentence with the numbers of weeks and days left for the
// doctor, then each occurring finding in this order.
const char kEarlyMidDeath = 'k'; // 胎死宫内
const char *const kEarlyMidBase = "单活胎头位中孕（相当于孕周天）";
const char *const kEarlyMidDeathBase = "单胎头位中孕（相当于孕周天），胎死宫内";
const CodePhrase kEarlyMidFindings[] = {
    {'f', "，脑膨出"},
    {'g', "，无脑儿"},
    {'h', "，单腔心"},
    {'i', "，脊柱裂"},
    {'j', "，腹裂"},
    {'c', "，胎盘前置状态"},
    {'e', "，轮状胎盘"},
    {'d', "，胎盘早剥"},
    {'b', "，单脐动脉"},
    {'a', "，脐带绕颈圈"},
};

// 中晚孕: the base sentence, the fetal findings, the renal pelvis
// separation, then the remaining findings. The phrase spells Dandy-Walker
// with an ASCII hyphen, unlike the disease list.
const char kMidLateDeath = 'w'; // 胎死宫内
const char *const kMidLateBase = "单活胎头位晚孕";
const char *const kMidLateDeathBase = "单胎头位晚孕，胎死宫内";
const CodePhrase kMidLateFetal[] = {
    {'l', "，唇裂"},
    {'m', "，脑积液"},
    {'n', "，Dandy-Walker综合征"},
    {'o', "，脑膨出"},
    {'p', "，无脑儿"},
    {'q', "，单腔心"},
    {'r', "，脊柱裂"},
    {'s', "，腹裂"},
    {'t', "，十二指肠闭锁可能"},
    {'u', "，结肠扩张"},
};
const char kRightRenalSeparation = 'c';
const char kLeftRenalSeparation = 'd';
const char *const kBothRenalSeparation = "，双侧肾窦分离";
const char *const kRightRenalSeparationPhrase = "，右侧肾窦分离";
const char *const kLeftRenalSeparationPhrase = "，左侧肾窦分离";
const CodePhrase kMidLateOther[] = {
    {'v', "，致死性软骨发育不全可能"},
    {'e', "，低置胎盘"},
    {'f', "，边缘性前置胎盘"},
    {'g', "，部分性前置胎盘"},
    {'h', "，中央性前置胎盘"},
    {'i', "，轮状胎盘"},
    {'j', "，胎盘植入"},
    {'k', "，胎盘早剥"},
    {'b', "，单脐动脉"},
    {'a', "，脐带绕颈圈"},
};

const char *const kFullStop = "。";

void addIfPresent(QStringList &phrases, const QString &codes, const CodePhrase &row)
{
    if (hasCode(codes, row.code))
        phrases << QString::fromUtf8(row.phrase);
}

QString earlyPregnancyPhrase(const QString &codes)
{
    for (const PregnancyRule &rule : kEarlyRules) {
        if (!hasCode(codes, rule.code) || hasAnyCode(codes, rule.unless))
            continue;
        if (rule.withSacFluid && hasCode(codes, kEarlySacFluid))
            return QString::fromUtf8(rule.withSacFluid);
        return QString::fromUtf8(rule.phrase);
    }
    return QString::fromUtf8(kEarlyOtherwise);
}

} // namespace

Concluded concludeUterus(const QString &codes)
{
    if (hasCode(codes, kUterusUnclear)) {
        // The pouch flag is cleared again: nothing of the pelvis can be told.
        return concluded(QString::fromUtf8(kUterusUnclearPhrase), true);
    }

    QStringList phrases;
    for (const UterusRow &row : kUterus) {
        if (!hasCode(codes, row.code) || hasAnyCode(codes, row.unless))
            continue;
        if (row.replacesEarlier)
            phrases.clear();
        phrases << QString::fromUtf8(row.phrase);
    }
    Concluded result = concluded(joinedList(phrases), !phrases.isEmpty());
    result.pouch = hasCode(codes, kUterusPouch);
    return result;
}

Concluded concludeAdnexa(const QString &codes)
{
    QStringList phrases;
    bool bothOvaries = false;
    for (const AdnexaRow &row : kAdnexa) {
        if (!hasCode(codes, row.code))
            continue;
        phrases << QString::fromUtf8(row.phrase);
        bothOvaries = bothOvaries || row.bothOvaries;
    }
    Concluded result = concluded(joinedList(phrases), !phrases.isEmpty());
    result.bilateral = bothOvaries;
    return result;
}

Concluded concludeVeryEarlyPregnancy(const QString &codes)
{
    QStringList phrases = phrasesOf(codes, kEarlyUterus);
    phrases << (hasCode(codes, kVeryEarlyTwinSacs.code) ? QString::fromUtf8(kVeryEarlyTwinSacs.phrase)
                                                          : QString::fromUtf8(kVeryEarlySingle));
    addIfPresent(phrases, codes, kVeryEarlySacFluid);
    addIfPresent(phrases, codes, kCervicalCyst);

    Concluded result = concluded(joinedList(phrases), true);
    result.pouch = hasCode(codes, kVeryEarlyPouch);
    return result;
}

Concluded concludeEarlyPregnancy(const QString &codes)
{
    QStringList phrases = phrasesOf(codes, kEarlyUterus);
    phrases << earlyPregnancyPhrase(codes);
    addIfPresent(phrases, codes, kCervicalCyst);

    Concluded result = concluded(joinedList(phrases), true);
    result.pouch = hasCode(codes, kEarlyPouch);
    return result;
}

Concluded concludeEarlyMidPregnancy(const QString &codes)
{
    QString text = QString::fromUtf8(hasCode(codes, kEarlyMidDeath) ? kEarlyMidDeathBase : kEarlyMidBase);
    text += phrasesOf(codes, kEarlyMidFindings).join(QString());
    return concluded(text + QString::fromUtf8(kFullStop), true);
}

Concluded concludeMidLatePregnancy(const QString &codes)
{
    QString text = QString::fromUtf8(hasCode(codes, kMidLateDeath) ? kMidLateDeathBase : kMidLateBase);
    text += phrasesOf(codes, kMidLateFetal).join(QString());

    const bool right = hasCode(codes, kRightRenalSeparation);
    const bool left = hasCode(codes, kLeftRenalSeparation);
    if (right && left)
        text += QString::fromUtf8(kBothRenalSeparation);
    else if (right)
        text += QString::fromUtf8(kRightRenalSeparationPhrase);
    else if (left)
        text += QString::fromUtf8(kLeftRenalSeparationPhrase);

    text += phrasesOf(codes, kMidLateOther).join(QString());
    return concluded(text + QString::fromUtf8(kFullStop), true);
}

} // namespace report
