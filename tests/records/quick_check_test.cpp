// SQLite's quick check of an open database on a thread of its own: what it
// finds, and that any other use of the database interrupts it at once.
#include "PageDamage.h"
#include "RecordSchema.h"
#include "SaveExamination.h"
#include "ToolRun.h"
#include "TreeFixture.h"

#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace RecordSchema;

class QuickCheckTest : public TreeFixture
{
protected:
    // Examinations with pictures large enough to need overflow pages.
    void saveWithPictures(int count, int pictureBytes)
    {
        for (int i = 0; i < count; ++i) {
            Examination exam = examination(u"2021-06-05 09:00"_s, u"张%1"_s.arg(i));
            exam.picture = QByteArray(pictureBytes, char('a' + i % 26));
            ASSERT_TRUE(saveExamination(db, exam).ok) << db.lastError().toStdString();
        }
    }

    RecordFile::QuickCheck waitForCheck(QStringList *problems = nullptr)
    {
        for (int i = 0; i < 3000; ++i) {
            const auto state = db.quickCheckState(MainAlias, problems);
            if (state != RecordFile::QuickCheck::Running)
                return state;
            QThread::msleep(10);
        }
        return RecordFile::QuickCheck::Running;
    }
};

TEST_F(QuickCheckTest, FindsASoundFileSoundAndABrokenPageChainDamaged)
{
    saveWithPictures(3, 20000);
    ASSERT_TRUE(db.startQuickCheck(MainAlias)) << db.lastError().toStdString();
    QStringList problems;
    EXPECT_EQ(waitForCheck(&problems), RecordFile::QuickCheck::Sound);
    EXPECT_EQ(problems, QStringList());

    db.closeAll();
    ASSERT_TRUE(damageOverflowPage(path));
    ASSERT_TRUE(db.open(path, MainAlias, true)) << db.lastError().toStdString();
    ASSERT_EQ(db.recordCount(), 5); // the records still read
    ASSERT_TRUE(db.startQuickCheck(MainAlias));
    EXPECT_EQ(waitForCheck(&problems), RecordFile::QuickCheck::Damaged);
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.join(u' ').contains(u"page"_s)) << problems.join(u'|').toStdString();
}

TEST_F(QuickCheckTest, AnyUseInterruptsItAndFindsTheDatabaseAsItWas)
{
    // Some 90 MB in 20000 examinations: a check takes far longer than a count.
    db.closeAll();
    ASSERT_TRUE(QFile::remove(path));
    const ToolRun made = runTool(QStringLiteral(USWKSTN_GENDB), {u"20000"_s, path});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    ASSERT_TRUE(db.open(path, MainAlias, true)) << db.lastError().toStdString();
    const int records = db.recordCount();
    ASSERT_TRUE(db.startQuickCheck(MainAlias));
    EXPECT_EQ(db.recordCount(), records);
    EXPECT_EQ(db.quickCheckState(MainAlias), RecordFile::QuickCheck::Interrupted);

    // However early the use comes (before the check's statement has started,
    // or while it is being prepared), the check is interrupted, never failed:
    // a failed check would tell the doctor the file is damaged.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(db.startQuickCheck(MainAlias));
        if (i % 2)
            QThread::usleep(i % 13 * 5);
        ASSERT_EQ(db.recordCount(), records);
        QStringList problems;
        ASSERT_EQ(db.quickCheckState(MainAlias, &problems), RecordFile::QuickCheck::Interrupted)
            << i << ": " << problems.join(u'|').toStdString();
    }

    // A save meanwhile is not held up, and a check started afterwards runs to
    // the end.
    ASSERT_TRUE(db.startQuickCheck(MainAlias));
    const SaveResult saved = saveExamination(db, examination(u"2021-06-06 09:00"_s, u"李四"_s));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(db.quickCheckState(MainAlias), RecordFile::QuickCheck::Interrupted);
    ASSERT_TRUE(db.startQuickCheck(MainAlias));
    EXPECT_EQ(waitForCheck(), RecordFile::QuickCheck::Sound);
    EXPECT_EQ(db.recordCount(), records + saved.created.size());

    // Not while a transaction is open; closing ends a running check.
    ASSERT_TRUE(db.begin());
    EXPECT_FALSE(db.startQuickCheck(MainAlias));
    ASSERT_TRUE(db.rollback());
    ASSERT_TRUE(db.startQuickCheck(MainAlias));
    EXPECT_TRUE(db.close(MainAlias));
    EXPECT_EQ(db.quickCheckState(MainAlias), RecordFile::QuickCheck::None);
}

} // namespace
