// The online copy: it opens and matches its source field by field, and it
// never takes the place of an existing file.
#include "DatabaseBackup.h"
#include "RecordSchema.h"
#include "TreeFixture.h"

#include <QDir>
#include <QFile>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

class DatabaseBackupTest : public TreeFixture
{};

// The files in `dir` but for the journal the locked source keeps.
QStringList filesIn(const QTemporaryDir &dir)
{
    // Hidden files are included so that a partial copy left behind under such a name would make
    // the comparison fail.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(u"超声.edb-journal"_s);
    names.sort();
    return names;
}

TEST_F(DatabaseBackupTest, TheCopyMatchesItsSource)
{
    saveAll({u"2021-06-05 张三"_s, u"2021-06-07 李四"_s, u"2020-12-31 赵六"_s});
    // The removed record keeps its place with a deletion mark. The snapshots include that mark, so
    // the copy has to carry deleted records over as well.
    ASSERT_EQ(db.remove(Condition::eq(RecordSchema::PatientName, u"李四"_s)), 1);
    const QList<QVariantList> source = snapshot();

    const QString out = dir.filePath(u"副本.edb"_s);
    const BackupResult result = backupDatabase(db, out);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Copying must leave the source as it was, so it is read a second time and compared with the
    // state before.
    EXPECT_EQ(snapshot(), source);

    RecordFile copy;
    ASSERT_TRUE(copy.open(out)) << copy.lastError().toStdString();
    EXPECT_EQ(copy.fields(), RecordSchema::fields());
    EXPECT_EQ(copy.recordCount(), db.recordCount());
    const QList<QVariantList> copied = snapshotOf(copy);
    // The sizes must agree before the loop, which indexes `copied` by the source's count.
    ASSERT_EQ(copied.size(), source.size());
    for (qsizetype i = 0; i < source.size(); ++i)
        EXPECT_EQ(copied[i], source[i]) << "record " << i + 1;
    EXPECT_EQ(filesIn(dir), QStringList({u"副本.edb"_s, u"超声.edb"_s}));
}

TEST_F(DatabaseBackupTest, AnExistingTargetIsNeverReplaced)
{
    saveAll({u"2021-06-05 张三"_s});
    const QString out = dir.filePath(u"副本.edb"_s);
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be lost");
    }
    const BackupResult taken = backupDatabase(db, out);
    EXPECT_FALSE(taken.ok);
    EXPECT_TRUE(taken.targetExists);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not to be lost"));

    // `targetExists` is set for a name already taken, as above, but not for other failures such as
    // this missing folder, so a caller can tell them apart.
    const BackupResult nowhere = backupDatabase(db, dir.filePath(u"无此目录/副本.edb"_s));
    EXPECT_FALSE(nowhere.ok);
    EXPECT_FALSE(nowhere.targetExists);

    // A copy is refused while a transaction is open on the source. The listing at the end shows
    // that neither this attempt nor the one before left a file.
    ASSERT_TRUE(db.begin());
    const BackupResult inTransaction = backupDatabase(db, dir.filePath(u"副本2.edb"_s));
    EXPECT_FALSE(inTransaction.ok);
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(filesIn(dir), QStringList({u"副本.edb"_s, u"超声.edb"_s}));
}

} // namespace

namespace {

TEST_F(DatabaseBackupTest, ASteppedCopyFollowsWritesMadeBetweenItsSteps)
{
    saveAll({u"2021-06-05 张三"_s});
    const QString out = dir.filePath(u"分步副本.edb"_s);
    std::unique_ptr<RecordFile::SteppedCopy> copy = db.startCopy(out);
    ASSERT_TRUE(copy) << db.lastError().toStdString();
    EXPECT_EQ(copy->step(1), RecordFile::SteppedCopy::State::More);
    EXPECT_FALSE(QFile::exists(out)); // named only when complete
    saveAll({u"2021-06-07 李四"_s});   // written between two steps
    RecordFile::SteppedCopy::State state = RecordFile::SteppedCopy::State::More;
    // The bound keeps a copy that makes no progress from hanging the test: the loop then ends with
    // the state still More and the assertion below fails.
    for (int i = 0; i < 100000 && state == RecordFile::SteppedCopy::State::More; ++i) {
        state = copy->step(1);
        if (copy->flushing()) { // every page is copied; the flush runs on its own thread
            EXPECT_FALSE(QFile::exists(out));
            // Gives the flushing thread time to work, so that waiting for it does not use up the
            // loop's rounds.
            QThread::msleep(1);
        }
    }
    ASSERT_EQ(state, RecordFile::SteppedCopy::State::Done) << copy->error().toStdString();

    RecordFile made;
    ASSERT_TRUE(made.open(out)) << made.lastError().toStdString();
    // The snapshot is taken now, so it holds both examinations. A copy of the state at startCopy
    // would lack the second one and fail here.
    EXPECT_EQ(snapshotOf(made), snapshot());
}

TEST_F(DatabaseBackupTest, ClosingTheSourceCancelsASteppedCopy)
{
    saveAll({u"2021-06-05 张三"_s});
    const QString out = dir.filePath(u"取消.edb"_s);
    std::unique_ptr<RecordFile::SteppedCopy> copy = db.startCopy(out);
    ASSERT_TRUE(copy);
    const QStringList before = filesIn(dir);
    db.closeAll();
    // The copy object outlives the closed source: a further step reports Failed with an error
    // instead of going on.
    EXPECT_EQ(copy->step(100), RecordFile::SteppedCopy::State::Failed);
    EXPECT_FALSE(copy->error().isEmpty());
    EXPECT_FALSE(QFile::exists(out));
    // The copy is destroyed before the folder is listed, so whatever it clears away at its end is
    // gone by then.
    copy.reset();
    // No partial file is left beside it.
    QStringList after = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    after.removeAll(u"超声.edb-journal"_s);
    EXPECT_FALSE(after.contains(u"取消.edb"_s));
    // Not an equality, since `before` was taken while the copy was under way and may include its
    // partial file.
    EXPECT_LE(after.size(), before.size());
    EXPECT_FALSE(db.startCopy(dir.filePath(u"超声.edb"_s))); // no database open
    // Opened again so that the next refusal comes from the existing target and not from a closed
    // source.
    ASSERT_TRUE(db.open(path, RecordSchema::MainAlias, true));
    EXPECT_FALSE(db.startCopy(path)); // never over an existing file
}

} // namespace
