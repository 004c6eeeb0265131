// Conclusion phrases of the small parts: thyroid, breasts and body-surface
// lumps. The tables list the rows in output order.
#include "ConclusionPhrases.h"
#include "PhraseTable.h"

#include <span>

namespace report {
namespace {

// 甲状腺, in disease-list order; each phrase is the disease's name.
const CodePhrase kThyroid[] = {
    {'a', "单纯性甲状腺肿"},
    {'b', "结节性甲状腺肿"},
    {'c', "毒性弥漫性甲状腺肿"},
    {'d', "亚急性甲状腺炎"},
    {'e', "慢性淋巴性甲状腺炎"},
    {'f', "甲状腺囊肿"},
    {'g', "甲状腺腺瘤"},
    {'h', "甲状腺癌"},
};

// Breasts: no side word, the conclusion line carries it. 积乳囊肿 (i) comes
// before 囊肿 (h).
const CodePhrase kBreast[] = {
    {'a', "乳腺小叶增生"},
    {'b', "乳腺囊性增生"},
    {'c', "乳腺瘤样增生"},
    {'d', "乳腺低回声实性结节（BI-RADS分类3类）"},
    {'e', "乳腺炎"},
    {'f', "浆细胞乳腺炎"},
    {'g', "乳腺脓肿"},
    {'i', "乳腺积乳囊肿"},
    {'h', "乳腺囊肿"},
    {'j', "乳腺实性占位（考虑乳腺纤维腺瘤可能）"},
    {'k', "乳腺实性占位（考虑乳腺癌可能）"},
    {'l', "乳腺实性占位（考虑乳腺淋巴瘤可能）"},
};

// 体表肿物, all 27 entries in disease-list order; 股疝 is the 27th, code "0".
const CodePhrase kBodySurface[] = {
    {'a', "皮下椭圆形结节（考虑淋巴结反应性增生）"},
    {'b', "皮下类圆形结节（考虑急性淋巴结炎）"},
    {'c', "皮下椭圆形结节（考虑慢性淋巴结增生）"},
    {'d', "皮下椭圆形结节（考虑淋巴结结核）"},
    {'e', "皮下椭圆形结节（考虑霍奇金氏病）"},
    {'f', "皮下椭圆形结节（考虑非霍奇金淋巴瘤）"},
    {'g', "皮下形态不规整结节（考虑淋巴结转移癌）"},
    {'h', "腘窝囊性占位（考虑腘窝囊肿）"},
    {'i', "囊性占位（考虑滑膜囊肿/腱鞘囊肿）"},
    {'j', "皮下实质性占位（考虑脂肪瘤）"},
    {'k', "皮下实质性占位（考虑血管瘤）"},
    {'l', "皮下实质性占位（考虑纤维瘤）"},
    {'m', "皮下实质性占位（考虑弹力纤维瘤）"},
    {'n', "皮下实质性占位（考虑神经纤维瘤）"},
    {'o', "皮下实质性占位（考虑神经鞘瘤）"},
    {'p', "皮下实质性占位（考虑皮脂腺囊肿）"},
    {'q', "皮下实质性占位（考虑表皮样囊肿）"},
    {'r', "皮下博动性囊性回声（考虑假性动脉瘤）"},
    {'s', "皮下软组织肿胀回声不均（考虑皮下软组织炎性病变）"},
    {'t', "皮下不规则弱回声区（考虑皮下软组织脓肿）"},
    {'u', "皮下不均质低回声区（考虑皮下软组织血肿）"},
    {'v', "皮下组织增厚（考虑淋巴水肿）"},
    {'w', "乳头后方高回声组织（考虑男性乳腺增生）"},
    {'x', "乳头后方低回声组织（考虑乳腺腺体早发育）"},
    {'y', "腹股沟区囊实混合性肿物（考虑腹股沟斜疝）"},
    {'z', "腹股沟区囊实混合性肿物（考虑腹股沟直疝）"},
    {'0', "腹股沟区囊实混合性肿物（考虑股疝）"},
};

Concluded joinedPhrase(const QString &codes, std::span<const CodePhrase> table)
{
    const QStringList phrases = phrasesOf(codes, table);
    return concluded(joinedList(phrases), !phrases.isEmpty());
}

} // namespace

Concluded concludeThyroid(const QString &codes)
{
    return joinedPhrase(codes, kThyroid);
}

Concluded concludeBreast(const QString &codes)
{
    return joinedPhrase(codes, kBreast);
}

Concluded concludeBodySurface(const QString &codes)
{
    QList<CommaItem> items;
    for (const QString &phrase : phrasesOf(codes, kBodySurface))
        items << CommaItem{phrase, {}};
    return concluded(commaList(items), !items.isEmpty());
}

} // namespace report
