// The conclusion phrases of the abdominal and urogenital organs, through the
// workstation's builder table. Slot codes are often given out of order: the
// phrases follow the table's order, not the order the doctor ticked in.
#include "ConclusionTables.h"

#include <gtest/gtest.h>

#include <string>

namespace report {
namespace {

// One row of input and expected answer; organ is the key into the builder table. The text is
// compared for failing rows too, as some of them must still deliver a sentence.
struct Case {
    int organ;
    const char *codes;
    const char *side;
    const char *text;
    bool ok;
};

void checkCases(std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("organ ") + std::to_string(c.organ) + " codes " + c.codes + " side " + c.side);
        const PhraseBuilder build = conclusionBuilders().at(c.organ);
        // The pointer is called right after this, so a null builder has to end the helper here;
        // EXPECT would carry on into the call.
        ASSERT_NE(build, nullptr);
        const Concluded got = build(QString::fromUtf8(c.codes), QString::fromUtf8(c.side));
        EXPECT_EQ(got.text.toStdString(), std::string(c.text)) << "phrase: " << got.text.toStdString();
        EXPECT_EQ(got.ok, c.ok);
    }
}

// A more definite finding displaces the vaguer one: s gives way to t, b and d, the dilatation m to
// j, k and y, and b to c. What remains is joined in table order, so eat prints t 肝硬化 before a 肝增大
// and e 肝囊肿.
TEST(ConclusionPhrases, Liver)
{
    checkCases({
        {Liver, "b", "", "脂肪肝。", true},
        {Liver, "cb", "", "非均匀性脂肪肝（脂肪肝中存在小范围相对正常肝组织）。", true},
        {Liver, "s", "", "肝实质回声弥漫性增粗（慢性肝病可能）。", true},
        {Liver, "st", "", "肝硬化。", true},
        {Liver, "sb", "", "脂肪肝。", true},
        {Liver, "sd", "", "肝淤血。", true},
        {Liver, "m", "", "肝外胆管扩张（可见于部分正常老年人，不排除肝外胆管远端梗阻可能）。", true},
        {Liver, "mj", "", "肝外胆管结石。", true},
        {Liver, "km", "", "肝外胆管蛔虫。", true},
        {Liver, "my", "", "壶腹部实质性占位（壶腹部癌可能）。", true},
        {Liver, "eat", "", "肝硬化伴肝增大伴肝囊肿。", true},
        {Liver, "yhxrqpongfwvud", "",
         "肝淤血伴肝实质性占位（肝腺瘤可能）伴肝实质性占位（肝细胞癌可能）伴肝实质性占位（肝胆管癌可能）"
         "伴肝实质性占位（肝转移癌可能）伴肝实质性占位（肝血管瘤可能）伴肝内钙化块"
         "伴肝内低回声病灶（肝脓肿早期可能）伴肝内混合回声病灶（肝脓肿不全液化可能）"
         "伴肝内囊性病灶（肝脓肿完全液化可能性大）伴肝内低回声病灶（肝炎性假瘤可能）"
         "伴肝实质性占位（肝局灶性增生可能）伴肝内胆管结石伴壶腹部实质性占位（壶腹部癌可能）。",
         true},
        {Liver, "i", "", "左右肝管结石。", true},
        // 肝内胆管扩张 has no phrase of its own.
        {Liver, "l", "", "。", false},
        {Liver, "lb", "", "脂肪肝。", true},
    });
}

// Two kinds of code override the rest. n for the gallbladder, j for the pancreas and l for the
// spleen empty the text and fail, whatever else is ticked. The 未探及 codes, o for the gallbladder
// and m for the spleen, succeed and replace the other findings, so fo reads 胆囊未探及. When both kinds
// are ticked, as in on or ml, failure wins.
TEST(ConclusionPhrases, GallbladderPancreasSpleen)
{
    checkCases({
        {Gallbladder, "fd", "", "胆囊结石伴慢性胆囊炎。", true},
        {Gallbladder, "fc", "", "胆囊结石伴急性胆囊炎。", true},
        {Gallbladder, "fn", "", "", false},
        {Gallbladder, "n", "", "", false},
        {Gallbladder, "on", "", "", false},
        {Gallbladder, "fo", "", "胆囊未探及。", true},
        {Gallbladder, "dchgfeimlkjba", "",
         "胆囊增大伴胆囊壁水肿(见于右心衰、肝硬化、急性肝炎等)伴胆囊息肉伴胆囊壁增厚（胆囊腺肌增生症可能）"
         "伴胆囊实质性占位（胆囊腺瘤可能）伴胆囊实质性占位（胆囊癌可能）伴胆囊壁胆固醇结晶伴胆囊沉积物"
         "伴胆囊结石伴胆囊泥沙样结石伴胆囊充满结石伴急性胆囊炎伴慢性胆囊炎。",
         true},
        {Pancreas, "da", "", "水肿型胰腺炎伴胰腺低回声肿物（局限性胰腺炎可能）。", true},
        {Pancreas, "ihgfecb", "", "坏死型胰腺炎伴慢性胰腺炎伴胰腺结石伴胰腺真性囊肿伴胰腺假性囊肿伴胰腺癌伴胰岛素瘤。", true},
        {Pancreas, "hj", "", "", false},
        {Spleen, "ac", "", "脾钙化灶伴脾肿大。", true},
        {Spleen, "bkjihgfed", "",
         "脾囊肿伴脾实质性占位伴副脾伴异位脾伴脾梗死伴包膜下脾破裂伴中央型脾破裂伴真性脾破裂伴脾静脉扩张。", true},
        {Spleen, "al", "", "", false},
        {Spleen, "ml", "", "", false},
        {Spleen, "am", "", "脾未探及。", true},
    });
}

// The appendix gets a single conclusion: b wins in cb and c in dc. e adds the stone to both
// halves, before and after the dash, and e alone is read as simple appendicitis with a stone. z
// matches nothing, so the text is empty and ok is false.
TEST(ConclusionPhrases, StomachAppendixBowel)
{
    checkCases({
        {Stomach, "i", "", "胃粘膜隆起样病变（胃息肉可能）。", true},
        {Stomach, "nmlkjhgfedcba", "",
         "胃下垂伴急性糜烂性胃炎伴慢性浅表性胃炎伴慢性萎缩性胃炎伴慢性肥厚性胃炎伴十二指肠球炎伴胃溃疡声像"
         "伴十二指肠溃疡声像伴贲门部实质性肿块伴贲门狭窄（贲门癌可能）伴胃壁实质性肿块（胃癌可能）"
         "伴幽门管实质性肿块伴幽门梗阻（幽门癌可能）伴粘膜下实质性占位（胃间质瘤可能）伴贲门胃底静脉曲张。",
         true},
        {Appendix, "a", "", "阑尾区腊肠样盲管——考虑单纯性阑尾炎。", true},
        {Appendix, "ea", "", "阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。", true},
        {Appendix, "cb", "", "阑尾区腊肠样肿物——考虑化脓性阑尾炎。", true},
        {Appendix, "be", "", "阑尾区腊肠样肿物伴管腔强回声团——考虑化脓性阑尾炎伴阑尾粪石。", true},
        {Appendix, "dc", "", "阑尾区肿物——考虑坏疽性阑尾炎。", true},
        {Appendix, "ce", "", "阑尾区肿物伴强回声团——考虑坏疽性阑尾炎伴阑尾粪石。", true},
        {Appendix, "d", "", "阑尾区混合回声包块——考虑阑尾周围脓肿。", true},
        {Appendix, "ed", "", "阑尾区混合回声包块——考虑阑尾周围脓肿伴阑尾粪石。", true},
        {Appendix, "e", "", "阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。", true},
        {Appendix, "z", "", "", false},
        {Bowel, "b", "", "考虑回肠梗阻可能。", true},
        {Bowel, "fedcba", "",
         "考虑空肠梗阻可能伴考虑回肠梗阻可能伴考虑结肠梗阻可能伴腹部包块（考虑肠套叠可能）"
         "伴腹部包块（结肠癌可能）伴肠系膜间低回声结节（考虑肠系膜淋巴结肿大）。",
         true},
    });
}

// Bladder j and prostate i fail but still deliver a sentence, so a non-empty text is no sign of
// success. That sentence replaces the other findings: aj loses 膀胱高度充盈. For the testes the side
// word is put once, in front of the first finding.
TEST(ConclusionPhrases, BladderProstateTestes)
{
    checkCases({
        {Bladder, "fa", "", "膀胱高度充盈伴膀胱小梁形成。", true},
        {Bladder, "ihgedbc", "", "输尿管末端囊肿伴膀胱结石伴膀胱憩室伴膀胱血凝块伴膀胱颈肥厚伴腺性膀胱炎伴膀胱癌。", true},
        {Bladder, "aj", "", "膀胱无尿未显示。", false},
        {Prostate, "dc", "", "前列腺度良性增生伴前列腺钙化灶。", true},
        {Prostate, "fehgba", "", "急性前列腺炎伴慢性前列腺炎可能伴前列腺囊肿伴前列腺癌伴前列腺结石伴尿道前列腺部结石。", true},
        {Prostate, "ci", "", "因膀胱无尿，前列腺未显示。", false},
        {RightTestis, "ba", "右", "右睾丸炎伴睾丸鞘膜积液。", true},
        {RightTestis, "c", "双", "双睾丸扭转。", true},
        {LeftTestis, "edcba", "左", "左睾丸炎伴睾丸扭转伴附睾炎伴睾丸鞘膜积液伴精索静脉曲张。", true},
    });
}

// There is no ok column, since the loop expects success for each row, even for 左肾未探及.
struct KidneyCase {
    const char *codes;
    const char *side;
    const char *text;
    bool ureterNormal;
};

// The ureter is judged before the kidney. b makes its stone a distal one: 膀胱壁内段 in ab, 末端 once
// hydronephrosis (d, e or f) is present. The dilatation c together with hydronephrosis suggests a
// distal stone, but beside a, as in ca, it is dropped. ureterNormal is false when a, b, c or x is
// ticked, and x also replaces all other findings. gd has no ureter code, so the kidney stone opens
// the phrase and the flag stays true.
TEST(ConclusionPhrases, KidneyAndUreter)
{
    const KidneyCase cases[] = {
        {"gd", "右", "右肾结石伴右肾轻度积液。", true},
        {"ad", "右", "右输尿管段结石伴右肾轻度积液。", false},
        {"c", "右", "右输尿管段扩张。", false},
        {"bfg", "右", "右输尿管末端结石伴右肾重度积液伴右肾结石。", false},
        {"x", "左", "左肾未探及。", false},
        {"hx", "左", "左肾未探及。", false},
        {"abe", "左", "左输尿管末端结石伴左肾中度积液。", false},
        {"cd", "左", "左输尿管近段扩张伴左肾轻度积液(考虑左输尿管远段结石可能)。", false},
        {"ec", "左", "左输尿管近段扩张伴左肾中度积液(考虑左输尿管远段结石可能)。", false},
        {"cf", "双", "双输尿管近段扩张伴双肾重度积液(考虑双输尿管远段结石可能)。", false},
        // Stones and dilatation of the ureter take precedence over the kidney stone.
        {"cdg", "右", "右输尿管近段扩张伴右肾轻度积液(考虑右输尿管远段结石可能)伴右肾结石。", false},
        {"ge", "右", "右肾结石伴右肾中度积液。", true},
        {"fg", "右", "右肾结石伴右肾重度积液。", true},
        {"d", "右", "右肾轻度积液。", true},
        {"e", "右", "右肾中度积液。", true},
        {"f", "双", "双肾重度积液。", true},
        {"ab", "右", "右输尿管膀胱壁内段结石。", false},
        {"ca", "右", "右输尿管段结石。", false},
        {"g", "右", "右肾结石。", true},
        {"h", "双", "双肾囊肿。", true},
        {"mjihvwu", "右", "右肾重复肾伴右肾小伴右肾急性肾衰竭可能伴右肾囊肿伴右肾盂旁囊肿伴右肾多囊肾伴右肾髓质海绵肾。", true},
        {"tsrqponlkdh", "左",
         "左肾囊肿伴左肾轻度积液伴左肾皮质内钙化灶伴左肾钙乳症伴左肾实质性占位（肾错构瘤可能）"
         "伴左肾实质性占位（肾细胞癌可能）伴左肾实质性占位（肾盂癌）伴左肾结核伴左肾挫伤伴左肾部分裂伤伴左肾全层裂伤。",
         true},
    };
    for (const KidneyCase &c : cases) {
        SCOPED_TRACE(std::string("codes ") + c.codes + " side " + c.side);
        // The right kidney's builder serves the 左 and 双 rows too: the wording follows the side
        // argument, not the table key.
        const Concluded got = conclusionBuilders().at(RightKidney)(QString::fromUtf8(c.codes), QString::fromUtf8(c.side));
        EXPECT_EQ(got.text.toStdString(), std::string(c.text));
        EXPECT_EQ(got.ureterNormal, c.ureterNormal);
        EXPECT_TRUE(got.ok);
    }
}

struct VesicleCase {
    const char *codes;
    const char *text;
    const char *cleanSide;
};

// a to g are the codes of the right side and h to n their left partners, so ah merges into
// 双侧精囊急性精囊炎. The clean side comes from the ticks, not from the printed words: adg leaves the left
// without a code and names it, while in adkg the ticked k keeps the field empty although only
// 右精囊未探及 is printed.
TEST(ConclusionPhrases, SeminalVesicles)
{
    const VesicleCase cases[] = {
        {"ah", "双侧精囊急性精囊炎。", ""},
        {"a", "右侧精囊急性精囊炎。", "左侧精囊"},
        {"i", "左侧精囊慢性精囊炎。", "右侧精囊"},
        {"fmn", "左精囊未探及。", ""},
        {"gn", "双侧精囊未探及。", ""},
        // 右精囊未探及 silences the right side and every bilateral phrase.
        {"adg", "右精囊未探及。", "左侧精囊"},
        {"adkg", "右精囊未探及。", ""},
        {"cjbg", "右精囊未探及。", ""},
        {"mcf", "双侧精囊发育不良，右精囊结石。", ""},
        {"lekdjcibhamf",
         "双侧精囊发育不良，双侧精囊急性精囊炎，双侧精囊慢性精囊炎，双侧精囊结石，双侧精囊囊肿，"
         "双侧精囊实性占位（考虑精囊肿瘤）。",
         ""},
        {"emd", "左精囊发育不良，右精囊囊肿，右精囊实性占位（考虑精囊肿瘤）。", ""},
        {"lkb", "右侧精囊慢性精囊炎，左精囊囊肿，左精囊实性占位（考虑精囊肿瘤）。", ""},
    };
    for (const VesicleCase &c : cases) {
        SCOPED_TRACE(std::string("codes ") + c.codes);
        // No side is passed, because the codes themselves carry it.
        const Concluded got = conclusionBuilders().at(SeminalVesicles)(QString::fromUtf8(c.codes), {});
        EXPECT_EQ(got.text.toStdString(), std::string(c.text));
        EXPECT_EQ(got.cleanSide.toStdString(), std::string(c.cleanSide));
    }
}

} // namespace
} // namespace report
