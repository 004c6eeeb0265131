// Files beside the program that someone replaced with something else: a FIFO
// never holds the window (a timer keeps ticking), a link is replaced rather
// than written through.
#include "BuiltinHelpFile.h"
#include "DefaultTemplate.h"
#include "HelpFile.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "ReportLogo.h"
#include "StartedWorkstation.h"
#include "TemplateButton.h"
#include "TemplateWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isFifo(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool makeFifo(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

// Ends the test binary, failed, should the window thread block for good.
struct Watchdog {
    Watchdog() { ::alarm(60); }
    ~Watchdog() { ::alarm(0); }
};

} // namespace

class SpecialFilesTest : public QObject {
    Q_OBJECT
private slots:
    void fifosInPlaceOfTheProgramsFilesNeverHoldTheWindow();
    void helpFileLinkIsReplacedAndItsTargetLeftAlone();
};

void SpecialFilesTest::fifosInPlaceOfTheProgramsFilesNeverHoldTheWindow()
{
    Watchdog watchdog;
    StartedWorkstation::Options options;
    options.loggedIn = true;
    options.settingsText = u"[BZTP]\r\nbztp=自选\r\nmczx=自选\r\n[set]\r\nxsanniu=显示\r\n"_s;
    options.before = [](const QString &programDir) {
        for (const char *name : {printing::kOwnLogoFileName, help::kHelpFileName, kTemplateFileName})
            QVERIFY(makeFifo(programDir + u'/' + QString::fromUtf8(name)));
    };
    StartedWorkstation s(options);
    QVERIFY(s.w);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);

    // The logo pipe is no picture: no logo, and the pipe is left as it is.
    const QString logo = s.env.programDir + u'/' + QString::fromUtf8(printing::kOwnLogoFileName);
    QVERIFY(s.w->state().logo.isNull());
    QVERIFY(isFifo(logo));

    // The help tab replaces the pipe with the help file and shows its page.
    const QString helpPath = help::helpFilePath(s.env.programDir);
    s.win()->tabs()->setCurrentIndex(MainWindow::HelpPage);
    QVERIFY(QFileInfo(helpPath).isFile());
    QCOMPARE(bytesOf(helpPath), help::builtinHelpFile().toByteArray());
    QCOMPARE(s.c<QTextBrowser>("帮助超文本浏览框")->documentTitle(), u"欢迎使用"_s);

    // The template window opens on the pipe as on an empty file.
    s.win()->tabs()->setCurrentIndex(MainWindow::DiagnosisPage);
    auto *button = s.c<QPushButton>("个人模板按钮");
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(s.w->templateButton()->window()->isVisible());
    QVERIFY(isFifo(s.env.programDir + u'/' + QString::fromUtf8(kTemplateFileName)));

    const int before = ticks;
    QTRY_VERIFY(ticks > before + 3);
}

void SpecialFilesTest::helpFileLinkIsReplacedAndItsTargetLeftAlone()
{
    StartedWorkstation::Options options;
    options.loggedIn = true;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(u"重要.txt"_s);
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not the help file") == 17);
    }
    options.before = [&](const QString &programDir) {
        QVERIFY(QFile::link(target, help::helpFilePath(programDir)));
    };
    StartedWorkstation s(options);
    const QString helpPath = help::helpFilePath(s.env.programDir);
    s.win()->tabs()->setCurrentIndex(MainWindow::HelpPage);
    QCOMPARE(bytesOf(target), QByteArray("not the help file"));
    QVERIFY(!QFileInfo(helpPath).isSymLink());
    QCOMPARE(bytesOf(helpPath), help::builtinHelpFile().toByteArray());
    QCOMPARE(s.c<QTextBrowser>("帮助超文本浏览框")->documentTitle(), u"欢迎使用"_s);
}

QTEST_MAIN(SpecialFilesTest)
#include "special_files_test.moc"
