// The whole check: SQLite's findings and the tree's, one line each.
#include "DatabaseCheck.h"
#include "RecordSchema.h"
#include "TreeFixture.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

class DatabaseCheckTest : public TreeFixture
{
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        saveAll({u"2021-06-05 张三"_s, u"2021-06-07 李四"_s, u"2020-12-31 赵六"_s});
    }
};

// Declares the record number index over another column, so that its
// entries no longer match the table: damage only SQLite's check can see.
void damageIndex(const QString &path)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Just the stored definition changes; the index keeps the entries built from record numbers.
    // On the next open SQLite reads the new definition, and its integrity check finds entries that
    // do not fit the column it names.
    const int rc = sqlite3_exec(raw,
                                "PRAGMA writable_schema = ON;"
                                "UPDATE sqlite_schema SET sql = 'CREATE INDEX _records_recno ON _records(_deleted)'"
                                " WHERE name = '_records_recno';",
                                nullptr, nullptr, nullptr);
    // Closed before the result is asserted, so the file is released even when the statements fail.
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK);
}

TEST_F(DatabaseCheckTest, ASoundFileHasNoProblems) { EXPECT_EQ(checkDatabase(db), QStringList()); }

TEST_F(DatabaseCheckTest, ABrokenTreeIsNamed)
{
    ASSERT_TRUE(db.goTo(3));
    // Items are indexed from 0, so 7 lies far behind record 3, whose parent must come before it.
    ASSERT_TRUE(db.write(ParentIndex, 7));
    EXPECT_EQ(checkDatabase(db),
              QStringList{u"tree: record 3: parent index 7 is not the last year or month item before it"_s});
}

TEST_F(DatabaseCheckTest, DamageSqliteSeesIsNamedLineByLine)
{
    // The fixture holds the file locked, so it lets go before the raw connection writes. Reopening
    // also makes SQLite read the altered schema.
    db.closeAll();
    damageIndex(path);
    ASSERT_TRUE(db.open(path, MainAlias, true)) << db.lastError().toStdString();
    const QStringList problems = checkDatabase(db);
    ASSERT_FALSE(problems.isEmpty());
    for (const QString &line : problems) {
        EXPECT_TRUE(line.startsWith(u"integrity: "_s)) << line.toStdString();
        EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
    }
    EXPECT_TRUE(problems.join(u' ').contains(u"_records_recno"_s)) << problems.join(u'|').toStdString();
}

TEST_F(DatabaseCheckTest, NoMainDatabaseIsAProblem)
{
    db.closeAll();
    ASSERT_TRUE(db.open(path, u"别名"_s));
    // Under another alias there is no main database to check. That must give one problem, since an
    // empty list would mean a sound file.
    EXPECT_EQ(checkDatabase(db).size(), 1);
}

} // namespace
