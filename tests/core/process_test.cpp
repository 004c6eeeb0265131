// The real executable started as a user starts it: the single-instance lock,
// a second start calling the first forward, the files beside the program,
// and the shutdown that SIGTERM triggers.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

class ProcessTest : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceEndsSilentlyAndSignalShutsDownCleanly();
    void aLinkAtTheLocksPlaceIsSaidAndLogged();

private:
    QProcess *launch(const QString &exe, const QProcessEnvironment &env)
    {
        auto *p = new QProcess(this);
        p->setProcessEnvironment(env);
        p->setProgram(exe);
        p->start();
        return p;
    }
};

void ProcessTest::secondInstanceEndsSilentlyAndSignalShutsDownCleanly()
{
    QTemporaryDir root;
    // The program directory is the executable's own folder: run a copy.
    const QString programDir = root.filePath(u"程序"_s);
    QVERIFY(QDir().mkpath(programDir));
    const QString exe = programDir + QStringLiteral("/uswkstn");
    QVERIFY(QFile::copy(QStringLiteral(USWKSTN_EXE), exe));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("tmp"))));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("home"))));
    // The lock lives in the user's private runtime folder.
    const QString runtime = root.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess *first = launch(exe, env);
    QVERIFY(first->waitForStarted());
    const QString scratch = programDir + u"/临时库.edb"_s;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(scratch), 20000);
    QVERIFY(QFile::exists(programDir + u"/个人模板.txt"_s));
    QFile lockFile(runtime + QStringLiteral("/uswkstn.txt"));
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    QCOMPARE(lockFile.readAll().trimmed().toLongLong(), first->processId());
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("tmp/uswkstn.txt"))));

    QProcess *second = launch(exe, env);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(second->readAllStandardOutput().isEmpty());
    // The first instance heard the second one's request.
    QByteArray firstLog;
    QTRY_VERIFY_WITH_TIMEOUT((firstLog += first->readAllStandardError()).contains("another start asked for the window"),
                             10000);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(QFile::exists(scratch));

    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFile::exists(scratch));
    QVERIFY(QFile::exists(programDir + u"/个人模板.txt"_s));
}

// A link planted at the lock's place: never followed; a start says so in
// the log and lets a running workstation come forward, or, with none
// running, stays to ask the doctor instead of ending without a word.
void ProcessTest::aLinkAtTheLocksPlaceIsSaidAndLogged()
{
    QTemporaryDir root;
    const QString programDir = root.filePath(u"程序"_s);
    QVERIFY(QDir().mkpath(programDir));
    const QString exe = programDir + QStringLiteral("/uswkstn");
    QVERIFY(QFile::copy(QStringLiteral(USWKSTN_EXE), exe));
    const QString runtime = root.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home/.local/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString lock = runtime + QStringLiteral("/uswkstn.txt");
    const QString victim = root.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }

    // A workstation runs; its lock file is then replaced by a link.
    QProcess *first = launch(exe, env);
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(programDir + u"/临时库.edb"_s), 20000);
    QVERIFY(QFile::remove(lock));
    QVERIFY(QFile::link(victim, lock));

    QProcess *second = launch(exe, env);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    const QByteArray said = second->readAllStandardError();
    QVERIFY2(said.contains(QFile::encodeName(lock)) && said.contains("a symbolic link is in its place"), said.constData());
    QVERIFY2(said.contains("a running workstation answered"), said.constData());
    QByteArray firstLog;
    QTRY_VERIFY_WITH_TIMEOUT((firstLog += first->readAllStandardError()).contains("another start asked for the window"),
                             10000);
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitCode(), 0);

    // None running: the start logs why and waits for the doctor's answer.
    QProcess *third = launch(exe, env);
    QVERIFY(third->waitForStarted());
    QByteArray thirdLog;
    QTRY_VERIFY_WITH_TIMEOUT((thirdLog += third->readAllStandardError()).contains("cannot be used"), 20000);
    QVERIFY(thirdLog.contains(QFile::encodeName(lock)));
    QVERIFY(!thirdLog.contains("a running workstation answered"));
    QCOMPARE(third->state(), QProcess::Running);
    third->kill();
    QVERIFY(third->waitForFinished(20000));
    // The log file in the user's data folder holds the same line.
    QFile logFile(root.filePath(QStringLiteral("home/.local/share/uswkstn/uswkstn.log")));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    QVERIFY(logFile.readAll().contains("cannot be used"));
    // The link was never followed.
    QFile kept(victim);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("precious"));
    QVERIFY(QFileInfo(lock).isSymLink());
}

QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
