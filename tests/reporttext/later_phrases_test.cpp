// The conclusion phrases of the heart, vessels, eyes, small parts,
// gynaecology and obstetrics. Slot codes are often given out of order: the
// phrases follow the rows' output order, not the order the doctor ticked in.
#include "ConclusionPhrases.h"

#include <gtest/gtest.h>

#include <string>

namespace report {
namespace {

using Builder = Concluded (*)(const QString &codes, const QString &side);

// Turns a builder that takes no side into one that fits the Builder pointer type. The wrapped
// function is a template argument, so each instantiation is a plain function whose address can be
// passed to checkCases; a capturing lambda would not convert. The side argument is dropped, so a
// side written in such a row would change nothing.
template <Concluded (*Build)(const QString &)>
Concluded withoutSide(const QString &codes, const QString &)
{
    return Build(codes);
}

// Every field of the builder's answer; the extra flags stay at their
// defaults unless the organ's builder sets them.
struct Case {
    const char *codes;
    const char *side;
    const char *text; // null: the phrase of a failed builder is not looked at
    bool ok;
    // Names the side without a ticked finding when the other side has one; empty when both have
    // one or the codes do not tell the sides apart. Only the neck vessel rows expect a value: h, a
    // left finding, gives 右侧颈动脉.
    const char *cleanSide;
    // True when a code asks for the pouch line, as v does for the uterus, k in very early and i in
    // early pregnancy. It can be true while ok is false: v alone has no phrase.
    bool pouch;
    // True for a finding that concerns both ovaries, not for the side 双: the eye rows with 双
    // expect false.
    bool bilateral;
};

// Runs the rows through one builder and compares its whole answer. The checks are EXPECT rather
// than ASSERT, so a wrong row does not hide those after it.
void checkCases(Builder build, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        // The checks below sit on the same lines for every row, so this trace is what tells which
        // codes and side failed.
        SCOPED_TRACE(std::string("codes \"") + c.codes + "\" side \"" + c.side + "\"");
        const Concluded got = build(QString::fromUtf8(c.codes), QString::fromUtf8(c.side));
        // Building a std::string from a null pointer is undefined, so this guard must stay. The
        // flags are still compared for such a row.
        if (c.text) {
            EXPECT_EQ(got.text.toStdString(), std::string(c.text));
        }
        EXPECT_EQ(got.ok, c.ok);
        EXPECT_EQ(got.cleanSide.toStdString(), std::string(c.cleanSide));
        EXPECT_EQ(got.pouch, c.pouch);
        EXPECT_EQ(got.bilateral, c.bilateral);
        // There is no column for this flag because no organ tested here may set it; it belongs to
        // the kidney phrases.
        EXPECT_FALSE(got.ureterNormal);
    }
}

// Columns: codes, side, phrase, ok, clean side, pouch, bilateral.

TEST(LaterConclusionPhrases, Heart)
{
    // One code, a, yields the bare organ name with its full stop, and that already counts as
    // success.
    checkCases(&withoutSide<concludeHeart>, {
        {"a", "", "心。", true, "", false, false},
    });
}

// The codes pair up by side: a to g are findings on the right, h to n the same ones on the left,
// then o/p are 椎动脉附壁斑块 and q/r 锁骨下动脉盗血. In ajq, a and q are right and j is left; no pair is
// complete, so three one-sided phrases come out, and as both sides have a finding the clean side
// stays empty. With fm alone the phrase opens with 双椎动脉, but after a it reads 双侧椎动脉. The steal is
// printed before 椎动脉走行扭曲 although its codes are the last letters.
TEST(LaterConclusionPhrases, NeckVessels)
{
    // Both sides of a finding merge into its bilateral phrase; 锁骨下动脉盗血
    // on both sides keeps only the right one; the bilateral 椎动脉发育细小
    // has a wording of its own in the later position.
    checkCases(&withoutSide<concludeNeckVessels>, {
        {"ajq", "", "右颈动脉内中膜增厚，左颈总动脉附壁斑块，右锁骨下动脉盗血。", true, "", false, false},
        {"h", "", "左颈动脉内中膜增厚。", true, "右侧颈动脉", false, false},
        {"qr", "", "右锁骨下动脉盗血。", true, "", false, false},
        {"fm", "", "双椎动脉发育细小。", true, "", false, false},
        {"afm", "", "右颈动脉内中膜增厚，双侧椎动脉发育细小。", true, "", false, false},
        {"mf", "", "双椎动脉发育细小。", true, "", false, false},
        {"a", "", "右颈动脉内中膜增厚。", true, "左侧颈动脉", false, false},
        {"o", "", "右椎动脉附壁斑块。", true, "左侧颈动脉", false, false},
        {"r", "", "左锁骨下动脉盗血。", true, "右侧颈动脉", false, false},
        {"p", "", "左椎动脉附壁斑块。", true, "右侧颈动脉", false, false},
        {"gn", "", "双侧椎动脉走行扭曲。", true, "", false, false},
        {"cj", "", "双侧颈总动脉附壁斑块。", true, "", false, false},
        {"dk", "", "双侧颈内动脉附壁斑块。", true, "", false, false},
        {"el", "", "双侧颈外动脉附壁斑块。", true, "", false, false},
        {"bi", "", "双侧颈动脉内膜粗糙。", true, "", false, false},
        {"qrah", "", "双侧颈动脉内中膜增厚，右锁骨下动脉盗血。", true, "", false, false},
        {"abcdefghijklmnopqr", "", "双侧颈动脉内中膜增厚，双侧颈动脉内膜粗糙，双侧颈总动脉附壁斑块，双侧颈内动脉附壁斑块，双侧颈外动脉附壁斑块，双侧椎动脉发育细小，右锁骨下动脉盗血，双侧椎动脉走行扭曲，双侧椎动脉附壁斑块。", true, "", false, false},
        {"rpnmlkjih", "", "左颈动脉内中膜增厚，左颈动脉内膜粗糙，左颈总动脉附壁斑块，左颈内动脉附壁斑块，左颈外动脉附壁斑块，左椎动脉发育细小，左锁骨下动脉盗血，左椎动脉走行扭曲，左椎动脉附壁斑块。", true, "右侧颈动脉", false, false},
        {"qogfedcba", "", "右颈动脉内中膜增厚，右颈动脉内膜粗糙，右颈总动脉附壁斑块，右颈内动脉附壁斑块，右颈外动脉附壁斑块，右椎动脉发育细小，右锁骨下动脉盗血，右椎动脉走行扭曲，右椎动脉附壁斑块。", true, "左侧颈动脉", false, false},
    });
}

// The side word opens the phrase once and the findings are joined by 伴, so ad for 右 gives
// 右眼白内障伴玻璃体出血 without a second 右眼. The side goes to whichever finding comes first: gf for 双 starts
// with 双眼部分性玻璃体后脱离.
TEST(LaterConclusionPhrases, Eyes)
{
    // Passed without the adapter, because this builder needs the side from the row.
    checkCases(&concludeEye, {
        {"ad", "右", "右眼白内障伴玻璃体出血。", true, "", false, false},
        {"a", "双", "双眼白内障。", true, "", false, false},
        {"ab", "右", "右眼白内障伴晶状体半脱位。", true, "", false, false},
        {"ba", "左", "左眼白内障伴晶状体半脱位。", true, "", false, false},
        {"mlkjihgfedcba", "左", "左眼白内障伴晶状体半脱位伴晶状体完全脱位伴玻璃体出血伴玻璃体机化膜伴部分性玻璃体后脱离伴完全性玻璃体后脱离伴玻璃体脓肿伴部分性视网膜脱离伴完全性视网膜脱离伴脉络膜脱离伴视网膜母细胞瘤伴脉络膜黑色素瘤。", true, "", false, false},
        {"gf", "双", "双眼部分性玻璃体后脱离伴完全性玻璃体后脱离。", true, "", false, false},
    });
}

// The output order is a to g, then k and l, then the valve codes h to j, so kh prints k first.
// Unlike the eye phrase, the findings are separated by ， and the side is repeated in front of
// each.
TEST(LaterConclusionPhrases, LowerLimbs)
{
    // Thromboses come before the valve insufficiencies; every phrase carries
    // the side.
    checkCases(&concludeLowerLimb, {
        {"kh", "左", "左下肢深静脉血栓形成，左下肢深静脉瓣功能不全。", true, "", false, false},
        {"a", "右", "右下肢动脉硬化闭塞症。", true, "", false, false},
        {"jihlkgfedcba", "右", "右下肢动脉硬化闭塞症，右下肢血栓闭塞性脉管炎，右下肢急性动脉栓塞，右下肢真性动脉瘤，右下肢假性动脉瘤，右下肢夹层动脉瘤，右下肢动静脉瘘，右下肢深静脉血栓形成，右下肢血栓性静脉炎，右下肢深静脉瓣功能不全，右下肢穿静脉瓣功能不全，右下肢浅静脉瓣功能不全。", true, "", false, false},
        {"lk", "左", "左下肢深静脉血栓形成，左下肢血栓性静脉炎。", true, "", false, false},
    });
}

// hb comes out as b 结节性甲状腺肿, then h 甲状腺癌. The reversed full row pins the order of all eight codes.
TEST(LaterConclusionPhrases, Thyroid)
{
    // The adapter is needed here: this builder takes codes alone, and its phrase names no side.
    checkCases(&withoutSide<concludeThyroid>, {
        {"hb", "", "结节性甲状腺肿伴甲状腺癌。", true, "", false, false},
        {"a", "", "单纯性甲状腺肿。", true, "", false, false},
        {"hgfedcba", "", "单纯性甲状腺肿伴结节性甲状腺肿伴毒性弥漫性甲状腺肿伴亚急性甲状腺炎伴慢性淋巴性甲状腺炎伴甲状腺囊肿伴甲状腺腺瘤伴甲状腺癌。", true, "", false, false},
    });
}

// The reversed full row pins the order of all twelve codes, including the swap of i and h. Code d
// has its BI-RADS category fixed in the wording, so another category would need another text, not
// another argument.
TEST(LaterConclusionPhrases, Breasts)
{
    // 积乳囊肿 (i) is named before 囊肿 (h); the phrase has no side word.
    checkCases(&withoutSide<concludeBreast>, {
        {"hi", "", "乳腺积乳囊肿伴乳腺囊肿。", true, "", false, false},
        {"d", "", "乳腺低回声实性结节（BI-RADS分类3类）。", true, "", false, false},
        {"lkjihgfedcba", "", "乳腺小叶增生伴乳腺囊性增生伴乳腺瘤样增生伴乳腺低回声实性结节（BI-RADS分类3类）伴乳腺炎伴浆细胞乳腺炎伴乳腺脓肿伴乳腺积乳囊肿伴乳腺囊肿伴乳腺实性占位（考虑乳腺纤维腺瘤可能）伴乳腺实性占位（考虑乳腺癌可能）伴乳腺实性占位（考虑乳腺淋巴瘤可能）。", true, "", false, false},
    });
}

// The 27 findings need one code more than the alphabet has, hence 0, which ranks after z: 0z
// prints the z phrase first. The phrases are separated by ， rather than joined by 伴, as each
// carries its own suspected diagnosis in brackets. An empty code string is the failing input, and
// there only the flags are compared.
TEST(LaterConclusionPhrases, BodySurface)
{
    // 股疝 is code "0": "z" alone says nothing about it.
    checkCases(&withoutSide<concludeBodySurface>, {
        {"z", "", "腹股沟区囊实混合性肿物（考虑腹股沟直疝）。", true, "", false, false},
        {"0", "", "腹股沟区囊实混合性肿物（考虑股疝）。", true, "", false, false},
        {"0z", "", "腹股沟区囊实混合性肿物（考虑腹股沟直疝），腹股沟区囊实混合性肿物（考虑股疝）。", true, "", false, false},
        {"ra", "", "皮下椭圆形结节（考虑淋巴结反应性增生），皮下博动性囊性回声（考虑假性动脉瘤）。", true, "", false, false},
        {"zyxwvutsrqponmlkjihgfedcba0", "", "皮下椭圆形结节（考虑淋巴结反应性增生），皮下类圆形结节（考虑急性淋巴结炎），皮下椭圆形结节（考虑慢性淋巴结增生），皮下椭圆形结节（考虑淋巴结结核），皮下椭圆形结节（考虑霍奇金氏病），皮下椭圆形结节（考虑非霍奇金淋巴瘤），皮下形态不规整结节（考虑淋巴结转移癌），腘窝囊性占位（考虑腘窝囊肿），囊性占位（考虑滑膜囊肿/腱鞘囊肿），皮下实质性占位（考虑脂肪瘤），皮下实质性占位（考虑血管瘤），皮下实质性占位（考虑纤维瘤），皮下实质性占位（考虑弹力纤维瘤），皮下实质性占位（考虑神经纤维瘤），皮下实质性占位（考虑神经鞘瘤），皮下实质性占位（考虑皮脂腺囊肿），皮下实质性占位（考虑表皮样囊肿），皮下博动性囊性回声（考虑假性动脉瘤），皮下软组织肿胀回声不均（考虑皮下软组织炎性病变），皮下不规则弱回声区（考虑皮下软组织脓肿），皮下不均质低回声区（考虑皮下软组织血肿），皮下组织增厚（考虑淋巴水肿），乳头后方高回声组织（考虑男性乳腺增生），乳头后方低回声组织（考虑乳腺腺体早发育），腹股沟区囊实混合性肿物（考虑腹股沟斜疝），腹股沟区囊实混合性肿物（考虑腹股沟直疝），腹股沟区囊实混合性肿物（考虑股疝）。", true, "", false, false},
        {"", "", nullptr, false, "", false, false},
    });
}

// What gets replaced depends on the place in the output order, not on the ticking order. In itg, i
// is listed first, t wipes it, and g comes later and is appended. u stands after g and s, so ugs
// leaves only its own phrase, and ut equals tu. m is dropped beside o, p, q, r, t or u but kept
// beside the polyp n and the cyst g. v adds no words: it sets pouch, so v alone fails with pouch
// true, vu keeps the flag, and w in vw clears it.
TEST(LaterConclusionPhrases, Uterus)
{
    // 子宫内膜增厚 gives way to the malignancies and the two overriding codes;
    // 宫颈残端 and 子宫全切术后 replace what was listed before them;
    // 子宫附件显示不清 replaces the whole phrase and takes back the pouch line.
    checkCases(&withoutSide<concludeUterus>, {
        {"itg", "", "宫颈残端伴宫颈囊肿。", true, "", false, false},
        {"mo", "", "子宫实质性占位（子宫内膜癌可能）。", true, "", false, false},
        {"vw", "", "膀胱不充盈，子宫附件图象模糊难辨。", true, "", false, false},
        {"iv", "", "子宫肌壁间肌瘤。", true, "", true, false},
        {"m", "", "子宫内膜增厚。", true, "", false, false},
        {"mn", "", "子宫内膜增厚伴子宫内膜高回声团（子宫内膜息肉可能）。", true, "", false, false},
        {"mp", "", "完全性葡萄胎。", true, "", false, false},
        {"mq", "", "子宫壁不均质占位（侵袭性葡萄胎可能）。", true, "", false, false},
        {"mr", "", "子宫壁不均质占位（绒毛膜癌可能）。", true, "", false, false},
        {"mt", "", "宫颈残端。", true, "", false, false},
        {"mu", "", "子宫全切术后，仅见阴道闭合气线回声。", true, "", false, false},
        {"mg", "", "子宫内膜增厚伴宫颈囊肿。", true, "", false, false},
        {"ugs", "", "子宫全切术后，仅见阴道闭合气线回声。", true, "", false, false},
        {"ut", "", "子宫全切术后，仅见阴道闭合气线回声。", true, "", false, false},
        {"tu", "", "子宫全切术后，仅见阴道闭合气线回声。", true, "", false, false},
        {"gsi", "", "子宫肌壁间肌瘤伴宫颈囊肿伴宫颈实质性占位（宫颈癌可能）。", true, "", false, false},
        {"d", "", "带环子宫。", true, "", false, false},
        {"vu", "", "子宫全切术后，仅见阴道闭合气线回声。", true, "", true, false},
        {"rqponlkjihfedcba", "", "双子宫伴双角子宫伴纵隔子宫伴带环子宫伴宫内节育环下移伴宫内节育环嵌顿伴子宫浆膜下肌瘤伴子宫肌壁间肌瘤伴子宫粘膜下肌瘤伴子宫多发肌瘤伴子宫腺肌症伴子宫内膜高回声团（子宫内膜息肉可能）伴子宫实质性占位（子宫内膜癌可能）伴完全性葡萄胎伴子宫壁不均质占位（侵袭性葡萄胎可能）伴子宫壁不均质占位（绒毛膜癌可能）。", true, "", false, false},
        {"iw", "", "膀胱不充盈，子宫附件图象模糊难辨。", true, "", false, false},
        {"w", "", "膀胱不充盈，子宫附件图象模糊难辨。", true, "", false, false},
        {"v", "", nullptr, false, "", true, false},
    });
}

// c or d raises the bilateral flag even when mixed with other codes, as da shows; the long row
// without them leaves it false. The phrase has no side word, so the flag is what tells that both
// ovaries are meant. Two wordings end in 。 inside their brackets, and the closing 。 still follows.
TEST(LaterConclusionPhrases, Adnexa)
{
    // 多囊卵巢 and 黄素囊肿 concern both ovaries.
    checkCases(&withoutSide<concludeAdnexa>, {
        {"e", "", "囊性占位（巧克力囊肿可能）。", true, "", false, false},
        {"c", "", "多囊卵巢。", true, "", false, true},
        {"d", "", "黄素囊肿。", true, "", false, true},
        {"da", "", "囊性回声（卵泡囊肿可能）伴黄素囊肿。", true, "", false, true},
        {"onmlkjihgfeba", "", "囊性回声（卵泡囊肿可能）伴囊性回声（黄体囊肿可能）伴囊性占位（巧克力囊肿可能）伴囊性占位（卵巢冠囊肿可能）伴囊性占位（浆液性囊腺瘤可能）伴囊性占位（浆液性乳头状囊腺瘤可能）伴囊性占位（浆液性囊腺癌可能）伴囊性占位（粘液性囊腺瘤可能）伴囊性占位（粘液性囊腺癌可能）伴囊性占位（囊性畸胎瘤可能）伴实质性占位伴厚壁囊样包块（宫外孕待排，请结合临床，进一步检查。）伴混合性包块（宫外孕破裂可能，请结合临床，进一步检查。）。", true, "", false, false},
        {"dcba", "", "囊性回声（卵泡囊肿可能）伴囊性回声（黄体囊肿可能）伴多囊卵巢伴黄素囊肿。", true, "", false, true},
    });
}

// Code i selects 宫内双孕囊早早孕; otherwise a single pregnancy is assumed, even with no pregnancy code
// ticked, as k alone shows. Uterine findings go before that phrase, j and f after it, so the cyst
// f ends the text although its letter precedes g.
TEST(LaterConclusionPhrases, VeryEarlyPregnancy)
{
    // There is always one pregnancy phrase; 子宫直肠窝积液 (k) only asks for
    // the pouch line.
    checkCases(&withoutSide<concludeVeryEarlyPregnancy>, {
        {"gj", "", "宫内节育环伴宫内早早孕伴孕囊旁积液。", true, "", false, false},
        {"k", "", "宫内早早孕。", true, "", true, false},
        {"i", "", "宫内双孕囊早早孕（双胎？）。", true, "", false, false},
        {"fk", "", "宫内早早孕伴宫颈囊肿。", true, "", true, false},
        {"hgfedcbaij", "", "双子宫伴双角子宫伴纵隔子宫伴子宫浆膜下肌瘤伴子宫肌壁间肌瘤伴宫内节育环伴宫内节育环下移伴宫内双孕囊早早孕（双胎？）伴孕囊旁积液伴宫颈囊肿。", true, "", false, false},
        {"jk", "", "宫内早早孕伴孕囊旁积液。", true, "", true, false},
        {"ji", "", "宫内双孕囊早早孕（双胎？）伴孕囊旁积液。", true, "", false, false},
    });
}

// The rules are tried in the order j, k, m, n, o, p, with plain 宫内早孕 as the fallback: kj gives the
// j phrase, km the k phrase, mn the m phrase. The fluid code l is appended to the fallback and to
// o, as in lo, and is dropped beside the others, as in jl or lm. i adds no words and sets pouch.
// Uterine codes stand in front and the cyst f last, so af reads 双子宫伴宫内早孕伴宫颈囊肿.
TEST(LaterConclusionPhrases, EarlyPregnancy)
{
    // Exactly one pregnancy phrase, from the first rule that applies.
    checkCases(&withoutSide<concludeEarlyPregnancy>, {
        {"lo", "", "胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液。", true, "", false, false},
        {"jl", "", "宫内双孕囊双胎早孕。", true, "", false, false},
        {"o", "", "胚胎萎小未见胎心（考虑胚胎停止发育）。", true, "", false, false},
        {"l", "", "宫内早孕伴孕囊旁少量积液。", true, "", false, false},
        {"lm", "", "孕囊皱缩变形下移无胎心（考虑难免流产）。", true, "", false, false},
        {"ln", "", "宫腔不规则性高回声组织（考虑不全流产可能）。", true, "", false, false},
        {"lp", "", "子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）。", true, "", false, false},
        {"kj", "", "宫内双孕囊双胎早孕。", true, "", false, false},
        {"km", "", "宫内单孕囊双胎早孕。", true, "", false, false},
        {"mn", "", "孕囊皱缩变形下移无胎心（考虑难免流产）。", true, "", false, false},
        {"no", "", "宫腔不规则性高回声组织（考虑不全流产可能）。", true, "", false, false},
        {"op", "", "胚胎萎小未见胎心（考虑胚胎停止发育）。", true, "", false, false},
        {"p", "", "子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）。", true, "", false, false},
        {"i", "", "宫内早孕。", true, "", true, false},
        {"af", "", "双子宫伴宫内早孕伴宫颈囊肿。", true, "", false, false},
        {"hgedcb", "", "双角子宫伴纵隔子宫伴子宫浆膜下肌瘤伴子宫肌壁间肌瘤伴宫内节育环伴宫内节育环下移伴宫内早孕。", true, "", false, false},
        {"jf", "", "宫内双孕囊双胎早孕伴宫颈囊肿。", true, "", false, false},
        {"kl", "", "宫内单孕囊双胎早孕。", true, "", false, false},
    });
}

// k changes the opening from 单活胎 to 单胎 and puts 胎死宫内 straight after it, ahead of any malformation.
// The cord code a is the first letter but closes the phrase, which the two long rows pin.
TEST(LaterConclusionPhrases, EarlyMidPregnancy)
{
    // 孕周天 and 绕颈圈 are expected without numbers: the builder is given codes alone and has no week
    // or loop count to insert.
    checkCases(&withoutSide<concludeEarlyMidPregnancy>, {
        {"a", "", "单活胎头位中孕（相当于孕周天），脐带绕颈圈。", true, "", false, false},
        {"k", "", "单胎头位中孕（相当于孕周天），胎死宫内。", true, "", false, false},
        {"kabcdefghij", "", "单胎头位中孕（相当于孕周天），胎死宫内，脑膨出，无脑儿，单腔心，脊柱裂，腹裂，胎盘前置状态，轮状胎盘，胎盘早剥，单脐动脉，脐带绕颈圈。", true, "", false, false},
        {"jihgfedcba", "", "单活胎头位中孕（相当于孕周天），脑膨出，无脑儿，单腔心，脊柱裂，腹裂，胎盘前置状态，轮状胎盘，胎盘早剥，单脐动脉，脐带绕颈圈。", true, "", false, false},
    });
}

// w acts here as k does in the stage before: dw reads 单胎, with 胎死宫内 ahead of the kidney finding. c
// is the right and d the left 肾窦分离; together they merge into one 双侧 phrase, and the last row,
// which leaves out c, must fall back to 左侧. The opening carries no gestational age, unlike that of
// the stage before.
TEST(LaterConclusionPhrases, MidLatePregnancy)
{
    // Dandy-Walker is written with an ASCII hyphen here.
    checkCases(&withoutSide<concludeMidLatePregnancy>, {
        {"dw", "", "单胎头位晚孕，胎死宫内，左侧肾窦分离。", true, "", false, false},
        {"c", "", "单活胎头位晚孕，右侧肾窦分离。", true, "", false, false},
        {"cd", "", "单活胎头位晚孕，双侧肾窦分离。", true, "", false, false},
        {"n", "", "单活胎头位晚孕，Dandy-Walker综合征。", true, "", false, false},
        {"w", "", "单胎头位晚孕，胎死宫内。", true, "", false, false},
        {"abcdefghijklmnopqrstuv", "", "单活胎头位晚孕，唇裂，脑积液，Dandy-Walker综合征，脑膨出，无脑儿，单腔心，脊柱裂，腹裂，十二指肠闭锁可能，结肠扩张，双侧肾窦分离，致死性软骨发育不全可能，低置胎盘，边缘性前置胎盘，部分性前置胎盘，中央性前置胎盘，轮状胎盘，胎盘植入，胎盘早剥，单脐动脉，脐带绕颈圈。", true, "", false, false},
        {"vutsrqponmlkjihgfedba", "", "单活胎头位晚孕，唇裂，脑积液，Dandy-Walker综合征，脑膨出，无脑儿，单腔心，脊柱裂，腹裂，十二指肠闭锁可能，结肠扩张，左侧肾窦分离，致死性软骨发育不全可能，低置胎盘，边缘性前置胎盘，部分性前置胎盘，中央性前置胎盘，轮状胎盘，胎盘植入，胎盘早剥，单脐动脉，脐带绕颈圈。", true, "", false, false},
    });
}

} // namespace
} // namespace report
