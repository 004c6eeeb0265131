// The examination record layout as files get it from createDatabase() and
// createScratchDatabase().
#include "GbkText.h"
#include "ItemTexts.h"
#include "RecordFile.h"
#include "RecordSchema.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The scratch database is made without flushing to disk; its layout is the same.
class CreatedDatabase : public testing::TestWithParam<bool (*)(const QString &, QString *)>
{
};

// Each TEST_P body runs once per creation function, and GetParam() hands it over as a plain
// function pointer. Another creator can join the list if it takes the path and an error pointer
// and returns bool.
INSTANTIATE_TEST_SUITE_P(RecordSchema, CreatedDatabase,
                         testing::Values(&RecordSchema::createDatabase, &RecordSchema::createScratchDatabase));

TEST_P(CreatedDatabase, HoldsTheFieldsInFileOrder)
{
    const auto create = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(RecordSchema::ScratchFileName);
    {
        // A file left there is replaced.
        QFile old(path);
        // QFile closes when this block ends, so the old file is no longer held open when create()
        // has to replace it.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("left over");
    }
    // Success is checked with a null error pointer; the failing call at the end passes a real one.
    ASSERT_TRUE(create(path, nullptr));

    RecordFile db;
    ASSERT_TRUE(db.open(path, RecordSchema::ScratchAlias));
    const QList<FieldSpec> fields = db.fields();
    ASSERT_EQ(fields, RecordSchema::fields());
    // This has to be an assertion: the fixed positions up to 24 below would read past the end of a
    // shorter list.
    ASSERT_EQ(fields.size(), 25);
    // Positions other parts address by number.
    EXPECT_EQ(fields[0].name, u"项目编号"_s);
    EXPECT_EQ(fields[10].name, u"项目名称"_s);
    EXPECT_EQ(fields[17].name, u"送检科室"_s);
    EXPECT_EQ(fields[23].name, u"时间"_s);
    EXPECT_EQ(fields[24].name, u"图象"_s);
    EXPECT_EQ(fields[24].type, FieldType::ByteSet);

    // Every field takes a value of its kind; texts keep to their widths.
    const QDateTime examined(QDate(2021, 6, 5), QTime(9, 30));
    ASSERT_TRUE(db.addBlank());
    for (const FieldSpec &f : fields) {
        QVariant value;
        switch (f.type) {
        case FieldType::Integer: value = 3; break;
        case FieldType::Logical: value = true; break;
        case FieldType::DateTime: value = examined; break;
        case FieldType::Text:
        // U+8D85 takes two bytes in GBK. The value is meant to be longer than a text field can
        // hold, so that the write has to cut it.
        case FieldType::Memo: value = QString(30, QChar(0x8d85)); break; // 60 bytes
        case FieldType::ByteSet: value = QByteArray(1000, '\xff'); break;
        }
        ASSERT_TRUE(db.write(f.name, value)) << f.name.toStdString();
    }
    for (int i = 0; i < fields.size(); ++i) {
        // The engine counts fields from 1 and the list from 0, so fields[10] is read as field 11.
        const QVariant value = db.read(i + 1);
        ASSERT_TRUE(value.isValid()) << fields[i].name.toStdString();
        if (fields[i].type == FieldType::Text) {
            // Equality checks both sides: nothing beyond the width is kept, and nothing that fits
            // is lost. It holds for even widths up to 60, as the 60 bytes written are two-byte
            // characters; an odd or wider text field needs another test value.
            EXPECT_EQ(gbk::byteLength(value.toString()), fields[i].width) << fields[i].name.toStdString();
        }
        if (fields[i].type == FieldType::Memo) {
            EXPECT_EQ(value.toString().size(), 30);
        }
    }
    EXPECT_EQ(db.read(RecordSchema::ExaminationTime).toDateTime(), examined);

    QString error;
    // The folder "missing" does not exist, so the file cannot be made. The call must return false
    // and also fill in the message.
    EXPECT_FALSE(create(dir.filePath(QStringLiteral("missing/") + RecordSchema::SortFileName), &error));
    EXPECT_FALSE(error.isEmpty());
}


// The time is cut after its last part that is not zero, but zeros before that part stay: 9:00:07
// gives 9时0分7秒, while 9:00:00 gives 9时. Milliseconds don't count, so half a second past midnight
// is still a bare date. An invalid time gives an empty text.
TEST(ItemTexts, ExaminationTimeAsText)
{
    const struct {
        QTime time;
        const char16_t *text;
    } cases[] = {
        {QTime(0, 0), u"2021年6月5日"},
        {QTime(0, 0, 0, 500), u"2021年6月5日"},
        {QTime(9, 0), u"2021年6月5日9时"},
        {QTime(9, 30), u"2021年6月5日9时30分"},
        {QTime(9, 0, 7), u"2021年6月5日9时0分7秒"},
        {QTime(0, 0, 7), u"2021年6月5日0时0分7秒"},
        {QTime(23, 59, 59), u"2021年6月5日23时59分59秒"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ItemTexts::dateTime(QDateTime(QDate(2021, 6, 5), c.time)), QString::fromUtf16(c.text)) << c.time.toString().toStdString();
    EXPECT_EQ(ItemTexts::dateTime(QDateTime()), QString());
}

} // namespace
