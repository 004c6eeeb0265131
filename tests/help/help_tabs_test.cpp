// The knowledge and help tabs of the real window: the help file is made sure
// of on entry, every radio button shows its page, and the pages' pictures are
// found in the file.
#include "BuiltinHelpFile.h"
#include "HelpFile.h"
#include "HelpPages.h"
#include "MainWindow.h"
#include "PageTabs.h"
#include "StartedWorkstation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was accepted, so a test does not go on with a partly written file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives the control name of the tab's browser; every value other than Knowledge counts as the help
// tab, here and in pageOf.
const char *viewOf(help::HelpTab tab)
{
    return tab == help::HelpTab::Knowledge ? "知识超文本浏览框" : "帮助超文本浏览框";
}

int pageOf(help::HelpTab tab)
{
    return tab == help::HelpTab::Knowledge ? MainWindow::KnowledgePage : MainWindow::HelpPage;
}

// The names of the pictures the shown document refers to.
QStringList pictureNames(const QTextDocument *document)
{
    QStringList names;
    // Walks all blocks and their fragments; a picture is a fragment with an image format. Names
    // come back as the page wrote them, so they are still relative, and a picture used twice is
    // listed twice.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

StartedWorkstation::Options loggedIn()
{
    StartedWorkstation::Options options;
    options.loggedIn = true;
    return options;
}

} // namespace

// Each test starts its own workstation, so damage to one program directory does not reach the next
// test.
class HelpTabsTest : public QObject {
    Q_OBJECT
private slots:
    void enteringATabWritesAMissingOrChangedFile_data();
    void enteringATabWritesAMissingOrChangedFile();
    void everyRadioButtonShowsItsPage();
    void aPageIsShownWhileTheFileCannotBeWritten();
    void aFileThatCannotBeWrittenShowsAMessage();
};

void HelpTabsTest::enteringATabWritesAMissingOrChangedFile_data()
{
    // The tab travels as a plain int and is cast back when used. "present" tells whether a damaged
    // file is put in place (true) or the file is removed (false).
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("present");
    QTest::newRow("knowledge, missing") << int(help::HelpTab::Knowledge) << false;
    QTest::newRow("knowledge, one byte changed") << int(help::HelpTab::Knowledge) << true;
    QTest::newRow("help, missing") << int(help::HelpTab::Help) << false;
    QTest::newRow("help, one byte changed") << int(help::HelpTab::Help) << true;
}

void HelpTabsTest::enteringATabWritesAMissingOrChangedFile()
{
    QFETCH(int, tab);
    QFETCH(bool, present);
    StartedWorkstation s(loggedIn());
    const QString path = help::helpFilePath(s.env.programDir);
    const QByteArray good = help::builtinHelpFile().toByteArray();
    QByteArray damaged = good;
    // One changed bit at the same length: only a look at the content can tell this file from the
    // good one.
    damaged[100] = char(damaged[100] ^ 0x20);

    // Entered twice: the file is deleted or damaged while the program runs.
    for (int round = 0; round < 2; ++round) {
        // Leaving the tab first makes the later selection a real change; in the second round the
        // tab would otherwise be current already, and nothing would be entered.
        s.win()->tabs()->setCurrentIndex(MainWindow::DiagnosisPage);
        if (present)
            QVERIFY(writeFile(path, damaged));
        else
            QFile::remove(path);
        s.win()->tabs()->setCurrentIndex(pageOf(help::HelpTab(tab)));
        // Compared right after the switch, with no waiting, so the file must be restored before
        // setCurrentIndex returns.
        QCOMPARE(bytesOf(path), good);
    }
    // Each tab opens on its first page.
    auto *view = s.c<QTextBrowser>(viewOf(help::HelpTab(tab)));
    QCOMPARE(view->documentTitle(), tab == int(help::HelpTab::Knowledge) ? u"参考值"_s : u"欢迎使用"_s);
}

void HelpTabsTest::everyRadioButtonShowsItsPage()
{
    StartedWorkstation s(loggedIn());
    const QString path = help::helpFilePath(s.env.programDir);
    // Guards the picture check below: if no page listed a picture, its loop would pass without
    // testing anything.
    bool sawPicture = false;
    for (const help::HelpPage &page : help::helpPages()) {
        // The page's own tab comes to the front first, so that the click lands on a visible
        // button.
        s.win()->tabs()->setCurrentIndex(pageOf(page.tab));
        auto *radio = s.c<QRadioButton>(page.radio);
        QVERIFY(radio);
        QCOMPARE(radio->text(), QString::fromUtf8(page.caption));
        QTest::mouseClick(radio, Qt::LeftButton);
        auto *view = s.c<QTextBrowser>(viewOf(page.tab));
        QCOMPARE(view->source(), help::pageUrl(path, QString::fromUtf8(page.path)));
        // One caption serves as both the button's text and the page's title, so a changed title in
        // the help file must be matched in the page table.
        QCOMPARE(view->documentTitle(), QString::fromUtf8(page.caption));
        // A title alone would not show that the body loaded, so more than 200 characters of text
        // are asked for as well.
        QVERIFY2(view->toPlainText().size() > 200, page.path);

        // Every picture of the page is read out of the file.
        for (const QString &name : pictureNames(view->document())) {
            // The relative name is resolved against the shown page, as the browser does it, and
            // the bytes must decode as an image, not merely exist.
            const QVariant resource = view->loadResource(QTextDocument::ImageResource, view->source().resolved(QUrl(name)));
            QVERIFY2(!QImage::fromData(resource.toByteArray()).isNull(), qPrintable(page.path + u" "_s + name));
            sawPicture = true;
        }
    }
    QVERIFY(sawPicture);

    // 孕产 shows at once, without leaving the tab.
    s.win()->tabs()->setCurrentIndex(MainWindow::KnowledgePage);
    QTest::mouseClick(s.c<QRadioButton>("孕产单选框"), Qt::LeftButton);
    QCOMPARE(s.c<QTextBrowser>("知识超文本浏览框")->documentTitle(), u"孕产"_s);
}

void HelpTabsTest::aPageIsShownWhileTheFileCannotBeWritten()
{
    // Checked before anything is started, because the superuser could write into the folder anyway
    // and the test would prove nothing.
    if (geteuid() == 0)
        QSKIP("a folder's write permission does not bind the superuser");
    StartedWorkstation s(loggedIn());
    const QString dir = s.env.programDir;
    // An older help file of a read-only program directory is what is shown.
    QVERIFY(writeFile(help::helpFilePath(dir), help::builtinHelpFile().toByteArray()));
    const QString older = help::helpFilePath(dir);
    QByteArray changed = bytesOf(older);
    // The flipped bit makes the file differ from the built-in one, so entering the tab has a
    // reason to replace it.
    changed[17] = char(changed[17] ^ 0x01); // the container header's time: still readable
    QVERIFY(writeFile(older, changed));
    // Without write permission on the folder, no file can be created in it or renamed over the old
    // one; reading still works.
    QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    s.win()->tabs()->setCurrentIndex(MainWindow::HelpPage);
    // Given back before the comparisons, since a failing QCOMPARE leaves the function at once and
    // the folder would stay read-only for the cleanup.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(bytesOf(older), changed);
    QCOMPARE(s.c<QTextBrowser>("帮助超文本浏览框")->documentTitle(), u"欢迎使用"_s);
}

void HelpTabsTest::aFileThatCannotBeWrittenShowsAMessage()
{
    StartedWorkstation s(loggedIn());
    // A folder takes the help file's place, so the file can be neither written nor read; unlike
    // the test above, there is no older copy to fall back on.
    QVERIFY(QDir().mkpath(help::helpFilePath(s.env.programDir)));
    s.win()->tabs()->setCurrentIndex(MainWindow::KnowledgePage);
    auto *view = s.c<QTextBrowser>("知识超文本浏览框");
    // The browser then shows a page made for the failure, with a title of its own, instead of
    // staying empty.
    QCOMPARE(view->documentTitle(), u"页面无法显示"_s);
    QVERIFY(view->toPlainText().contains(u"无法读取帮助文件"_s));
}

QTEST_MAIN(HelpTabsTest)
#include "help_tabs_test.moc"
