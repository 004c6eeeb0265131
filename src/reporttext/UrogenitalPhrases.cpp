// Conclusion phrases of the urinary and male genital organs: kidneys with
// their ureters, bladder, prostate, seminal vesicles and testes.
#include "ConclusionPhrases.h"
#include "PhraseTable.h"

#include <span>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// Kidneys: every phrase is the side word followed by the text. Rows before
// the hydronephrosis-and-stone phrase, in output order.
const CodePhrase kKidneyBefore[] = {
    {'u', "肾重复肾"},
    {'w', "肾小"},
    {'v', "肾急性肾衰竭可能"},
    {'h', "肾囊肿"},
    {'i', "肾盂旁囊肿"},
    {'j', "肾多囊肾"},
    {'m', "肾髓质海绵肾"},
};

// Hydronephrosis grades, in the order the rules try them.
struct Grade {
    char code;
    const char *hydronephrosis;
};
const Grade kGrades[] = {
    {'d', "肾轻度积液"},
    {'e', "肾中度积液"},
    {'f', "肾重度积液"},
};
const char kUreterStone = 'a';    // 输尿管结石
const char kUreterEndStone = 'b'; // 输尿管末端结石
const char kUreterDilated = 'c';  // 输尿管扩张
const char kKidneyStone = 'g';    // 肾结石

// Rows after the hydronephrosis-and-stone phrase; the stone row is left out
// when that phrase already names the stone.
const CodePhrase kKidneyAfter[] = {
    {'k', "肾皮质内钙化灶"},
    {'l', "肾钙乳症"},
    {kKidneyStone, "肾结石"},
    {'n', "肾实质性占位（肾错构瘤可能）"},
    {'o', "肾实质性占位（肾细胞癌可能）"},
    {'p', "肾实质性占位（肾盂癌）"},
    {'q', "肾结核"},
    {'r', "肾挫伤"},
    {'s', "肾部分裂伤"},
    {'t', "肾全层裂伤"},
};
const char kKidneyNotFound = 'x';
const char *const kKidneyNotFoundPhrase = "肾未探及";

// 膀胱; j (膀胱未显示) makes the builder fail with its own phrase.
const CodePhrase kBladder[] = {
    {'a', "膀胱高度充盈"},
    {'c', "输尿管末端囊肿"},
    {'b', "膀胱结石"},
    {'d', "膀胱憩室"},
    {'e', "膀胱血凝块"},
    {'g', "膀胱颈肥厚"},
    {'h', "腺性膀胱炎"},
    {'i', "膀胱癌"},
    {'f', "膀胱小梁形成"},
};
const char kBladderNotShown = 'j';
const char *const kBladderNotShownPhrase = "膀胱无尿未显示。";

// 前列腺; i (前列腺未显示) makes the builder fail with its own phrase.
// "前列腺度良性增生" leaves the grade for the doctor to type in.
const CodePhrase kProstate[] = {
    {'a', "急性前列腺炎"},
    {'b', "慢性前列腺炎可能"},
    {'c', "前列腺度良性增生"},
    {'g', "前列腺囊肿"},
    {'h', "前列腺癌"},
    {'d', "前列腺钙化灶"},
    {'e', "前列腺结石"},
    {'f', "尿道前列腺部结石"},
};
const char kProstateNotShown = 'i';
const char *const kProstateNotShownPhrase = "因膀胱无尿，前列腺未显示。";

// 精囊: one slot for both sides, a to g right, h to n left. The last finding
// (not found) is also the one that suppresses the others on its side.
const SidedFinding kSidedFindings[] = {
    {'f', 'm', "双侧精囊发育不良", "，双侧精囊发育不良", "右精囊发育不良", "左精囊发育不良"},
    {'a', 'h', "双侧精囊急性精囊炎", "", "右侧精囊急性精囊炎", "左侧精囊急性精囊炎"},
    {'b', 'i', "双侧精囊慢性精囊炎", "", "右侧精囊慢性精囊炎", "左侧精囊慢性精囊炎"},
    {'c', 'j', "双侧精囊结石", "", "右精囊结石", "左精囊结石"},
    {'d', 'k', "双侧精囊囊肿", "", "右精囊囊肿", "左精囊囊肿"},
    {'e', 'l', "双侧精囊实性占位（考虑精囊肿瘤）", "", "右精囊实性占位（考虑精囊肿瘤）", "左精囊实性占位（考虑精囊肿瘤）"},
};
const SidedFinding kVesicleNotFound = {'g', 'n', "双侧精囊未探及", "", "右精囊未探及", "左精囊未探及"};
const char *const kRightVesicleCodes = "abcdefg";
const char *const kLeftVesicleCodes = "hijklmn";
const char *const kRightVesicleClean = "右侧精囊";
const char *const kLeftVesicleClean = "左侧精囊";

// Testes: the side word followed by the joined list.
const CodePhrase kTestis[] = {
    {'a', "睾丸炎"},
    {'c', "睾丸扭转"},
    {'d', "附睾炎"},
    {'b', "睾丸鞘膜积液"},
    {'e', "精索静脉曲张"},
};

// The one hydronephrosis-or-stone phrase of a kidney: the first rule that
// applies.
struct KidneyDrainage {
    QString phrase;        // empty: no rule applies
    bool ureter = false;   // the phrase involves the ureter
    bool stoneNamed = false;
};

KidneyDrainage kidneyDrainage(const QString &codes, const QString &s)
{
    const bool ureterStone = hasCode(codes, kUreterStone);
    const bool ureterEndStone = hasCode(codes, kUreterEndStone);
    const bool ureterDilated = hasCode(codes, kUreterDilated);

    for (const Grade &grade : kGrades) {
        if (hasCode(codes, grade.code) && (ureterStone || ureterEndStone)) {
            const QString stone = ureterEndStone ? u"输尿管末端结石伴"_s : u"输尿管段结石伴"_s;
            return {s + stone + s + QString::fromUtf8(grade.hydronephrosis), true};
        }
    }
    for (const Grade &grade : kGrades) {
        if (hasCode(codes, grade.code) && ureterDilated)
            return {s + u"输尿管近段扩张伴"_s + s + QString::fromUtf8(grade.hydronephrosis)
                        + u"(考虑"_s + s + u"输尿管远段结石可能)"_s,
                    true};
    }
    for (const Grade &grade : kGrades) {
        if (hasCode(codes, grade.code) && hasCode(codes, kKidneyStone))
            return {s + u"肾结石伴"_s + s + QString::fromUtf8(grade.hydronephrosis), false, true};
    }
    for (const Grade &grade : kGrades) {
        if (hasCode(codes, grade.code))
            return {s + QString::fromUtf8(grade.hydronephrosis), false};
    }
    if (ureterEndStone)
        return {s + u"输尿管膀胱壁内段结石"_s, true};
    if (ureterStone)
        return {s + u"输尿管段结石"_s, true};
    if (ureterDilated)
        return {s + u"输尿管段扩张"_s, true};
    return {};
}

} // namespace

Concluded concludeKidney(const QString &codes, const QString &side)
{
    QStringList phrases = phrasesOf(codes, kKidneyBefore, side);
    const KidneyDrainage drainage = kidneyDrainage(codes, side);
    if (!drainage.phrase.isEmpty())
        phrases << drainage.phrase;
    for (const CodePhrase &row : kKidneyAfter) {
        if (row.code == kKidneyStone && drainage.stoneNamed)
            continue;
        if (hasCode(codes, row.code))
            phrases << side + QString::fromUtf8(row.phrase);
    }

    const bool notFound = hasCode(codes, kKidneyNotFound);
    if (notFound)
        phrases = QStringList{side + QString::fromUtf8(kKidneyNotFoundPhrase)};
    Concluded result = concluded(joinedList(phrases), !phrases.isEmpty());
    result.ureterNormal = !drainage.ureter && !notFound;
    return result;
}

Concluded concludeBladder(const QString &codes)
{
    if (hasCode(codes, kBladderNotShown))
        return concluded(QString::fromUtf8(kBladderNotShownPhrase), false);
    const QStringList phrases = phrasesOf(codes, kBladder);
    return concluded(joinedList(phrases), !phrases.isEmpty());
}

Concluded concludeProstate(const QString &codes)
{
    if (hasCode(codes, kProstateNotShown))
        return concluded(QString::fromUtf8(kProstateNotShownPhrase), false);
    const QStringList phrases = phrasesOf(codes, kProstate);
    return concluded(joinedList(phrases), !phrases.isEmpty());
}

Concluded concludeSeminalVesicles(const QString &codes)
{
    const bool rightNotFound = hasCode(codes, kVesicleNotFound.right);
    const bool leftNotFound = hasCode(codes, kVesicleNotFound.left);

    QList<CommaItem> items;
    for (const SidedFinding &finding : kSidedFindings) {
        const bool right = hasCode(codes, finding.right);
        const bool left = hasCode(codes, finding.left);
        if (right && left && !rightNotFound && !leftNotFound)
            items << CommaItem{QString::fromUtf8(finding.both), QString::fromUtf8(finding.bothLater)};
        else if (right && !left && !rightNotFound)
            items << CommaItem{QString::fromUtf8(finding.rightPhrase), {}};
        else if (left && !right && !leftNotFound)
            items << CommaItem{QString::fromUtf8(finding.leftPhrase), {}};
    }
    if (rightNotFound && leftNotFound)
        items << CommaItem{QString::fromUtf8(kVesicleNotFound.both), {}};
    else if (rightNotFound)
        items << CommaItem{QString::fromUtf8(kVesicleNotFound.rightPhrase), {}};
    else if (leftNotFound)
        items << CommaItem{QString::fromUtf8(kVesicleNotFound.leftPhrase), {}};

    QString cleanSide;
    if (!hasAnyCode(codes, kRightVesicleCodes))
        cleanSide = QString::fromUtf8(kRightVesicleClean);
    else if (!hasAnyCode(codes, kLeftVesicleCodes))
        cleanSide = QString::fromUtf8(kLeftVesicleClean);

    // The composer writes the seminal vesicle line whatever the findings.
    Concluded result = concluded(commaList(items), true);
    result.cleanSide = cleanSide;
    return result;
}

Concluded concludeTestis(const QString &codes, const QString &side)
{
    const QStringList phrases = phrasesOf(codes, kTestis);
    return concluded(side + joinedList(phrases), !phrases.isEmpty());
}

} // namespace report
