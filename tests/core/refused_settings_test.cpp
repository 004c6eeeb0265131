// A settings file that is no settings file (a pipe, a link to a device, a huge
// file, a hundred thousand keys) never holds up start-up and is never changed.
#include "MainWindow.h"
#include "Settings.h"
#include "StartedWorkstation.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty result means the file could not be opened. The hash takes the open device instead of a
// loaded array, so the 100 MB file need not be held in memory.
QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

// Each test creates the workstation unstarted, puts the file in its settings path and only then
// calls startWorkstation, since it is start-up's reading that is tested.
class RefusedSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void refusedFilesStartOnDefaultsAndStayAsTheyAre_data();
    void refusedFilesStartOnDefaultsAndStayAsTheyAre();
    void aRefusedFileIsSetAsideOnlyWhenTheDoctorAgrees();
    void aHundredThousandDepartmentsAreReadInOnePass();
};

void RefusedSettingsTest::refusedFilesStartOnDefaultsAndStayAsTheyAre_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << u"pipe"_s;
    QTest::newRow("link to /dev/zero") << u"zero"_s;
    QTest::newRow("100 MB") << u"huge"_s;
}

void RefusedSettingsTest::refusedFilesStartOnDefaultsAndStayAsTheyAre()
{
    QFETCH(QString, kind);
    StartedWorkstation::Options options;
    options.start = false;
    StartedWorkstation s(options);
    const QString path = s.settingsPath();
    if (kind == u"pipe"_s) {
        // Opening a pipe for reading normally blocks until a writer appears, and none ever does
        // here.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"zero"_s) {
        // Reading this device never reaches an end.
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file begins as valid settings with font size 14, so the default of 10 checked below
        // shows that not even its readable start was used.
        file.write("[set]\r\nztdx=14\r\n");
        QVERIFY(file.resize(100LL * 1024 * 1024));
    }
    const QFileInfo before(path);
    // Only the huge file is hashed: reading the pipe would block and reading the device would
    // never finish.
    const QByteArray hashBefore = kind == u"huge"_s ? digest(path) : QByteArray();

    QVERIFY(s.startWorkstation());
    QVERIFY(s.win()->isVisible());
    // Defaults, and the doctor is told.
    QCOMPARE(s.w->settings().values().fontSize, 10);
    QVERIFY(!s.messages.isEmpty());
    QVERIFY2(s.messages.first().contains(u"设置文件“set.dll”无法使用"_s), qPrintable(s.messages.first()));
    QCOMPARE(s.questions.size(), 1); // answered No: the file stays

    // A change while running does not touch it either.
    s.w->settings().setFontSize(12);
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.size(), before.size());
    if (kind == u"pipe"_s) {
        struct stat info {};
        // lstat looks at the entry without opening it, so the check itself cannot hang on the
        // pipe.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
    if (kind == u"huge"_s)
        QCOMPARE(digest(path), hashBefore);
}

void RefusedSettingsTest::aRefusedFileIsSetAsideOnlyWhenTheDoctorAgrees()
{
    StartedWorkstation::Options options;
    options.start = false;
    // The fixed clock makes the new name predictable: 12:00:01 on 13 December 2026 gives the
    // suffix 20261213-120001.
    options.now = [] { return QDateTime(QDate(2026, 12, 13), QTime(12, 0, 1)); };
    StartedWorkstation s(options);
    QVERIFY(QFile::link(u"/dev/zero"_s, s.settingsPath()));
    // One yes for the question that the test above answers with no.
    s.answers = {true};
    QVERIFY(s.startWorkstation());
    QVERIFY(!QFileInfo::exists(s.settingsPath()));
    // isSymLink describes the link itself, so this shows that the link was renamed and not
    // followed.
    QVERIFY(QFileInfo(s.settingsPath() + u".bad-20261213-120001"_s).isSymLink());
    // The next change starts a new file.
    QVERIFY(s.w->settings().setFontSize(12));
    QCOMPARE(s.setting("set", "ztdx"), u"12"_s);
}

void RefusedSettingsTest::aHundredThousandDepartmentsAreReadInOnePass()
{
    StartedWorkstation::Options options;
    options.start = false;
    StartedWorkstation s(options);
    QByteArray text = "[sjks]\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "dept" + QByteArray::number(i) + "=\r\n";
    {
        // The block closes the file, and so flushes it, before start-up reads it.
        QFile file(s.settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QVERIFY(s.startWorkstation());
    QVERIFY(s.messages.isEmpty());
    QCOMPARE(s.w->settings().values().departments.size(), 100000);
    QCOMPARE(s.c<QComboBox>("送检科室组合框")->count(), 100000);
    QFile file(s.settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Start-up reads the 100000 empty keys, dept0 to dept99999, without rewriting the file.
    QCOMPARE(file.readAll(), text);
}

QTEST_MAIN(RefusedSettingsTest)
#include "refused_settings_test.moc"
