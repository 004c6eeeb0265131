// Partial copies left by a backup that was killed: the next backup removes
// them, and only them.
#include "DailyBackup.h"
#include "ToolRun.h"
#include "TreeFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

bool plant(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("partial") == 7;
}

class LeftoverCopiesTest : public TreeFixture
{};

TEST_F(LeftoverCopiesTest, TheDailyBackupRemovesItsOwnPartialCopiesOnly)
{
    saveAll({u"2021-06-05 张三"_s});
    const QString base = QFileInfo(path).completeBaseName();
    const QString folder = dir.filePath(u"备份"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList ours = {base + u"-2021-06-01.edb.Ab12Cd.part"_s, base + u"-2021-06-01.edb.Ab12Cd.part-journal"_s,
                              base + u"-2021-06-09.edb.zz99ZZ.part"_s,
                              base + u"-2021-06-01.edb.Ab12Cd.part.xY34zW.part"_s}; // a copy's own temporary
    const QStringList others = {
        u"其他-2021-06-01.edb.Ab12Cd.part"_s,       // another database's backup
        base + u"-2021-06-01.edb.Ab1.part"_s,       // not our pattern
        base + u"-2021-06-01.edb.Ab12Cd.part.bak"_s,
        u"病历.doc.Ab12Cd.part"_s,
        base + u".edb.Ab12Cd.part"_s,               // the database's own name, not a backup's
    };
    for (const QString &name : ours + others)
        ASSERT_TRUE(plant(QDir(folder).filePath(name)));

    const DailyBackupResult result = makeDailyBackup(db, QDate(2021, 6, 10));
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    QStringList removed = result.removedLeftovers;
    removed.sort();
    QStringList expected = ours;
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList left = others + QStringList{base + u"-2021-06-10.edb"_s};
    left.sort();
    EXPECT_EQ(filesIn(folder), left);
}

// uswkstn-db backup killed (SIGKILL) while its copy is being written: the
// next backup to that name removes the partial copy and succeeds.
TEST(LeftoverCopiesTool, AKilledBackupsPartialCopyIsRemovedByTheNextOne)
{
    QTemporaryDir data;
    const QString db = data.filePath(u"generated.edb"_s);
    ASSERT_EQ(runTool(QStringLiteral(USWKSTN_GENDB), {u"20000"_s, db}).exitCode, 0);
    QTemporaryDir out;
    const QString target = out.filePath(u"副本.edb"_s);
    ASSERT_TRUE(plant(out.filePath(u"别人的.edb.Ab12Cd.part"_s)));

    QProcess backup;
    backup.start(QStringLiteral(USWKSTN_DB), {u"backup"_s, db, target});
    ASSERT_TRUE(backup.waitForStarted());
    // Killed as soon as the partial copy is there.
    bool partial = false;
    while (!partial && backup.state() == QProcess::Running) {
        partial = filesIn(out.path()).filter(u"副本.edb."_s).size() > 0;
        if (!partial)
            QThread::usleep(200);
    }
    ASSERT_TRUE(partial) << "the backup ended before its partial copy was seen";
    backup.kill();
    ASSERT_TRUE(backup.waitForFinished());
    ASSERT_EQ(backup.exitStatus(), QProcess::CrashExit);
    ASSERT_FALSE(filesIn(out.path()).filter(u".part"_s).filter(u"副本.edb."_s).isEmpty());
    ASSERT_FALSE(QFile::exists(target));

    const ToolRun again = runTool(QStringLiteral(USWKSTN_DB), {u"backup"_s, db, target});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(filesIn(out.path()), (QStringList{u"别人的.edb.Ab12Cd.part"_s, u"副本.edb"_s}));
}

} // namespace
