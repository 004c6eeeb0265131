// The daily backup's outcome in the window: "上次备份：…" on the settings page
// and a failed backup said on the hint line.
#include "BackupStatus.h"
#include "MainWindow.h"
#include "StartedWorkstation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class BackupStatusTest : public QObject {
    Q_OBJECT
private slots:
    void aFailedBackupIsToldOnTheHintLine();
    void theLastBackupsDayIsShown();
    void overdueAndOncePerDay();
};

// A plain file named 备份 where the backup folder should be: no backup.
void BackupStatusTest::aFailedBackupIsToldOnTheHintLine()
{
    StartedWorkstation s;
    {
        QFile blocker(s.root.filePath(u"备份"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    s.newDatabaseAndLogIn();
    QVERIFY(s.w->state().records.loggedIn);
    const QString said = backupFailedHint(s.root.filePath(u"备份"_s));
    QTRY_COMPARE_WITH_TIMEOUT(s.win()->hintLine()->text(), said, 20000);
    auto *label = s.c<QLabel>("上次备份标签");
    QCOMPARE(label->text(), u"上次备份：无"_s);
    QVERIFY(label->styleSheet().contains(u"red"_s));
    QVERIFY(QFileInfo(s.root.filePath(u"备份"_s)).isFile());
}

void BackupStatusTest::theLastBackupsDayIsShown()
{
    StartedWorkstation s;
    // A partial copy a killed backup left: the next backup removes it.
    const QString partial = s.root.filePath(u"备份/门诊-2020-01-01.edb.Ab12Cd.part"_s);
    QVERIFY(QDir().mkpath(s.root.filePath(u"备份"_s)));
    {
        QFile f(partial);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    s.newDatabaseAndLogIn(u"门诊.edb"_s);
    const QDate today = QDate::currentDate();
    auto *label = s.c<QLabel>("上次备份标签");
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), u"上次备份：%1"_s.arg(today.toString(u"yyyy-MM-dd"_s)), 20000);
    QVERIFY(!label->styleSheet().contains(u"red"_s));
    QVERIFY(!QFile::exists(partial));
    QVERIFY(QFile::exists(s.root.filePath(u"备份/门诊-%1.edb"_s.arg(today.toString(u"yyyy-MM-dd"_s)))));
}

void BackupStatusTest::overdueAndOncePerDay()
{
    const QDate today(2026, 12, 13);
    QVERIFY(backupOverdue(QDate(), today));
    QVERIFY(backupOverdue(QDate(2026, 12, 10), today));
    QVERIFY(!backupOverdue(QDate(2026, 12, 11), today));
    QVERIFY(!backupOverdue(today, today));
    QCOMPARE(lastBackupText(QDate(2026, 12, 11)), u"上次备份：2026-12-11"_s);

    BackupFailureNotice notice;
    QVERIFY(notice.tellOn(today));
    QVERIFY(!notice.tellOn(today));
    QVERIFY(notice.tellOn(today.addDays(1)));
    QVERIFY(!notice.tellOn(today.addDays(1)));
}

QTEST_MAIN(BackupStatusTest)
#include "backup_status_test.moc"
