// record_crash_child DATABASE SEED SHADOW: saves and deletes examinations in
// the main database DATABASE until it is killed; the crash test kills it.
//
// Each operation is done first on SHADOW, a private copy made at start, so
// the state the operation leaves is known before DATABASE is touched. Before
// the operation on DATABASE begins, one line goes to stdout:
//   COUNT DIGEST NEXT_COUNT NEXT_DIGEST WHAT
// COUNT/DIGEST describe DATABASE as last committed, NEXT_* as it will be once
// the operation commits (RecordDigest.h). A killed run leaves one of the two.
// A failed operation: message on stderr, exit status 1; bad arguments: 2.
#include "RecordDigest.h"
#include "RecordSchema.h"
#include "RecordTree.h"
#include "SaveExamination.h"
#include "SubtreeDelete.h"

#include <cstdio>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNames[] = {u"王伟"_s, u"李娜"_s, u"张敏"_s, u"刘强"_s, u"陈静"_s, u"杨洋"_s, u"欧阳秀英"_s, u"周杰"_s};
const QString kFindings[] = {u"肝脏大小形态正常，包膜光整。"_s, u"胆囊壁毛糙，腔内未见强回声。"_s,
                             u"双肾大小正常，集合系统未见分离。"_s, u"子宫前位，大小正常。"_s};

int fail(const QString &what, const QString &error)
{
    std::fprintf(stderr, "record_crash_child: %s: %s\n", qPrintable(what), qPrintable(error));
    return 1;
}

class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed)
    {
        m_day = QDate(2018, 1, 1).addDays(pick(0, 6 * 365));
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Mostly later than the last one, so months and years fill up; now and
    // then an earlier day, which gets year and month items of its own.
    Examination next()
    {
        m_day = pick(0, 7) == 0 ? m_day.addDays(-pick(20, 500)) : m_day.addDays(pick(0, 14));
        Examination exam;
        exam.time = QDateTime(m_day, QTime(8 + pick(0, 9), pick(0, 59)));
        exam.name = kNames[pick(0, int(std::size(kNames)) - 1)];
        exam.sex = pick(0, 1) ? u"男"_s : u"女"_s;
        exam.age = QString::number(pick(1, 90));
        exam.ageUnitCaption = u"岁"_s;
        exam.addressCaption = u"住院号"_s;
        exam.address = QString::number(pick(100000, 999999));
        exam.findings = kFindings[pick(0, int(std::size(kFindings)) - 1)];
        exam.conclusion = u"未见明显异常。"_s;
        exam.referringDoctor = u"李医生"_s;
        exam.examiningDoctor = u"王医生"_s;
        exam.department = u"内科"_s;
        exam.picture = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(pick(100, 3000), char(pick(0, 255)));
        return exam;
    }

    // A random item to delete: mostly an examination, sometimes a month,
    // rarely a whole year. -1 when the tree is empty.
    int itemToDelete(const QList<TreeItem> &items)
    {
        if (items.isEmpty())
            return -1;
        const int roll = pick(0, 19);
        const auto wanted = [roll](const TreeItem &item) {
            if (roll == 0)
                return item.parentIndex == -1;
            if (roll <= 6)
                return item.parentIndex != -1 && !TreeIcon::isExamination(item.icon);
            return TreeIcon::isExamination(item.icon);
        };
        QList<int> candidates;
        for (const TreeItem &item : items) {
            if (wanted(item))
                candidates.append(item.index);
        }
        if (candidates.isEmpty())
            return items[pick(0, static_cast<int>(items.size()) - 1)].index;
        return candidates[pick(0, static_cast<int>(candidates.size()) - 1)];
    }

private:
    std::mt19937 m_random;
    QDate m_day;
};

struct Operation
{
    Examination exam;
    int deleteIndex = -1; // -1: a save
    QString what;
};

QString apply(RecordFile &db, const Operation &op)
{
    if (op.deleteIndex < 0) {
        const SaveResult saved = saveExamination(db, op.exam);
        return saved.ok ? QString() : saved.error;
    }
    const DeleteResult deleted = deleteSubtree(db, op.deleteIndex);
    return deleted.ok ? QString() : deleted.error;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: record_crash_child DATABASE SEED SHADOW\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString shadowPath = QString::fromLocal8Bit(argv[3]);
    Generator generator(QByteArray(argv[2]).toUInt());

    // Opening rolls back what an earlier kill left half done.
    RecordFile db;
    if (!db.open(path, RecordSchema::MainAlias, true))
        return fail(path, db.lastError());
    if (!db.copyTo(shadowPath))
        return fail(shadowPath, db.lastError());
    RecordFile shadow;
    if (!shadow.open(shadowPath, RecordSchema::MainAlias, true))
        return fail(shadowPath, shadow.lastError());

    int count = db.recordCount();
    QByteArray digest = recordDigest(db);
    for (;;) {
        Operation op;
        const auto items = readRecordTree(shadow);
        if (!items)
            return fail(shadowPath, u"the tree cannot be read"_s);
        if (generator.pick(0, 3) == 0)
            op.deleteIndex = generator.itemToDelete(*items);
        if (op.deleteIndex >= 0) {
            op.what = u"delete %1"_s.arg((*items)[op.deleteIndex].text);
        } else {
            op.exam = generator.next();
            op.what = u"save %1"_s.arg(op.exam.time.toString(u"yyyy-MM-dd"_s));
        }

        QString error = apply(shadow, op);
        if (!error.isEmpty())
            return fail(u"on the copy: "_s + op.what, error);
        const int nextCount = shadow.recordCount();
        const QByteArray nextDigest = recordDigest(shadow);
        std::printf("%d %s %d %s %s\n", count, digest.constData(), nextCount, nextDigest.constData(),
                    op.what.toUtf8().constData());
        std::fflush(stdout);

        error = apply(db, op);
        if (!error.isEmpty())
            return fail(op.what, error);
        count = nextCount;
        digest = nextDigest;
    }
}
