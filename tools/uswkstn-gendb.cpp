// uswkstn-gendb N PATH: writes a new main database at PATH holding N
// synthetic examinations spread over five years, through the same append
// code as the save button, so the file keeps every rule of the record tree.
// Names, particulars and report texts are drawn from small tables; each
// examination carries a small JPEG picture. The draws use a fixed seed, so
// the same N gives the same file contents.
//
// An existing PATH is never overwritten. Bad arguments: message on stderr,
// exit status 2; a failure while writing: message, exit status 1, and the
// half-written file is removed.
#include "ExaminationAppender.h"
#include "RecordSchema.h"
#include "SearchTable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The cap also bounds the arithmetic in examinationTime: at 10,000,000 examinations the product
// there reaches about 1.04e13, which needs its 64-bit type.
constexpr int kMaxExaminations = 10'000'000;
// Both the number of pictures main makes and the upper bound of the index makeExamination draws,
// so the two stay in step only through this constant.
constexpr int kPictureVariants = 12;
// 570 minutes; the last one that can be drawn is number 569, so times run up to 17:29:59.
constexpr int kWorkingMinutesPerDay = 9 * 60 + 30; // 08:00 to 17:30
const QDate kFirstDay(2019, 1, 1);
const QDate kLastDay(2023, 12, 31);

const char *const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱",
                                  "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯",
                                  "邓", "曹", "彭", "曾", "肖", "田", "董", "袁", "潘", "于", "蒋", "蔡", "欧阳"};
const char *const kMaleGiven[] = {"伟", "强", "磊", "军", "洋", "勇", "杰", "涛", "明", "超", "刚", "平", "辉", "鹏",
                                   "华", "飞", "鑫", "波", "斌", "宇", "浩", "凯", "健", "俊", "帆", "旭", "宁", "龙"};
const char *const kFemaleGiven[] = {"芳", "娜", "敏", "静", "丽", "艳", "娟", "霞", "秀", "玲", "桂", "英", "梅", "琳",
                                     "燕", "红", "萍", "雪", "婷", "慧", "颖", "倩", "洁", "琴", "云", "莉", "兰", "凤"};

const char *const kDepartments[] = {"内科", "外科", "妇产科", "儿科", "急诊科", "体检中心", "骨科", "泌尿外科",
                                     "心内科", "神经内科"};
const char *const kReferringDoctors[] = {"赵立新", "钱文华", "孙国强", "李秀英", "周建平", "吴海燕",
                                          "郑志刚", "王丽娟", "冯晓东", "陈淑芬", "褚卫东", "卫红梅"};
const char *const kExaminingDoctors[] = {"林晓峰", "何静", "高志远"};
const char *const kStreets[] = {"城关镇东街", "城关镇西街", "南关路", "北环路", "解放路", "人民路", "新华街", "建设路"};
const char *const kBodyParts[] = {"左颈部", "右颈部", "右乳外上象限", "左乳内下象限", "腹壁", "左腹股沟区", "右腋窝",
                                   "背部"};
// Repeated entries act as weights: three of the seven are empty, so about 43 in 100 examinations
// have no remarks.
const char *const kRemarks[] = {"", "", "", "建议定期复查。", "建议结合临床及其他检查。", "建议进一步检查。",
                                 "仅供临床参考。"};

enum class Who { Anyone, Men, Women };

// Findings and conclusion are kept as a pair so that an examination never gets the conclusion of
// another report.
struct Report
{
    // The patients the report fits; makeExamination draws again when the sex does not match.
    Who who;
    const char *findings;
    const char *conclusion;
};

// Each sex needs at least one entry it can use, else the drawing loop in makeExamination would not
// end. As it stands a man can get seven of the ten and a woman nine.
const Report kReports[] = {
    {Who::Anyone,
     "肝脏大小、形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰。\r\n胆囊大小正常，壁光滑，腔内未见异常回声。\r\n"
     "胰腺大小、形态正常，回声均匀。\r\n脾脏大小、形态正常，实质回声均匀。",
     "肝、胆、胰、脾未见明显异常。"},
    {Who::Anyone,
     "肝脏形态饱满，实质回声细密增强，后方回声衰减，肝内管道结构显示欠清。\r\n胆囊大小正常，壁光滑，腔内未见异常回声。",
     "1、脂肪肝。"},
    {Who::Anyone,
     "胆囊大小约72mm×28mm，壁毛糙，腔内可见一大小约12mm×9mm的强回声，后伴声影，随体位改变而移动。",
     "1、胆囊结石。\r\n2、胆囊炎。"},
    {Who::Anyone,
     "甲状腺左右叶大小正常，右叶内可见一大小约8mm×6mm的低回声结节，边界清，形态规则，CDFI：结节周边可见少许血流信号。",
     "甲状腺右叶结节（TI-RADS 3类）。"},
    {Who::Anyone,
     "双肾大小、形态正常，左肾下盏内可见一大小约5mm×4mm的强回声，后伴声影。双侧输尿管未见扩张。\r\n"
     "膀胱充盈良好，壁光滑，腔内未见异常回声。",
     "左肾结石。"},
    {Who::Anyone,
     "双侧颈总动脉内中膜增厚，左侧颈总动脉分叉处可见一大小约9mm×2mm的等回声斑块。CDFI：血流通畅。",
     "左侧颈动脉斑块形成。"},
    {Who::Men, "前列腺大小约45mm×38mm×36mm，形态饱满，内部回声不均匀，可见多个点状强回声。", "前列腺增生伴钙化。"},
    {Who::Women,
     "子宫前位，大小约58mm×46mm×42mm，形态规则，肌层内可见一大小约15mm×12mm的低回声结节，边界清。\r\n"
     "双侧附件区未见明显异常回声。",
     "子宫肌瘤。"},
    {Who::Women,
     "子宫增大，宫腔内可见一孕囊回声，大小约25mm×18mm，囊内可见卵黄囊及胚芽，胚芽长约6mm，可见原始心管搏动。",
     "宫内早孕（约6周+）。"},
    {Who::Women, "双侧乳腺腺体层增厚，结构紊乱，回声不均匀，未见明显占位性病变。双侧腋窝未见明显肿大淋巴结。",
     "双侧乳腺增生。"},
};

// The table's length is deduced from the array, so a table can grow without other changes. The
// distribution includes both ends, hence N - 1.
template <typename T, size_t N>
const T &pick(std::mt19937 &random, const T (&table)[N])
{
    return table[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

// Both bounds can be drawn, and low must not exceed high.
int between(std::mt19937 &random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

// The first digit is drawn from 1 to 9, so the result has no leading zero and keeps its full
// length when read as a number.
QString digits(std::mt19937 &random, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + between(random, i == 0 ? 1 : 0, 9));
    return out;
}

// A grey fan of speckle with a darker oval in it, the look of an ultrasound
// frame, at half the report canvas size (472 x 184).
QByteArray makePicture(std::mt19937 &random)
{
    const int width = 236;
    const int height = 92;
    QImage image(width, height, QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels, and the loop below skips those outside the fan, so the
    // black has to be laid down first.
    image.fill(0);
    const double apexX = width / 2.0;
    const double ovalX = between(random, 90, 146);
    const double ovalY = between(random, 35, 65);
    const double ovalA = between(random, 12, 30);
    const double ovalB = between(random, 8, 16);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double dx = x - apexX;
            // The fan's apex lies 4 pixels above the top edge, so the top row is already a few
            // pixels wide. Straight down, the depth limit of 90 is reached at y = 86; the rows
            // below stay black.
            const double depth = std::hypot(dx, y + 4.0);
            if (depth > height - 2 || std::abs(dx) > (y + 4.0) * 1.2)
                continue;
            // Offsets are scaled by the half-axes, so a point lies inside the oval when the sum of
            // their squares is below 1.
            const double ox = (x - ovalX) / ovalA;
            const double oy = (y - ovalY) / ovalB;
            // Brightness falls with depth, from 108 near the apex to 65 at depth 90; the oval is a
            // flat 25.
            const int base = ox * ox + oy * oy < 1.0 ? 25 : 110 - static_cast<int>(depth / 2);
            // The clamp matters in the oval: 25 - 35 gives -10, which would wrap to a bright 246
            // as an unsigned byte.
            line[x] = static_cast<uchar>(std::clamp(base + between(random, -35, 35), 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(75);
    // An empty array reports a failed encoding; main tests for it.
    return writer.write(image) ? bytes : QByteArray();
}

// The date-times of `count` examinations, spread evenly over the working
// hours of the days from kFirstDay to kLastDay; about one in a hundred was
// entered a few days late, so it comes after later ones.
QDateTime examinationTime(std::mt19937 &random, int i, int count)
{
    // daysTo counts the steps between the two dates, so one is added to include the last day: 1826
    // days.
    const qint64 days = kFirstDay.daysTo(kLastDay) + 1;
    // The position on a line of working minutes only, nights left out. With count 7 and i 3 it is
    // 3 * 1826 * 570 / 7 = 446065, which is day 782 and minute 325 of that day: 2021-02-21, 13:25.
    // Since i stays below count, the result never passes the last day. The cast comes first so
    // that the product is not computed in int.
    const qint64 minute = (static_cast<qint64>(i) * days * kWorkingMinutesPerDay) / count;
    QDate day = kFirstDay.addDays(minute / kWorkingMinutesPerDay);
    // Near the start of the range this can give a date up to three days before kFirstDay.
    if (between(random, 1, 100) == 1)
        day = day.addDays(-between(random, 1, 3));
    const int ofDay = static_cast<int>(minute % kWorkingMinutesPerDay);
    // The seconds are drawn independently. Above 1,040,820 examinations several share a minute,
    // and their times may then be out of order too.
    return QDateTime(day, QTime(8 + ofDay / 60, ofDay % 60, between(random, 0, 59)));
}

// Expects at least kPictureVariants pictures. The draws depend on one another's order: adding,
// removing or moving one changes all later examinations for the same N.
Examination makeExamination(std::mt19937 &random, const QDateTime &time, const std::vector<QByteArray> &pictures)
{
    Examination exam;
    exam.time = time;
    const bool male = between(random, 0, 1) == 0;
    exam.sex = male ? u"男"_s : u"女"_s;
    exam.name = QString::fromUtf8(pick(random, kSurnames));
    // The count is drawn once, in the loop's initialiser. Each given-name entry is one character,
    // so full names have two to four, the longest with the two-character surname.
    for (int n = between(random, 1, 2); n > 0; --n)
        exam.name += QString::fromUtf8(male ? pick(random, kMaleGiven) : pick(random, kFemaleGiven));

    // One draw out of 100 sets the shares: 1 in days, 2 in months, 5 children in years and 92
    // adults. The number and its unit are set together, as neither means anything alone.
    const int ageKind = between(random, 1, 100);
    if (ageKind <= 1) {
        exam.age = QString::number(between(random, 1, 28));
        exam.ageUnitCaption = u"天"_s;
    } else if (ageKind <= 3) {
        exam.age = QString::number(between(random, 1, 11));
        exam.ageUnitCaption = u"月"_s;
    } else {
        exam.age = QString::number(ageKind <= 8 ? between(random, 1, 17) : between(random, 18, 86));
        exam.ageUnitCaption = u"岁"_s;
    }

    // The caption tells what the address field holds. The bounds are cumulative, giving shares of
    // 50, 25, 5, 15 and 5 in 100.
    const int addressKind = between(random, 1, 100);
    if (addressKind <= 50) {
        exam.addressCaption = u"门诊号"_s;
        exam.address = digits(random, 8);
    } else if (addressKind <= 75) {
        exam.addressCaption = u"住院号"_s;
        exam.address = digits(random, 6);
    } else if (addressKind <= 80) {
        exam.addressCaption = u"床号"_s;
        exam.address = QString::number(between(random, 1, 60));
    } else if (addressKind <= 95) {
        exam.addressCaption = u"地址"_s;
        exam.address = QString::fromUtf8(pick(random, kStreets)) + QString::number(between(random, 1, 200)) +
                       u"号"_s;
    } else {
        exam.addressCaption = u"部位"_s;
        exam.address = QString::fromUtf8(pick(random, kBodyParts));
    }

    const Report *report = nullptr;
    // Drawing again until a report fits keeps the choice even among the suitable ones, without
    // separate tables for each sex.
    while (!report) {
        const Report &candidate = pick(random, kReports);
        // The second test also covers women: for a Women report the left side is false, which
        // matches only when male is false.
        if (candidate.who == Who::Anyone || (candidate.who == Who::Men) == male)
            report = &candidate;
    }
    exam.findings = QString::fromUtf8(report->findings);
    exam.conclusion = QString::fromUtf8(report->conclusion);
    exam.remarks = QString::fromUtf8(pick(random, kRemarks));
    exam.department = QString::fromUtf8(pick(random, kDepartments));
    exam.referringDoctor = QString::fromUtf8(pick(random, kReferringDoctors));
    exam.examiningDoctor = QString::fromUtf8(pick(random, kExaminingDoctors));
    exam.picture = pictures[static_cast<size_t>(between(random, 0, kPictureVariants - 1))];
    return exam;
}

// For refusals before anything is created, so there is nothing to clean up; main returns the
// result as the exit status.
int usage(const QString &problem)
{
    std::fprintf(stderr, "uswkstn-gendb: %s\nusage: uswkstn-gendb N PATH   (N: 1 to %d examinations; PATH: a new file)\n",
                 problem.toLocal8Bit().constData(), kMaxExaminations);
    return 2;
}

// Deletes the file at path, so it may be called only once this run has created that file. The
// message is printed first, before rollback and closing can change the database's last error.
int failure(RecordFile &db, const QString &path, const QString &problem)
{
    std::fprintf(stderr, "uswkstn-gendb: %s\n", problem.toLocal8Bit().constData());
    if (db.inTransaction())
        db.rollback();
    // Closed before the removal, since some platforms refuse to delete an open file.
    db.closeAll();
    QFile::remove(path);
    // SQLite keeps its rollback journal beside the database under this suffix; one left behind
    // could be taken for the journal of a later file of the same name.
    QFile::remove(path + QStringLiteral("-journal"));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first of the three.
    if (args.size() != 3)
        return usage(QStringLiteral("expected two arguments"));
    bool number = false;
    const int count = args[1].toInt(&number);
    // toInt accepts a leading sign or space, which the digit test refuses: "+5" is not taken. An
    // empty argument has already failed in toInt, so front() is not reached on an empty string.
    if (!number || !args[1].front().isDigit() || count < 1 || count > kMaxExaminations)
        return usage(QStringLiteral("N must be a whole number from 1 to %1, not \"%2\"").arg(kMaxExaminations).arg(args[1]));
    const QString path = args[2];
    const QFileInfo target(path);
    // exists() follows links and is false for a dangling one, so the link itself is tested as
    // well.
    if (path.isEmpty() || target.exists() || target.isSymLink())
        return usage(QStringLiteral("\"%1\" exists already and is not overwritten").arg(path));

    // The single source of every draw, pictures included, and it is passed by reference
    // throughout; a copy would repeat the same draws.
    std::mt19937 random(20240601);
    std::vector<QByteArray> pictures;
    // The pictures are made before the database, so a missing JPEG encoder ends the run without
    // leaving a file.
    for (int i = 0; i < kPictureVariants; ++i) {
        pictures.push_back(makePicture(random));
        if (pictures.back().isEmpty()) {
            std::fprintf(stderr, "uswkstn-gendb: cannot encode a JPEG picture\n");
            return 1;
        }
    }

    QString error;
    if (!RecordSchema::createDatabase(path, &error)) {
        std::fprintf(stderr, "uswkstn-gendb: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    RecordFile db;
    if (!db.open(path, RecordSchema::MainAlias, true))
        return failure(db, path, db.lastError());
    // One transaction for the lot: a new file has nothing to journal, and a
    // failure leaves nothing half-written.
    if (!db.begin())
        return failure(db, path, db.lastError());
    ExaminationAppender appender(db);
    // Must succeed before the first append, and runs inside the transaction begun above.
    if (!appender.start())
        return failure(db, path, appender.error());
    for (int i = 0; i < count; ++i) {
        if (!appender.append(makeExamination(random, examinationTime(random, i, count), pictures)))
            return failure(db, path, appender.error());
    }
    // The search table the workstation gives every database it opens.
    if (!search::ensureSearchTable(db, &error))
        return failure(db, path, error);
    // The search table was made in the same transaction, so the examinations and the table are
    // kept together or not at all.
    if (!db.commit())
        return failure(db, path, db.lastError());
    // Read while the database is still open. The year and month items of the tree are records too,
    // so this is more than the number of examinations.
    const int records = db.recordCount();
    db.closeAll();
    std::printf("%d examinations in %d records written to %s\n", count, records, path.toLocal8Bit().constData());
    return 0;
}
