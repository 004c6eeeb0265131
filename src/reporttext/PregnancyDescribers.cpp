// The describers of the four pregnancy stages. 早早孕 and 早孕 describe the
// uterus around the gestational sac and close with the shared normalising
// step; 早中孕 and 中晚孕 describe the fetus, keep their inner full stops and
// always count as carrying a flow statement (the composer does not use it).
// The sentences come first, stage by stage; the rules follow in the order in
// which they apply, so that a later rule that sets a segment overrides an
// earlier one.
#include "DescriberSupport.h"
#include "Describers.h"
#include "NormalSentences.h"
#include "Normalise.h"

#include "GbkText.h"

namespace report {
namespace {

using namespace describing;

struct CodeText {
    char code;
    const char *text;
};

// ---- Uterus around the sac: shared by 早早孕 and 早孕 ----------------------
// Both lists begin with a 双子宫, b 双角子宫, c 纵隔子宫, d 浆膜下肌瘤,
// e 肌壁间肌瘤, f 宫颈囊肿, g 宫内节育环, h 节育环下移; the pouch fluid
// (子宫直肠窝积液) has a different code in each.
namespace pregnantUterus {
// Each sets the shape; a later one overrides an earlier one.
const CodeText kShapes[] = {
    {'a', "子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，"},
    {'b', "子宫横面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，"},
    {'c', "子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，"},
};
const FlowEnding kFibroidEnding{"，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，", "，"};
const Finding kSubserosal{"子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样", kFibroidEnding}; // d
const char *const kSubserosalShape = "子宫表面局部隆起，";
const Finding kIntramural{"子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样", kFibroidEnding}; // e
const char *const kCervicalCyst = "子宫颈部探及一小囊样无回声区，大小mmXmmXmm，"; // f
const char *const kWall = "子宫肌壁回声均匀，";
const char *const kDevice = "囊状暗区旁可见节育环强回声。";  // g
const char *const kDeviceLow = "子宫处探及节育环强回声。";     // h
const char *const kPouchFluid = "子宫直肠窝可见片状无回声区，范围mmXmm。";
} // namespace pregnantUterus

// ---- 早早孕 (slot 19) ----------------------------------------------------
// Codes: a to h as above, i 双孕囊, j 孕囊旁积液, k 子宫直肠窝积液.
namespace veryEarly {
const char kPouchCode = 'k';
const char *const kSize = "子宫增大，大小mmXmmXmm，";
const char *const kSac = "宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊。";
const char *const kTwinSacs = "宫腔内见两个独立的囊状暗区，大小分别为mmXmmXmm、mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊。"; // i
const char *const kFluidBesideSac = "囊状暗区旁可见无回声区，范围mmXmm。"; // j
} // namespace veryEarly

// ---- 早孕 (slot 20) ------------------------------------------------------
// Codes: a to h as above, i 子宫直肠窝积液, j 双孕囊双胎, k 单孕囊双胎,
// l 孕囊旁积液, m 难免流产, n 不全流产, o 胚胎停止发育, p 过期流产.
namespace early {
const char kPouchCode = 'i';
const char *const kTwinSacs = "宫腔内见两个独立孕囊，大小分别为mmXmmXmm、mmXmmXmm，两孕囊内均可见胚胎及胎心搏动，顶臀长分别为mm（相当于孕周天）、mm（相当于孕周天）。"; // j
const char *const kTwinsOneSac = "宫腔内见一孕囊，大小mmXmmXmm，孕囊内可见两个胚胎，两个胚胎均可见胎心博动，顶臀长分别为mm（相当于孕周天）、mm（相当于孕周天）。"; // k
// Its CDFI clause stands in both report types and counts as a flow statement.
const char *const kInevitable = "宫内见一皱缩变形孕囊，边缘缺损，胎囊位置下移，胚胎长mm，CDFI未探及胎心搏动。孕囊旁可见无回声区，范围mmXmm。"; // m
const Finding kIncomplete{"宫腔内未见正常孕囊，宫腔内见不规则高回声组织，大小mmXmmXmm，内可见少量无回声区", {"，CDFI高回声内未探及血流信号。", "。"}}; // n
const char *const kArrestedSac = "宫内见一形态欠规整孕囊，大小mmXmmXmm，胚胎萎小，长mm"; // o
const FlowEnding kArrestedHeart{"，CDFI无心管搏动", ""};
const char *const kArrestedYolkSac = "，卵黄囊结构不清。";
const char *const kSize = "子宫增大，大小mmXmmXmm，";
const char *const kMissedSize = "子宫小于停经孕周，"; // p
const Finding kMissedSac{"宫腔内回声杂乱，孕囊变形/结构不清，残存胚胎呈不规则形高回声，可见宫腔积液", {"，CDFI宫腔内未探及血流信号。", "。"}};
const char *const kSac = "宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。";
const char *const kFluidBesideSac = "孕囊旁可见无回声区，范围mmXmm。"; // l
} // namespace early

// ---- 早中孕 (slot 21, fetal) ---------------------------------------------
// Codes: a 脐带绕颈, b 单脐动脉, c 胎盘前置状态, d 胎盘早剥, e 轮状胎盘,
// f 脑膨出, g 无脑儿, h 单腔心, i 脊柱裂, j 腹裂, k 胎死宫内.
namespace earlyMid {
const char *const kFetus = "宫内可见1个胎儿，胎方位位，";
const char *const kFemur = "股骨长mm，";
const char *const kCordAroundNeck = "可见脐带绕颈圈，"; // a
const FlowEnding kSingleArtery{"CDFI仅见一条脐动脉一条脐静脉。", "脐带仅见一条脐动脉一条脐静脉。"}; // b
const char *const kPlacenta = "胎盘0级附着于壁，厚mm，";
const char *const kPraevia = "胎盘下缘达到\\覆盖宫颈内口，"; // c: a backslash between the two words
const char *const kCircumvallate = "胎盘侧局部呈柱状体样横越羊膜腔与对侧胎盘相连，柱体内部回声与胎盘实质回声相似，"; // e
const char *const kFluid = "羊水深径mm，";
const char *const kAbruptionPlacenta = "胎盘与子宫壁间见形态不规则边缘粗糙的无回声区，内散在斑点状强回声，胎盘明显增厚达mm，向羊膜腔膨出，"; // d
const char *const kAbruptionFluid = "羊水深径mm，羊水指数mm，羊水中散在点状高回声，";
const char *const kHead = "颅骨光环完整，双顶径mm，头围mm，";
const char *const kEncephaloceleHead = "颅骨光环连续性中断，宽约cm，缺口处可见囊实性包块向外突出，双顶径mm，"; // f
const char *const kAnencephalyHead = "头部未见圆形颅骨光环，仅见一团强回声，大小约mmXmmXmm，"; // g
const char *const kHeart = "可见胎心博动及胎动，心率次/分，律齐，";
const char *const kSingleVentricle = "心脏四腔结构消失，仅见一个心房一个心室，"; // h
const FlowEnding kSingleVentricleFlow{"CDFI只显示一条房室血流，", ""};
const char *const kSingleVentricleRate = "心率次/分，律齐，";
const char *const kSpine = "脊柱排列规整，头臀长mm，";
const char *const kSpinaBifida = "脊柱失去正常平行结构，腰骶部回声紊乱，向外突起一包块，大小约mmXmmXmm，"; // i
const char *const kAbdomen = "腹部未见明显异常回声，";
const char *const kGastroschisis = "腹壁连续性中断，腹腔脏器由此脱入羊水中，在羊水中漂浮，"; // j
// k: a B-mode report keeps its umbilical segment.
const char *const kDeathUmbilicalColour = "未探及脐带血流信号。";
const char *const kDeathFluid = "羊水减少，羊水无回声区内悬浮斑点状回声，深径mm，";
const char *const kDeathPlacenta = "胎盘肿胀厚达mm，";
const char *const kDeathAbdomen = "胸腹部及肢体皮下组织层呈双层回声，";
const char *const kDeathHeart = "胸廓塌陷，胎心胎动消失，";
const char *const kDeathHead = "颅骨呈叠瓦状，双顶径mm，颅内结构不清，";
} // namespace earlyMid

// ---- 中晚孕 (slot 22, fetal) ---------------------------------------------
// Codes: a 脐带绕颈, b 单脐动脉, c 右肾窦分离, d 左肾窦分离, e 低置胎盘,
// f 边缘性前置胎盘, g 部分性前置胎盘, h 中央性前置胎盘, i 轮状胎盘,
// j 胎盘植入, k 胎盘早剥, l 唇裂, m 脑积液, n Dandy－Walker综合征, o 脑膨出,
// p 无脑儿, q 单腔心, r 脊柱裂, s 腹裂, t 十二指肠闭锁, u 结肠扩张,
// v 致死性软骨发育不全, w 胎死宫内.
namespace midLate {
const char *const kFetus = "宫内可见1个胎儿，胎方位位，";
const char *const kLimitation = "受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。";
const char *const kUmbilical = "脐带可见2根脐动脉及1根脐静脉";
const FlowEnding kUmbilicalFlow{"，脐动脉血流S/D=。", "。"};
const char *const kSingleArtery = "脐带横切面呈“吕”字形，"; // b
const FlowEnding kSingleArteryFlow{"CDFI仅见一条脐动脉一条脐静脉，脐动脉血流S/D=，", ""};
const char *const kCord = "无脐带绕颈，";
const char *const kCordAroundNeck = "脐带绕颈圈，"; // a
const char *const kPlacenta = "胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，"; // also e
const CodeText kPraevias[] = {
    {'f', "胎盘位于子宫壁，厚mm，成熟度级，下缘紧靠子宫颈内口，未覆盖子宫颈内口，"},
    {'g', "胎盘位于子宫壁，厚mm，成熟度级，胎盘部分实质回声覆盖子宫颈内口，"},
    {'h', "胎盘位于子宫下段，厚mm，成熟度级，胎盘实质回声完全覆盖子宫颈内口，"},
};
const char *const kCircumvallate = "胎盘侧局部呈柱状体样横越羊膜腔与对侧胎盘相连，柱体内部回声与胎盘实质回声相似，"; // i
const char *const kAccretaThickening = "胎盘部明显增厚，内见多个不规则无回声区，其内呈翻滚云雾状，"; // j
const FlowEnding kAccretaLacunaFlow{"内未见血流信号，", ""};
const char *const kAccretaMyometrium = "胎盘后间隙消失，胎盘附着处子宫肌层菲薄/消失，";
const FlowEnding kAccretaFlow{"血流信号丰富，", ""};
const char *const kFluid = "羊水深径mm，羊水指数mm，";
const char *const kAbruptionPlacenta = "胎盘与子宫壁间见形态不规则边缘粗糙的无回声区，内散在斑点状强回声，胎盘明显增厚达mm，向羊膜腔膨出，"; // k
const char *const kAbruptionFluid = "羊水深径mm，羊水指数mm，羊水中散在点状高回声，";
const char *const kCleftLip = "面部冠状切面见唇弓回声中断，呈溃堤状，上唇结节回声消失，"; // l
const char *const kHead = "颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，";
// Each sets the head; a later one overrides an earlier one.
const CodeText kHeads[] = {
    {'m', "颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室扩大，脑组织受压，脑室率>0.5，"},
    {'n', "颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室无扩张，两侧小脑半球分开，蚓部缺如，颅后窝池明显增大，第四脑室增大，两者呈管状连通，"},
    {'o', "颅骨光环连续性中断，宽约cm，缺口处可见囊实性包块向外突出，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，"},
    {'p', "头部未见圆形颅骨光环，仅见一团强回声，大小约mmXmmXmm，"},
};
const char *const kHeart = "四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，";
const char *const kSingleVentricle = "心脏四腔结构消失，仅见一个心房一个心室，"; // q
const FlowEnding kSingleVentricleFlow{"CDFI只显示一条房室血流，", ""};
const char *const kSingleVentricleRate = "心率次/分，律齐，双侧胎肺呈均匀中等回声，";
const char *const kSpine = "脊柱连续整齐，";
const char *const kSpinaBifida = "脊柱失去正常平行结构，腰骶部回声紊乱，向外突起一包块，大小约mmXmmXmm，"; // r
const char *const kAbdomen = "腹壁完整，肝脏、胃泡、肾、膀胱可见，";
const char *const kGastroschisis = "腹壁连续性中断，腹腔脏器由此脱入羊水中，在羊水中漂浮，"; // s
// Appended to the abdomen, in this order.
const CodeText kAbdominalFindings[] = {
    {'t', "左上腹见两个相通的无回声区，大小分别为mmXmm、mmXmm，"},
    {'u', "腹腔见肠袢扩张内径大于23mm，"},
    {'c', "右肾窦分离mm，"},
    {'d', "左肾窦分离mm，"},
};
const char *const kAbdominalCircumference = "腹围mm，";
const char *const kFemur = "股骨长mm，";
const char *const kDysplasiaAbdomen = "腹部明显膨隆，"; // v
const char *const kDysplasiaFemur = "四肢长骨明显缩短，股骨长约mm，肱骨长约mm，胸围明显缩小，约mm，";
const char *const kDysplasiaHead = "颅骨光环增大，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，";
const char *const kDeathAbdomen = "胸腹部及肢体皮下组织层呈双层回声，"; // w
const FlowEnding kDeathUmbilical{"脐带未探及血流信号。", "脐带可见2根脐动脉及1根脐静脉。"};
const char *const kDeathFluid = "羊水减少，羊水无回声区内悬浮斑点状回声，深径mm，";
const char *const kDeathPlacenta = "胎盘肿胀厚达mm，";
const char *const kDeathHeart = "胸廓塌陷，胎心胎动消失，";
const char *const kDeathHead = "颅骨呈叠瓦状，双顶径mm，颅内结构不清，";
} // namespace midLate

// ---- Rules ---------------------------------------------------------------



using Result = FindingWriter;

// The uterus around the sac, in its four segments.
struct PregnantUterus {
    QString shape;
    QString wall;
    QString device;
    QString pouch;
};

PregnantUterus describePregnantUterus(const QString &slot, char pouchCode, Result &r)
{
    using namespace pregnantUterus;
    PregnantUterus u;
    for (const CodeText &s : kShapes) {
        if (has(slot, s.code))
            u.shape = text(s.text);
    }
    if (has(slot, 'd')) {
        u.wall.clear();
        r.addFinding(u.wall, kSubserosal);
        u.shape += text(kSubserosalShape);
    }
    if (has(slot, 'e'))
        r.addFinding(u.wall, kIntramural);
    if (has(slot, 'f'))
        u.wall += text(kCervicalCyst);
    // The shape has no default: it stays empty without a shape code.
    if (u.wall.isEmpty())
        u.wall = text(kWall);
    if (has(slot, 'g'))
        u.device = text(kDevice);
    if (has(slot, 'h'))
        u.device = text(kDeviceLow);
    if (has(slot, pouchCode))
        u.pouch = text(kPouchFluid);
    return u;
}

// The fetal texts keep their inner full stops; only the last two GBK bytes
// become the closing one.
QString closedWithFullStop(const QString &joined)
{
    return gbk::cutToBytes(joined, gbk::byteLength(joined) - 2) + QChar(u'。');
}

} // namespace

Described describeVeryEarlyPregnancy(const QString &slot, ReportType type)
{
    using namespace veryEarly;
    Result r{type};
    const PregnantUterus u = describePregnantUterus(slot, kPouchCode, r);

    QString sac = text(has(slot, 'i') ? kTwinSacs : kSac);
    if (has(slot, 'j'))
        sac += text(kFluidBesideSac);

    return {normalised(text(kSize) + u.shape + u.wall + sac + u.device + u.pouch), r.flow, false};
}

Described describeEarlyPregnancy(const QString &slot, ReportType type)
{
    using namespace early;
    Result r{type};
    const PregnantUterus u = describePregnantUterus(slot, kPouchCode, r);

    QString sac;
    if (has(slot, 'j'))
        sac = text(kTwinSacs);
    if (has(slot, 'k'))
        sac = text(kTwinsOneSac);
    if (has(slot, 'm')) {
        sac = text(kInevitable);
        r.flow = true;
    }
    if (has(slot, 'n')) {
        sac.clear();
        r.addFinding(sac, kIncomplete);
    }
    if (has(slot, 'o')) {
        sac = text(kArrestedSac) + r.variant(kArrestedHeart) + text(kArrestedYolkSac);
        r.flow = true;
    }
    QString size = text(kSize);
    if (has(slot, 'p')) {
        size = text(kMissedSize);
        sac.clear();
        r.addFinding(sac, kMissedSac);
    }
    if (sac.isEmpty())
        sac = text(kSac);
    // The miscarriage sentences already say what lies beside the sac.
    if (has(slot, 'l') && !has(slot, 'p') && !has(slot, 'n') && !has(slot, 'm'))
        sac += text(kFluidBesideSac);

    return {normalised(size + u.shape + u.wall + sac + u.device + u.pouch), r.flow, false};
}

Described describeEarlyMidPregnancy(const QString &slot, ReportType type)
{
    using namespace earlyMid;
    Result r{type};

    QString cord, umbilical;
    if (has(slot, 'a'))
        cord = text(kCordAroundNeck);
    if (has(slot, 'b'))
        umbilical = r.variant(kSingleArtery);

    QString placenta = text(kPlacenta);
    if (has(slot, 'c'))
        placenta += text(kPraevia);
    if (has(slot, 'e'))
        placenta += text(kCircumvallate);

    QString fluid = text(kFluid);
    if (has(slot, 'd')) {
        placenta += text(kAbruptionPlacenta);
        fluid = text(kAbruptionFluid);
    }

    QString head = text(kHead);
    if (has(slot, 'f'))
        head = text(kEncephaloceleHead);
    if (has(slot, 'g'))
        head = text(kAnencephalyHead);

    QString heart = text(kHeart);
    if (has(slot, 'h'))
        heart = text(kSingleVentricle) + r.variant(kSingleVentricleFlow) + text(kSingleVentricleRate);

    QString spine = text(kSpine);
    if (has(slot, 'i'))
        spine = text(kSpinaBifida);
    QString abdomen = text(kAbdomen);
    if (has(slot, 'j'))
        abdomen = text(kGastroschisis);

    if (has(slot, 'k')) {
        if (type == ReportType::Colour)
            umbilical = text(kDeathUmbilicalColour);
        fluid = text(kDeathFluid);
        placenta = text(kDeathPlacenta);
        abdomen = text(kDeathAbdomen);
        heart = text(kDeathHeart);
        head = text(kDeathHead);
    }

    return {closedWithFullStop(text(kFetus) + head + cord + spine + text(kFemur) + heart + abdomen +
                               placenta + fluid + umbilical),
            true, false};
}

Described describeMidLatePregnancy(const QString &slot, ReportType type)
{
    using namespace midLate;
    Result r{type};

    QString umbilical = text(kUmbilical) + r.variant(kUmbilicalFlow);
    if (has(slot, 'b'))
        umbilical = text(kSingleArtery) + r.variant(kSingleArteryFlow);

    const QString cord = text(has(slot, 'a') ? kCordAroundNeck : kCord);

    // e (低置胎盘) keeps the default: it already gives the distance to the os.
    QString placenta = text(kPlacenta);
    for (const CodeText &p : kPraevias) {
        if (has(slot, p.code))
            placenta = text(p.text);
    }
    if (has(slot, 'i'))
        placenta += text(kCircumvallate);
    if (has(slot, 'j'))
        placenta += text(kAccretaThickening) + r.variant(kAccretaLacunaFlow) + text(kAccretaMyometrium) +
                    r.variant(kAccretaFlow);

    QString fluid = text(kFluid);
    if (has(slot, 'k')) {
        placenta += text(kAbruptionPlacenta);
        fluid = text(kAbruptionFluid);
    }

    QString lip;
    if (has(slot, 'l'))
        lip = text(kCleftLip);

    QString head = text(kHead);
    for (const CodeText &h : kHeads) {
        if (has(slot, h.code))
            head = text(h.text);
    }

    QString heart = text(kHeart);
    if (has(slot, 'q'))
        heart = text(kSingleVentricle) + r.variant(kSingleVentricleFlow) + text(kSingleVentricleRate);

    QString spine = text(kSpine);
    if (has(slot, 'r'))
        spine = text(kSpinaBifida);

    QString abdomen = text(kAbdomen);
    if (has(slot, 's'))
        abdomen = text(kGastroschisis);
    for (const CodeText &f : kAbdominalFindings) {
        if (has(slot, f.code))
            abdomen += text(f.text);
    }
    abdomen += text(kAbdominalCircumference);

    QString femur = text(kFemur);
    if (has(slot, 'v')) {
        abdomen.prepend(text(kDysplasiaAbdomen));
        femur = text(kDysplasiaFemur);
        head = text(kDysplasiaHead);
    }

    if (has(slot, 'w')) {
        abdomen.prepend(text(kDeathAbdomen));
        umbilical = r.variant(kDeathUmbilical);
        fluid = text(kDeathFluid);
        placenta = text(kDeathPlacenta);
        heart = text(kDeathHeart);
        head = text(kDeathHead);
    }

    // Not normalised: the segments keep their own punctuation.
    return {text(kFetus) + head + lip + cord + spine + femur + heart + abdomen + placenta + fluid +
                umbilical + text(kLimitation),
            true, false};
}

} // namespace report
