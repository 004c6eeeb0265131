// A process saving and deleting examinations is killed at random moments.
// Each time the next open must leave a file that passes the whole check and
// holds what the last reported commit left, or what the operation under way
// would have left once committed, nothing in between.
#include "DatabaseCheck.h"
#include "RecordDigest.h"
#include "RecordSchema.h"
#include "ToolRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKills = 30;
// Generous: only a child that hangs or dies on its own runs into them.
constexpr int kChildWaitMs = 60000;

// One line of record_crash_child.
struct Reported
{
    int count = -1;
    QByteArray digest;
    int nextCount = -1;
    QByteArray nextDigest;
    QByteArray what;
};

std::optional<Reported> parse(const QByteArray &line)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() < 5)
        return std::nullopt;
    Reported r;
    bool countOk = false, nextOk = false;
    r.count = parts[0].toInt(&countOk);
    r.digest = parts[1];
    r.nextCount = parts[2].toInt(&nextOk);
    r.nextDigest = parts[3];
    r.what = parts.mid(4).join(' ');
    if (!countOk || !nextOk)
        return std::nullopt;
    return r;
}

// A rollback journal that still starts with its magic number belongs to a
// transaction that never reached its commit: the next open must undo it.
bool journalIsHot(const QString &path)
{
    QFile journal(path + u"-journal"_s);
    return journal.open(QIODevice::ReadOnly) && journal.read(8) == QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
}

quint32 chosenSeed()
{
    bool ok = false;
    const quint32 replay = qEnvironmentVariable("RECORD_CRASH_SEED").toUInt(&ok);
    return ok ? replay : std::random_device{}();
}

TEST(RecordCrash, KilledWriterLeavesASoundFileAtTheLastOrTheNextCommit)
{
    const quint32 seed = chosenSeed();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (RECORD_CRASH_SEED=" + std::to_string(seed) + " replays it)");
    std::mt19937 random(seed);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"超声.edb"_s);
    const ToolRun filled = runTool(QStringLiteral(USWKSTN_GENDB), {QStringLiteral("300"), path});
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();

    int undone = 0;    // the operation under way was lost
    int completed = 0; // it had committed before the kill
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QProcess child;
        child.start(QStringLiteral(RECORD_CRASH_CHILD),
                    {path, QString::number(random()), dir.filePath(u"copy-%1.edb"_s.arg(kill))});
        // The first line comes before any commit; each later one follows one.
        const int linesWanted = pick(2, 4);
        QList<QByteArray> lines;
        QElapsedTimer sinceFirstLine;
        while (lines.size() < linesWanted) {
            if (!child.canReadLine() && !child.waitForReadyRead(kChildWaitMs)) {
                child.kill();
                child.waitForFinished(kChildWaitMs);
                FAIL() << "the child stopped after " << lines.size() << " lines: "
                       << child.readAllStandardError().toStdString();
            }
            while (child.canReadLine()) {
                if (lines.isEmpty())
                    sinceFirstLine.start();
                lines.append(child.readLine());
            }
        }
        // Somewhere in one operation's time, whatever this machine's speed:
        // in its copy, its transaction or just after its commit.
        const qint64 cycleUs = sinceFirstLine.nsecsElapsed() / 1000 / (lines.size() - 1);
        QThread::usleep(static_cast<unsigned long>(pick(0, static_cast<int>(std::max<qint64>(cycleUs, 1)))));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(kChildWaitMs));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "the child ended on its own: " << child.readAllStandardError().toStdString();
        while (child.canReadLine())
            lines.append(child.readLine());
        const std::optional<Reported> last = parse(lines.last());
        ASSERT_TRUE(last.has_value()) << lines.last().toStdString();

        const bool hot = journalIsHot(path);
        RecordFile db;
        ASSERT_TRUE(db.open(path, RecordSchema::MainAlias, true)) << db.lastError().toStdString();
        const QStringList problems = checkDatabase(db);
        ASSERT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        const int count = db.recordCount();
        const QByteArray digest = recordDigest(db);
        const std::string found = std::to_string(count) + " records, digest " + digest.toStdString();
        const std::string committed = std::to_string(last->count) + " records, digest " + last->digest.toStdString();
        const std::string next = std::to_string(last->nextCount) + " records, digest " + last->nextDigest.toStdString();
        if (hot) {
            ASSERT_TRUE(digest == last->digest)
                << "a transaction was under way (" << last->what.toStdString() << ") and must be undone; found "
                << found << ", last commit " << committed;
        } else {
            ASSERT_TRUE(digest == last->digest || digest == last->nextDigest)
                << "found " << found << "; last commit " << committed << "; after "
                << last->what.toStdString() << " " << next;
        }
        undone += digest == last->digest;
        completed += digest == last->nextDigest;
    }
    // Kills that all fell on the same side of the commits would test half.
    EXPECT_GT(undone, 0);
    EXPECT_GT(completed, 0);
}

} // namespace
