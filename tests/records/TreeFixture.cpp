/*
 * Creates a fresh database in a temporary folder for a test, fills it through saveExamination and
 * reads it back as plain values that can be compared. SetUp must succeed before the rest, since
 * saveAll, outline and snapshot work on the one RecordFile it opens. Reading walks that file's
 * current record, so a test that relies on a position has to go to it again afterwards.
 */
#include "TreeFixture.h"

#include "RecordSchema.h"
#include "RecordTree.h"
#include "SaveExamination.h"

using namespace Qt::Literals::StringLiterals;

Examination examination(const QString &when, const QString &name, const QString &sex)
{
    Examination exam;
    exam.time = QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm"));
    exam.name = name;
    exam.sex = sex;
    exam.age = QStringLiteral("45");
    exam.ageUnitCaption = u"岁"_s;
    exam.addressCaption = u"住院号"_s;
    exam.address = QStringLiteral("20210605");
    exam.findings = u"肝脏大小形态正常。\r\n胆囊未见异常。"_s;
    exam.conclusion = u"1、肝胆未见明显异常。"_s;
    exam.remarks = u"建议定期复查。"_s;
    exam.referringDoctor = u"李医生"_s;
    exam.examiningDoctor = u"王医生"_s;
    exam.department = u"内科"_s;
    // The length 16 is the four leading bytes plus the twelve characters of " picture of ", and
    // has to change with the literal. The name at the end makes pictures differ between patients.
    exam.picture = QByteArray("\xff\xd8\xff\xe0 picture of ", 16) + name.toUtf8();
    return exam;
}

void TreeFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(u"超声.edb"_s);
    QString error;
    ASSERT_TRUE(RecordSchema::createDatabase(path, &error)) << error.toStdString();
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias, true)) << db.lastError().toStdString();
}

void TreeFixture::saveAll(const QStringList &dayAndNames)
{
    for (const QString &entry : dayAndNames) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 2) << entry.toStdString();
        const SaveResult saved = saveExamination(db, examination(parts[0] + QStringLiteral(" 09:00"), parts[1]));
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    }
}

QStringList TreeFixture::outline(bool withNumbers)
{
    QStringList lines;
    const auto items = readRecordTree(db);
    if (!items) {
        ADD_FAILURE() << "the tree cannot be read";
        return lines;
    }
    QList<int> depth;
    for (const TreeItem &item : *items) {
        // Depth is one more than the parent's, looked up by list position: a year (parent -1) gets
        // 0, its month 1, an examination 2 and so four spaces. A parent that does not come earlier
        // in the list counts as none.
        const int parentDepth = item.parentIndex >= 0 && item.parentIndex < depth.size() ? depth[item.parentIndex] : -1;
        depth.append(parentDepth + 1);
        QString line = QString(2 * depth.last(), QLatin1Char(' ')) + item.text;
        if (withNumbers) {
            // Item indexes start at 0 but record numbers at 1, hence the + 1.
            EXPECT_TRUE(db.goTo(item.index + 1));
            line += QStringLiteral(" #") + db.read(RecordSchema::ItemNumber).toString();
        }
        lines.append(line);
    }
    return lines;
}

QList<QVariantList> snapshotOf(RecordFile &db)
{
    QList<QVariantList> records;
    if (!db.first())
        return records;
    const int fieldCount = static_cast<int>(db.fields().size());
    do {
        QVariantList values{db.recordNumber(), db.isDeleted()};
        for (int i = 1; i <= fieldCount; ++i)
            values.append(db.read(i));
        records.append(values);
    } while (db.next());
    return records;
}

QList<QVariantList> TreeFixture::snapshot()
{
    if (!db.setCurrent(RecordSchema::MainAlias))
        return {};
    return snapshotOf(db);
}
