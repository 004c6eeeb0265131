// The urinary and male genital describers: kidney with ureter, bladder,
// prostate, seminal vesicles and testis. Each starts from a frame of segments
// that reads as a normal report of the organ; the ticked diseases replace
// segments or add finding sentences. Rules run in a fixed order, never in the
// order the doctor ticked the diseases, and a later rule that sets a segment
// overrides an earlier one.
#include "Describers.h"
#include "Normalise.h"

#include "GbkText.h"

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// ===================================================================== texts

// A flow ending: the text after a finding in a colour-Doppler report and in
// a B-mode report.
struct Ending {
    QString colour;
    QString bmode;
};

// A finding sentence and its flow ending.
struct Finding {
    QString text;
    Ending ending;
};

// ----------------------------------------------------------- kidney (5, 6)
// Codes: a 输尿管结石, b 输尿管末端结石, c 输尿管扩张, d 肾轻度积液,
// e 肾中度积液, f 肾重度积液, g 肾结石, h 肾囊肿, i 肾盂旁囊肿, j 肾多囊肾,
// k 肾钙化灶, l 肾钙乳症, m 肾海绵肾, n 肾错构瘤, o 肾细胞癌, p 肾盂癌,
// q 肾结核, r 肾实质挫伤, s 肾部分裂伤, t 肾全层裂伤, u 肾重复肾,
// v 急性肾衰竭, w 肾小, x 肾未探及. The side word completes each sentence.
namespace kidney {
const QString frameSize = u"肾大小正常，"_s;
const QString frameOutline = u"轮廓光滑规整，"_s;
const QString frameParenchyma = u"皮质髓质结构清晰，"_s;
const QString frameSinus = u"肾窦未见分离。"_s;

const QString failureSize = u"肾明显增大，大小mmXmm，"_s; // v
const QString failureOutline = u"轮廓尚规整，"_s;
const QString failureParenchyma = u"肾实质增厚，回声增高，肾锥体肿大，回声极低，"_s;
const QString failureSinus = u"肾窦面积缩小。"_s;

const Finding smallSinus{u"肾窦未见分离"_s, {u"，CDFI肾内血流信号稀少。"_s, u"。"_s}}; // w
const QString smallParenchyma = u"皮质回声增强，皮质髓质结构不清晰，"_s;
const QString smallOutline = u"轮廓尚规整，"_s;
const QString smallSize = u"肾小，大小mmXmm，"_s;

const QString mildSinus = u"肾窦分离mm呈带状/鹿角状/菱角状无回声区，"_s; // d

const QString moderateSinus = u"肾窦分离mm呈手套状/花朵状/烟斗状无回声区，"_s; // e
const QString moderateParenchyma = u"肾实质轻度变薄/厚度尚正常，"_s;
const QString moderateOutline = u"轮廓饱满，"_s;
const QString moderateSize = u"肾稍增大，大小mmXmmXmm，"_s;

const Finding severeSinus{u"肾窦分离mm呈巨大囊腔，内见残存肾柱形成的不完全分隔"_s, {u"，CDFI见沿分隔走行的血流信号。"_s, u"。"_s}}; // f
const QString severeParenchyma = u"肾实质明显变薄/菲薄，"_s;
const QString severeSize = u"肾增大，大小mmXmmXmm，"_s;

const QString spongeParenchyma = u"肾髓质轮廓增大，肾锥体呈均匀一致高回声，呈花瓣样放射状排列，肾锥体内可见成簇点状强回声，"_s; // m

const Finding cyst{u"实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，壁薄光滑，后方回声增强"_s, {u"，CDFI其内未见血流信号，"_s, u"，"_s}}; // h

const Finding parapelvicCyst{u"肾窦边缘见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强"_s, {u"，CDFI其内未见血流信号，"_s, u"，"_s}}; // i

const Finding polycystic{u"肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，壁薄光滑，后方回声增强，最大的无回声区大小mmXmm"_s, {u"，CDFI无回声区边缘可见血流信号。"_s, u"，"_s}}; // j
const QString polycysticSinus = u"肾窦回声受挤压变形，"_s;
const QString polycysticOutline = u"表面凹凸不平，"_s;
const QString polycysticSize = u"肾增大，大小mmXmmXmm，"_s;

const QString calcification = u"肾皮质内见一强回声团伴声影，大小mmXmm，"_s; // k

const Finding milkOfCalcium{u"实质内见一类圆形无回声区，大小mmXmm，内壁光滑，后方回声增强，内见一mmXmm强回声团伴声影"_s, {u"，CDFI无回声区未见血流信号，"_s, u"，"_s}}; // l

const QString contusionParenchyma = u"局部肾实质回声不规则增强，内见小片回声减低区，"_s; // r
const QString contusionOutline = u"包膜连续，局部见包膜下与肾实质之间有一梭形低回声区，大小mmXmm，"_s;

const QString partialTearParenchyma = u"局部肾实质见带状低回声区，"_s; // s
const QString partialTearOutside = u"局部肾包膜外见无/低回声区包绕。"_s;
const QString partialTearOutline = u"包膜局部连续性中断，"_s;

const QString fullTearParenchyma = u"局部肾实质见带状低回声区，"_s; // t
const QString fullTearOutside = u"肾包膜外见无/低回声区包绕。"_s;
const QString fullTearSinus = u"肾窦分离，内见不规则低回声。"_s;
const QString fullTearOutline = u"包膜局部连续性中断，"_s;

const QString stone = u"肾窦见一强回声团伴声影，大小mmXmm。"_s; // g

const Finding hamartoma{u"实质内见一类圆形欠均质高回声区，大小mmXmmXmm，边缘光整"_s, {u"，CDFI病灶内未见明显血流信号，"_s, u"，"_s}}; // n

const Finding cellCarcinoma{u"实质内见一类圆形欠均质高/低回声区，大小mmXmmXmm，边界欠清"_s, {u"，CDFI其周边及内部见较多血流信号，PW呈高速低阻动脉血流，Vmaxcm/s，"_s, u"，"_s}}; // o

const Finding pelvisCarcinoma{u"肾窦内见一不规则形不均质低回声区，大小mmXmmXmm，边界欠清，后方无声衰减"_s, {u"，CDFI其内见较多血流信号。"_s, u"。"_s}}; // p

const QString tuberculosisSinus = u"肾窦扩张，内壁增厚粗糙，内见多个形态不规则高回声伴声影。"_s; // q
const QString tuberculosisParenchyma = u"实质回声不均，内见一形态不规则无回声区，大小mmXmmXmm，无回声区内可见点状高回声，"_s;
const QString tuberculosisOutline = u"肾包膜不规则，"_s;

const QString duplexSinusLead = u"内部见两组肾窦回声，两者互不相通，上位肾窦较小，"_s; // u

const QString ureterEndStone = u"输尿管膀胱入口处见一强回声团伴声影，大小mmXmm，不随体位移动，强回声团以上输尿管扩张，内径mm。"_s; // b
const QString ureterStone = u"输尿管段探及一强回声团伴声影，大小mmXmm，距肾盂口mm，强回声团以上输尿管扩张，内径mm。"_s; // a
const QString ureterDilated = u"输尿管近段扩张mm，远段因肠气干扰未显示。"_s; // c
const QString ureterNormal = u"输尿管无扩张。"_s;

const QString notFound = u"肾未探及。"_s; // x
} // namespace kidney

// ----------------------------------------------------------------- bladder (9)
// Codes: a 膀胱高度充盈, b 膀胱结石, c 输尿管末端囊肿, d 膀胱憩室,
// e 膀胱血凝块, f 膀胱小梁形成, g 膀胱颈肥厚, h 腺性膀胱炎, i 膀胱癌,
// j 膀胱未显示.
namespace bladder {
const QString noUrine = u"膀胱无尿未显示。"_s; // j

const QString filling = u"膀胱充盈，"_s;
const QString highFilling = u"膀胱高度充盈，"_s; // a
const QString stone = u"膀胱内见一强回声团伴声影，大小mmXmm，可随体位移动。"_s; // b

// Begins with "侧": the doctor writes the side in front of it.
const Finding ureterocele{u"侧输尿管膀胱入口处见一囊肿样膨出，大小mmXmmXmm，大小随喷尿呈周期性变化"_s, {u"，CDFI喷尿时囊肿变小，"_s, u"，"_s}}; // c

const Finding clot{u"膀胱内见一形态欠规则低回声团块，大小mmXmmXmm，可随体位移动"_s, {u"，CDFI团块内无血流信号。"_s, u"。"_s}}; // e

const QString trabeculation = u"膀胱后壁不规则增厚，最厚处约mm，粘膜层可见数个强回声隆起，肌层浆膜层清晰完整，其余部分膀胱壁略厚，约mm，"_s; // f

const Finding diverticulum{u"膀胱壁见一囊肿样无回声区向外膨出，大小mmXmmXmm，与膀胱相通，内壁光滑"_s, {u"，CDFI挤压膀胱时连通处见彩色信号。"_s, u"。"_s}}; // d
const Finding glandularCystitis{u"膀胱三角区粘膜片状增厚隆起，肌层回声未见异常"_s, {u"，CDFI隆起内部未见血流信号，"_s, u"，"_s}}; // h
const Finding carcinoma{u"膀胱后壁见一菜花状欠均质低回声肿块，大小mmXmmXmm，基底部较宽，不随体位移动，该处膀胱壁粘膜层强回声连续性中断，肌层显示不清，膀胱外壁连续性尚可"_s, {u"，CDFI肿块内见较丰富血流信号，Vmaxcm/s，RI，"_s, u"，"_s}}; // i

const QString smoothWall = u"壁光滑连续，"_s;

const Finding neckHypertrophy{u"膀胱无回声区与阴道前壁间探及一椭圆形低回声区，大小mmXmmXmm，形如前列腺样，略向膀胱内突出，边缘不清晰"_s, {u"，CDFI低回声区内未见血流信号。"_s, u"。"_s}}; // g

const QString clearLumen = u"腔内未见异常回声。"_s;
} // namespace bladder

// ---------------------------------------------------------------- prostate (10)
// Codes: a 急性前列腺炎, b 慢性前列腺炎, c 前列腺增生, d 前列腺钙化灶,
// e 前列腺结石, f 尿道前列腺部结石, g 前列腺囊肿, h 前列腺癌, i 前列腺未显示.
namespace prostate {
const QString frameSize = u"前列腺形态规则，大小mmXmmXmm，"_s;
const QString frameCapsule = u"包膜连续，"_s;
const QString frameParenchyma = u"实质回声均匀，内外腺比例正常。"_s;

// The diseases that rewrite the whole frame; their finding replaces the
// parenchyma. Applied top to bottom.
struct Rewrite {
    char code;
    QString size;
    QString capsule;
    Finding parenchyma;
};
const Rewrite rewrites[] = {
    {'a', u"前列腺大小mmXmmXmm，"_s, u"包膜完整清晰，形态饱满，左右侧不完全对称，"_s, {u"实质回声均匀减低"_s, {u"，CDFI前列腺内血流信号丰富。"_s, u"。"_s}}},
    {'b', u"前列腺大小mmXmmXmm，"_s, u"包膜完整清晰，左右侧基本对称，"_s, {u"实质回声欠均匀"_s, {u"，CDFI前列腺内血流信号不多。"_s, u"。"_s}}},
    {'c', u"前列腺大小mmXmmXmm，"_s, u"包膜完整，形态饱满左右对称，向膀胱腔凸出，"_s, {u"内腺呈球形增大，外腺受压变薄，内腺与全腺横径比>0.5，内外腺境界清晰回声尚均匀"_s, {u"，CDFI前列腺内未探及明显血流信号。//内腺血流增多对称分布。"_s, u"。"_s}}},
    {'h', u"前列腺大小mmXmmXmm，内腺前后径mm，"_s, u"形态不规则，"_s, {u"腺区见一不规则不均质低回声团块，大小mmXmmXmm，边缘不清"_s, {u"，CDFI其内血流信号丰富，Vmaxcm/s，RI。"_s, u"。"_s}}},
};

const Finding cyst{u"前列腺内探及一类圆形无回声区，大小mmXmm，壁薄光滑，边界清楚，后方回声增强"_s, {u"，CDFI其内未见血流信号。"_s, u"。"_s}}; // g
const QString calcification = u"前列腺内腺见一强回声不伴声影，大小mmXmm。"_s; // d
const QString stone = u"前列腺内外腺之间见一强回声伴声影，大小mmXmm。"_s; // e
const Finding urethralStone{u"前列腺内位于尿道区域见一强回声团伴声影，大小mmXmm"_s, {u"，CDFI强回声团后方有快闪伪像。"_s, u"。"_s}}; // f
const QString notShown = u"因膀胱无尿，前列腺未显示。"_s; // i
} // namespace prostate

// -------------------------------------------------------- seminal vesicles (24)
// One slot for both sides: a to g describe the right vesicle, h to n the
// left one in the same roles. The texts are the right side's; the left side
// reads them with "左" for "右".
namespace vesicles {
struct Codes {
    char acute;
    char chronic;
    char stone;
    char cyst;
    char tumour;
    char dysplasia;
    char notFound;
};
// a 急性右精囊炎, b 慢性右精囊炎, c 右精囊结石, d 右精囊囊肿, e 右精囊肿瘤,
// f 右精囊发育不良, g 右精囊未探及; h to n the same on the left.
const Codes rightCodes{'a', 'b', 'c', 'd', 'e', 'f', 'g'};
const Codes leftCodes{'h', 'i', 'j', 'k', 'l', 'm', 'n'};

const QString stoneClause = u"，右精囊内可见一强回声斑伴声影，大小mmXmm"_s;

const QString frameSize = u"右精囊大小mmXmm，"_s;
const QString frameShape = u"呈梭形囊样结构，囊壁光滑完整，"_s;
const QString frameContent = u"囊内呈低回声"_s;
const QString frameContentEnd = u"。"_s;

const QString acuteContent = u"囊内回声减低"_s;
const Ending acuteEnding{u"，CDFI囊壁血流信号增多。"_s, u"。"_s};
const QString acuteShape = u"呈类似椭圆形囊样结构，囊壁模糊，"_s;

const QString chronicContent = u"囊内点状回声增多"_s;
const Ending chronicEnding{u"，CDFI囊壁可见散在分布的点状血流信号。"_s, u"。"_s};
const QString chronicShape = u"呈梭形囊样结构，囊壁僵直稍增厚，"_s;

const QString dysplasiaContent = u"内部结构不清"_s;
const Ending dysplasiaEnding{u"，CDFI右精囊未探及血流信号。"_s, u"。"_s};
const QString dysplasiaShape = u"呈带状低回声区，"_s;

const QString cyst = u"右精囊局部另见一类圆形囊性无回声区，大小mmXmm，壁菲薄，后方回声增强。"_s;

const Finding tumour{u"右精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清"_s, {u"，CDFI低回声团内未见血流信号/血流信号丰富。"_s, u"。"_s}};

const QString rightNotFound = u"右侧精囊未探及。"_s;
const QString leftNotFound = u"左侧精囊未探及。"_s;
const QString neitherFound = u"前列腺基底部后外侧、膀胱后方扫查未探及精囊声像。"_s;
} // namespace vesicles

// -------------------------------------------------------------- testis (25, 26)
// Codes: a 睾丸炎, b 睾丸鞘膜积液, c 睾丸扭转, d 附睾丸炎, e 精索静脉曲张.
// The side word ("右", "左" or "双") completes the size sentence.
namespace testis {
const QString frameSize = u"侧睾丸大小形态正常，"_s;
const QString frameParenchyma = u"实质回声细密均匀，内未见明显异常回声，"_s;
const QString frameEpididymis = u"附睾头大小形态正常，内未见明显占位性回声。"_s;

const Finding orchitis{u"内部回声不均匀，可见多个形态不规则片状回声减低区"_s, {u"，CDFI睾丸内可见丰富彩色血流信号，PW呈高速低阻血流。"_s, u"。"_s}}; // a
const QString orchitisSize = u"侧睾丸增大，大小mmXmmXmm，"_s;

const Finding torsion{u"内部回声减低，可见多个形态不规则片状回声减低区"_s, {u"，CDFI睾丸及附睾内未见血流信号。"_s, u"。"_s}}; // c
const QString torsionSheath = u"鞘膜腔内见少量无回声区包绕睾丸。"_s;
const QString torsionSize = u"侧睾丸稍增大，大小mmXmmXmm，"_s;

const Finding epididymitis{u"附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均"_s, {u"，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流。"_s, u"。"_s}}; // d

const QString hydrocele = u"鞘膜腔内见无回声区，最宽达mm。"_s; // b

const Finding varicocele{u"精索走行区见多发迂曲管状无回声，内径≥2mm"_s, {u"，CDFI无回声内见彩色血流信号。"_s, u"。"_s}}; // e

const QString capsule = u"包膜完整，"_s;
} // namespace testis

// ===================================================================== rules

bool has(const QString &slot, char code)
{
    return slot.contains(QLatin1Char(code));
}

// Writes finding sentences with the ending of the report type and remembers
// that the text now carries a flow statement of its own. The flag is never
// taken back, even when a later rule overwrites the segment.
class Writer {
public:
    explicit Writer(ReportType type) : type_(type) {}

    QString finding(const QString &text, const Ending &ending)
    {
        flow_ = true;
        return text + (type_ == ReportType::Colour ? ending.colour : ending.bmode);
    }
    QString finding(const Finding &f) { return finding(f.text, f.ending); }

    bool flow() const { return flow_; }

private:
    ReportType type_;
    bool flow_ = false;
};

QString sided(const QString &rightText, const QString &side)
{
    QString text = rightText;
    return text.replace(QChar(u'右'), side);
}

} // namespace

Described describeKidney(const QString &slot, const QString &side, ReportType type)
{
    using namespace kidney;
    if (has(slot, 'x'))
        return {side + notFound, false};

    Writer w(type);
    QString size = frameSize;
    QString outline = frameOutline;
    QString parenchyma = frameParenchyma;
    QString sinus = frameSinus;
    QString outside;

    if (has(slot, 'v')) {
        size = failureSize;
        outline = failureOutline;
        parenchyma = failureParenchyma;
        sinus = failureSinus;
    }
    if (has(slot, 'w')) {
        sinus = w.finding(smallSinus);
        parenchyma = smallParenchyma;
        outline = smallOutline;
        size = smallSize;
    }
    if (has(slot, 'd'))
        sinus = mildSinus;
    if (has(slot, 'e')) {
        sinus = moderateSinus;
        parenchyma = moderateParenchyma;
        outline = moderateOutline;
        size = moderateSize;
    }
    if (has(slot, 'f')) {
        sinus = w.finding(severeSinus);
        parenchyma = severeParenchyma;
        outline.clear();
        size = severeSize;
    }
    if (has(slot, 'm'))
        parenchyma = spongeParenchyma;
    if (has(slot, 'h')) {
        parenchyma += w.finding(cyst);
        outline.clear();
    }
    if (has(slot, 'i'))
        parenchyma += w.finding(parapelvicCyst);
    if (has(slot, 'j')) {
        parenchyma = w.finding(polycystic) + polycysticSinus;
        outline = polycysticOutline;
        size = polycysticSize;
    }
    if (has(slot, 'k'))
        parenchyma += calcification;
    if (has(slot, 'l'))
        parenchyma += w.finding(milkOfCalcium);
    if (has(slot, 'r')) {
        parenchyma += contusionParenchyma;
        outline = contusionOutline;
    }
    if (has(slot, 's')) {
        parenchyma += partialTearParenchyma;
        outside = partialTearOutside;
        outline = partialTearOutline;
    }
    if (has(slot, 't')) {
        parenchyma += fullTearParenchyma;
        outside = fullTearOutside;
        sinus = fullTearSinus;
        outline = fullTearOutline;
    }
    if (has(slot, 'g'))
        sinus += stone;
    if (has(slot, 'n'))
        parenchyma += w.finding(hamartoma);
    if (has(slot, 'o'))
        parenchyma += w.finding(cellCarcinoma);
    if (has(slot, 'p'))
        sinus += w.finding(pelvisCarcinoma);
    if (has(slot, 'q')) {
        sinus = tuberculosisSinus;
        parenchyma = tuberculosisParenchyma;
        outline = tuberculosisOutline;
    }
    if (has(slot, 'u'))
        sinus = duplexSinusLead + sinus;

    QString ureter = ureterNormal;
    if (has(slot, 'b'))
        ureter = ureterEndStone;
    else if (has(slot, 'a'))
        ureter = ureterStone;
    else if (has(slot, 'c'))
        ureter = ureterDilated;

    return {normalised(side + size + outline + parenchyma + sinus + outside + side + ureter), w.flow()};
}

Described describeBladder(const QString &slot, ReportType type)
{
    using namespace bladder;
    if (has(slot, 'j'))
        return {noUrine, false};

    Writer w(type);
    const QString fill = has(slot, 'a') ? highFilling : filling;
    QString lumen;
    if (has(slot, 'b'))
        lumen = stone;
    QString cele;
    if (has(slot, 'c'))
        cele = w.finding(ureterocele);
    if (has(slot, 'e'))
        lumen += w.finding(clot);

    QString wall;
    if (has(slot, 'f'))
        wall = trabeculation;
    if (has(slot, 'd'))
        wall += w.finding(diverticulum);
    if (has(slot, 'h'))
        wall += w.finding(glandularCystitis);
    if (has(slot, 'i'))
        wall += w.finding(carcinoma);
    if (wall.isEmpty())
        wall = smoothWall;
    if (has(slot, 'g'))
        wall += w.finding(neckHypertrophy);

    // A carcinoma stands in for the clear-lumen sentence.
    if (lumen.isEmpty() && !has(slot, 'i'))
        lumen = clearLumen;

    return {normalised(fill + wall + cele + lumen), w.flow()};
}

Described describeProstate(const QString &slot, ReportType type)
{
    using namespace prostate;
    Writer w(type);
    QString size = frameSize;
    QString capsule = frameCapsule;
    QString parenchyma = frameParenchyma;

    for (const Rewrite &r : rewrites) {
        if (has(slot, r.code)) {
            size = r.size;
            capsule = r.capsule;
            parenchyma = w.finding(r.parenchyma);
        }
    }
    if (has(slot, 'g'))
        parenchyma += w.finding(cyst);
    if (has(slot, 'd'))
        parenchyma += calcification;
    if (has(slot, 'e'))
        parenchyma += stone;
    if (has(slot, 'f'))
        parenchyma += w.finding(urethralStone);
    // Not shown keeps whatever flow flag the findings above have set.
    if (has(slot, 'i')) {
        parenchyma = notShown;
        size.clear();
        capsule.clear();
    }

    return {normalised(size + capsule + parenchyma), w.flow()};
}

namespace {

// One vesicle: size + shape + content + extra, in the texts of its side.
QString describeVesicle(const QString &slot, const vesicles::Codes &codes, const QString &side, Writer &w)
{
    using namespace vesicles;
    const QString stone = has(slot, codes.stone) ? sided(stoneClause, side) : QString();

    const QString size = sided(frameSize, side);
    QString shape = frameShape;
    QString content = frameContent + stone + frameContentEnd;
    QString extra;

    if (has(slot, codes.acute)) {
        content = w.finding(acuteContent + stone, acuteEnding);
        shape = acuteShape;
    }
    if (has(slot, codes.chronic)) {
        content = w.finding(chronicContent + stone, chronicEnding);
        shape = chronicShape;
    }
    if (has(slot, codes.dysplasia)) {
        content = w.finding(dysplasiaContent + stone,
                            {sided(dysplasiaEnding.colour, side), dysplasiaEnding.bmode});
        shape = dysplasiaShape;
    }
    if (has(slot, codes.cyst))
        extra = sided(cyst, side);
    if (has(slot, codes.tumour))
        extra += w.finding(sided(tumour.text, side), {sided(tumour.ending.colour, side), tumour.ending.bmode});

    return size + shape + content + extra;
}

} // namespace

Described describeSeminalVesicles(const QString &slot, ReportType type)
{
    using namespace vesicles;
    Writer w(type);
    // Both sides run their rules even when one is not found; only the text
    // leaves the missing side out.
    const QString right = describeVesicle(slot, rightCodes, u"右"_s, w);
    const QString left = describeVesicle(slot, leftCodes, u"左"_s, w);
    const bool rightFound = !has(slot, rightCodes.notFound);
    const bool leftFound = !has(slot, leftCodes.notFound);

    QString text;
    if (rightFound && leftFound)
        text = right + left;
    else if (leftFound)
        text = left + rightNotFound;
    else if (rightFound)
        text = right + leftNotFound;
    else
        text = neitherFound;

    return {normalised(text), w.flow()};
}

Described describeTestis(const QString &slot, const QString &side, ReportType type)
{
    using namespace testis;
    Writer w(type);
    QString size = frameSize;
    QString parenchyma = frameParenchyma;
    QString epididymis = frameEpididymis;
    QString sheath;
    QString cord;

    if (has(slot, 'a')) {
        parenchyma = w.finding(orchitis);
        size = orchitisSize;
    }
    if (has(slot, 'c')) {
        parenchyma = w.finding(torsion);
        sheath = torsionSheath;
        epididymis.clear();
        size = torsionSize;
    }
    if (has(slot, 'd'))
        epididymis = side + w.finding(epididymitis);
    if (has(slot, 'b'))
        sheath = hydrocele;
    if (has(slot, 'e'))
        cord = w.finding(varicocele);

    return {normalised(side + size + capsule + parenchyma + epididymis + sheath + cord), w.flow()};
}

} // namespace report
