// A start that finds something not its own at the instance lock's place (a
// link, a folder): it says why, logs the path and the reason, lets a running
// workstation come forward, and otherwise starts only when the doctor says
// so, with a lock of its own beside it.
#include "InstanceLock.h"
#include "ShowRequests.h"
#include "StartedWorkstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Planted {
    const char *what;
    std::function<bool(const QString &path)> plant;
    QString why;          // in the question
    QString logged;       // in the log line
};

QList<Planted> planted()
{
    return {
        {"link", [](const QString &p) { return QFile::link(p + u".elsewhere"_s, p); }, u"那里是一个链接"_s,
         u"a symbolic link is in its place"_s},
        {"folder", [](const QString &p) { return QDir().mkdir(p); }, u"那里是一个文件夹"_s,
         u"a folder is in its place"_s},
    };
}

StartedWorkstation::Options notStarted()
{
    StartedWorkstation::Options o;
    o.start = false;
    return o;
}

QString logText(const StartedWorkstation &s)
{
    QFile log(s.env.logPath);
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

class LockStartTest : public QObject {
    Q_OBJECT
private slots:
    void refusedWhenTheDoctorSaysNo();
    void startsBesideItWhenTheDoctorSaysYes();
    void aRunningWorkstationAnswersInstead();
};

void LockStartTest::refusedWhenTheDoctorSaysNo()
{
    for (const Planted &p : planted()) {
        StartedWorkstation s(notStarted());
        const QString lock = s.env.tempDir + u"/uswkstn.txt"_s;
        QVERIFY2(p.plant(lock), p.what);
        s.answers = {false};
        QVERIFY2(!s.startWorkstation(), p.what);
        QCOMPARE(s.questions.size(), 1);
        QVERIFY2(s.questions.first().contains(u"锁文件“%1”无法使用（%2）"_s.arg(lock, p.why)), qPrintable(s.questions.first()));
        QVERIFY(s.questions.first().contains(u"请问是否仍然启动？"_s));
        const QString log = logText(s);
        QVERIFY2(log.contains(lock) && log.contains(p.logged), qPrintable(log));
        QVERIFY(log.contains(u"not started"_s));
        QVERIFY(!s.win());
        // Left as it was.
        QCOMPARE(QFileInfo(lock).isSymLink(), QByteArray(p.what) == "link");
        QCOMPARE(QFileInfo(lock).isDir(), QByteArray(p.what) == "folder");
        QVERIFY(!QFile::exists(s.env.tempDir + u"/uswkstn-2.txt"_s));
    }
}

void LockStartTest::startsBesideItWhenTheDoctorSaysYes()
{
    for (const Planted &p : planted()) {
        StartedWorkstation s(notStarted());
        const QString lock = s.env.tempDir + u"/uswkstn.txt"_s;
        QVERIFY2(p.plant(lock), p.what);
        s.answers = {true};
        QVERIFY2(s.startWorkstation(), p.what);
        QVERIFY(s.win() && s.win()->isVisible());
        QFile spare(s.env.tempDir + u"/uswkstn-2.txt"_s);
        QVERIFY(spare.open(QIODevice::ReadOnly));
        QCOMPARE(spare.readAll().trimmed().toLongLong(), qint64(::getpid()));
        QVERIFY(logText(s).contains(u"started with the instance lock"_s));

        // A second such start finds this one answering and ends; this one stays.
        StartupEnvironment second = s.env;
        bool asked = false;
        second.dialogs.askYesNo = [&asked](QWidget *, const QString &, const QString &) { return asked = true; };
        Workstation other(second);
        QVERIFY(!other.start());
        QVERIFY(!asked);
        QVERIFY(s.win()->isVisible());
    }
}

void LockStartTest::aRunningWorkstationAnswersInstead()
{
    StartedWorkstation s(notStarted());
    const QString lock = s.env.tempDir + u"/uswkstn.txt"_s;
    QVERIFY(QFile::link(u"/nonexistent"_s, lock));
    // A workstation started earlier beside the link listens for show requests.
    ShowRequests running(s.env.tempDir);
    QVERIFY(running.listen());
    QSignalSpy shown(&running, &ShowRequests::showRequested);
    QVERIFY(!s.startWorkstation());
    QVERIFY(s.questions.isEmpty());
    QVERIFY(shown.wait(10000));
    QVERIFY(logText(s).contains(u"a running workstation answered"_s));
}

QTEST_MAIN(LockStartTest)
#include "lock_start_test.moc"
