// Conclusion phrases of the abdominal organs: liver, gallbladder, pancreas,
// spleen, stomach, appendix and bowel. The tables list the rows in output
// order, which is not always the order of the organ's disease list.
#include "ConclusionPhrases.h"
#include "PhraseTable.h"

#include <span>

namespace report {
namespace {

// 肝脏. Code l (肝内胆管扩张) has no conclusion phrase.
const CodePhrase kLiver[] = {
    {'c', "非均匀性脂肪肝（脂肪肝中存在小范围相对正常肝组织）"},
    {'b', "脂肪肝", "c"},
    {'t', "肝硬化"},
    {'s', "肝实质回声弥漫性增粗（慢性肝病可能）", "tbd"},
    {'d', "肝淤血"},
    {'u', "肝实质性占位（肝腺瘤可能）"},
    {'v', "肝实质性占位（肝细胞癌可能）"},
    {'w', "肝实质性占位（肝胆管癌可能）"},
    {'x', "肝实质性占位（肝转移癌可能）"},
    {'a', "肝增大"},
    {'e', "肝囊肿"},
    {'f', "肝实质性占位（肝血管瘤可能）"},
    {'g', "肝内钙化块"},
    {'n', "肝内低回声病灶（肝脓肿早期可能）"},
    {'o', "肝内混合回声病灶（肝脓肿不全液化可能）"},
    {'p', "肝内囊性病灶（肝脓肿完全液化可能性大）"},
    {'q', "肝内低回声病灶（肝炎性假瘤可能）"},
    {'r', "肝实质性占位（肝局灶性增生可能）"},
    {'h', "肝内胆管结石"},
    {'i', "左右肝管结石"},
    {'j', "肝外胆管结石"},
    {'k', "肝外胆管蛔虫"},
    {'m', "肝外胆管扩张（可见于部分正常老年人，不排除肝外胆管远端梗阻可能）", "jky"},
    {'y', "壶腹部实质性占位（壶腹部癌可能）"},
};

// 胆囊; n (餐后胆囊未显示) and o (胆囊未探及) are handled before the list.
const CodePhrase kGallbladder[] = {
    {'a', "胆囊增大"},
    {'b', "胆囊壁水肿(见于右心衰、肝硬化、急性肝炎等)"},
    {'j', "胆囊息肉"},
    {'k', "胆囊壁增厚（胆囊腺肌增生症可能）"},
    {'l', "胆囊实质性占位（胆囊腺瘤可能）"},
    {'m', "胆囊实质性占位（胆囊癌可能）"},
    {'i', "胆囊壁胆固醇结晶"},
    {'e', "胆囊沉积物"},
    {'f', "胆囊结石"},
    {'g', "胆囊泥沙样结石"},
    {'h', "胆囊充满结石"},
    {'c', "急性胆囊炎"},
    {'d', "慢性胆囊炎"},
};
const char kGallbladderNotMeal = 'n'; // 餐后胆囊未显示
const char kGallbladderNotFound = 'o'; // 胆囊未探及
const char *const kGallbladderNotFoundPhrase = "胆囊未探及。";

// 胰腺; j (胰腺未显示) makes the builder fail.
const CodePhrase kPancreas[] = {
    {'a', "水肿型胰腺炎"},
    {'b', "坏死型胰腺炎"},
    {'c', "慢性胰腺炎"},
    {'d', "胰腺低回声肿物（局限性胰腺炎可能）"},
    {'e', "胰腺结石"},
    {'f', "胰腺真性囊肿"},
    {'g', "胰腺假性囊肿"},
    {'h', "胰腺癌"},
    {'i', "胰岛素瘤"},
};
const char kPancreasNotShown = 'j';

// 脾脏; l (脾未显示) makes the builder fail, m (脾未探及) stands alone.
const CodePhrase kSpleen[] = {
    {'c', "脾钙化灶"},
    {'d', "脾囊肿"},
    {'e', "脾实质性占位"},
    {'f', "副脾"},
    {'g', "异位脾"},
    {'h', "脾梗死"},
    {'i', "包膜下脾破裂"},
    {'j', "中央型脾破裂"},
    {'k', "真性脾破裂"},
    {'a', "脾肿大"},
    {'b', "脾静脉扩张"},
};
const char kSpleenNotShown = 'l';
const char kSpleenNotFound = 'm';
const char *const kSpleenNotFoundPhrase = "脾未探及。";

// 胃, in disease-list order.
const CodePhrase kStomach[] = {
    {'a', "胃下垂"},
    {'b', "急性糜烂性胃炎"},
    {'c', "慢性浅表性胃炎"},
    {'d', "慢性萎缩性胃炎"},
    {'e', "慢性肥厚性胃炎"},
    {'f', "十二指肠球炎"},
    {'g', "胃溃疡声像"},
    {'h', "十二指肠溃疡声像"},
    {'i', "胃粘膜隆起样病变（胃息肉可能）"},
    {'j', "贲门部实质性肿块伴贲门狭窄（贲门癌可能）"},
    {'k', "胃壁实质性肿块（胃癌可能）"},
    {'l', "幽门管实质性肿块伴幽门梗阻（幽门癌可能）"},
    {'m', "粘膜下实质性占位（胃间质瘤可能）"},
    {'n', "贲门胃底静脉曲张"},
};

// 阑尾: one phrase, the first rule whose code occurs; 阑尾粪石 (e) picks the
// second column. The last rule is e on its own.
struct AppendixRule {
    char code;
    const char *withoutStone;
    const char *withStone;
};
const char kAppendixStone = 'e';
const AppendixRule kAppendix[] = {
    {'a', "阑尾区腊肠样盲管——考虑单纯性阑尾炎。", "阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。"},
    {'b', "阑尾区腊肠样肿物——考虑化脓性阑尾炎。", "阑尾区腊肠样肿物伴管腔强回声团——考虑化脓性阑尾炎伴阑尾粪石。"},
    {'c', "阑尾区肿物——考虑坏疽性阑尾炎。", "阑尾区肿物伴强回声团——考虑坏疽性阑尾炎伴阑尾粪石。"},
    {'d', "阑尾区混合回声包块——考虑阑尾周围脓肿。", "阑尾区混合回声包块——考虑阑尾周围脓肿伴阑尾粪石。"},
    {'e', "", "阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。"},
};

// 肠.
const CodePhrase kBowel[] = {
    {'a', "考虑空肠梗阻可能"},
    {'b', "考虑回肠梗阻可能"},
    {'c', "考虑结肠梗阻可能"},
    {'d', "腹部包块（考虑肠套叠可能）"},
    {'e', "腹部包块（结肠癌可能）"},
    {'f', "肠系膜间低回声结节（考虑肠系膜淋巴结肿大）"},
};

Concluded joinedPhrase(const QString &codes, std::span<const CodePhrase> table)
{
    const QStringList phrases = phrasesOf(codes, table);
    return concluded(joinedList(phrases), !phrases.isEmpty());
}

} // namespace

Concluded concludeLiver(const QString &codes)
{
    // 肝内胆管扩张 alone leaves the phrase "。", which the composer does not
    // write as a line.
    return joinedPhrase(codes, kLiver);
}

Concluded concludeGallbladder(const QString &codes)
{
    if (hasCode(codes, kGallbladderNotMeal))
        return {};
    if (hasCode(codes, kGallbladderNotFound))
        return concluded(QString::fromUtf8(kGallbladderNotFoundPhrase), true);
    return joinedPhrase(codes, kGallbladder);
}

Concluded concludePancreas(const QString &codes)
{
    if (hasCode(codes, kPancreasNotShown))
        return {};
    return joinedPhrase(codes, kPancreas);
}

Concluded concludeSpleen(const QString &codes)
{
    if (hasCode(codes, kSpleenNotShown))
        return {};
    if (hasCode(codes, kSpleenNotFound))
        return concluded(QString::fromUtf8(kSpleenNotFoundPhrase), true);
    return joinedPhrase(codes, kSpleen);
}

Concluded concludeStomach(const QString &codes)
{
    return joinedPhrase(codes, kStomach);
}

Concluded concludeAppendix(const QString &codes)
{
    const bool stone = hasCode(codes, kAppendixStone);
    for (const AppendixRule &rule : kAppendix) {
        if (hasCode(codes, rule.code))
            return concluded(QString::fromUtf8(stone ? rule.withStone : rule.withoutStone), true);
    }
    return {};
}

Concluded concludeBowel(const QString &codes)
{
    return joinedPhrase(codes, kBowel);
}

} // namespace report
