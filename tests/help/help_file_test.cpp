// The help file the program carries: what it holds, and how it is written to
// the program directory.
#include "FileSizeLimit.h"
#include "BuiltinHelpFile.h"
#include "ChmFile.h"
#include "HelpFile.h"
#include "HelpPages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file; comparing with the
// non-empty built-in file fails in both cases.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing cuts an existing file to nothing first. The QFile closes on return, so the
// bytes are on their way to the file before the code under test opens it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray builtin() { return help::builtinHelpFile().toByteArray(); }

// Each test gets its own empty folder, removed afterwards, so a help file exists only once the
// test or ensureHelpFile has put it there.
struct HelpFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return help::helpFilePath(dir.path()); }
};

} // namespace

TEST(BuiltinHelpFile, IsACompiledHelpFileWithItsOwnDigest)
{
    const QByteArray bytes = builtin();
    // ITSF is the signature at the start of a compiled help file.
    ASSERT_TRUE(bytes.startsWith("ITSF"));
    // The stored digest is lower-case hex text, as toHex gives it. Whoever changes the carried
    // file must change the digest with it.
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(),
              help::builtinHelpFileMd5().toString().toLatin1());
}

TEST_F(HelpFileTest, MissingFileIsWrittenAndAnIntactOneLeftAlone)
{
    EXPECT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Written);
    EXPECT_EQ(bytesOf(path()), builtin());
    // The second call meets the file the first one wrote, so the order of the two calls is what
    // separates Written from Intact.
    EXPECT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Intact);
    // Nothing but the help file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromUtf8(help::kHelpFileName)});
}

TEST_F(HelpFileTest, ChangedOrCutFileIsReplaced)
{
    const QByteArray good = builtin();
    QByteArray oneByte = good;
    // Flipping one bit in the middle keeps the size and the beginning, so comparing sizes or the
    // signature alone would miss this damage.
    oneByte[oneByte.size() / 2] = char(oneByte[oneByte.size() / 2] ^ 0x01);
    // The other two cases are a file one byte short and a file that exists but is empty.
    for (const QByteArray &damaged : {oneByte, good.left(good.size() - 1), QByteArray()}) {
        ASSERT_TRUE(writeFile(path(), damaged));
        EXPECT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Written);
        EXPECT_EQ(bytesOf(path()), good);
    }
}

TEST_F(HelpFileTest, UnwritablePlaceIsReportedAndKeepsWhatIsThere)
{
    // A folder where the file should be cannot be replaced, by anyone.
    ASSERT_TRUE(QDir().mkpath(path()));
    const help::EnsureResult result = help::ensureHelpFile(dir.path());
    EXPECT_EQ(result.state, help::HelpFileState::NotWritten);
    EXPECT_FALSE(result.error.isEmpty());
    // The folder must survive the failed attempt: it may not be removed to make room.
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// A full disk (a child under a lowered file-size limit): the damaged file
// is left as it was, byte for byte, with nothing beside it.
TEST_F(HelpFileTest, FullDiskKeepsTheOldFileAndReportsIt)
{
    // A third of the file is both the damaged content and the size limit, so the old file fits
    // exactly while a full copy cannot be written.
    const QByteArray old = builtin().left(builtin().size() / 3);
    ASSERT_TRUE(writeFile(path(), old));
    const int status = runWithFileSizeLimit(rlim_t(old.size()), [&] {
        const help::EnsureResult result = help::ensureHelpFile(dir.path());
        // The check runs in the child, where a failed EXPECT would not reach this process, so the
        // outcome travels back as an exit status: 0 for the expected error. "too large" is from
        // the system's text for exceeding the limit.
        return result.state == help::HelpFileState::NotWritten && result.error.contains(u"too large"_s) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf(path()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(HelpFileTest, EveryPageAndContentsEntryIsInTheFile)
{
    ASSERT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Written);
    const QStringList objects = chm::objectPaths(path());
    QByteArray contents, index;
    QString error;
    ASSERT_TRUE(chm::readObject(path(), u"/TOC.HHC"_s, &contents, &error)) << error.toStdString();
    ASSERT_TRUE(chm::readObject(path(), u"/INDEX.HHK"_s, &index, &error)) << error.toStdString();
    for (const help::HelpPage &page : help::helpPages()) {
        // This name hides the fixture's path() inside the loop, so the file's own path must be
        // used before it.
        const QString path = QString::fromUtf8(page.path);
        EXPECT_TRUE(objects.contains(path)) << page.path;
        // Page paths start with a slash, but the contents and index name pages without it:
        // /参考值.htm is looked for as 参考值.htm, hence the + 1.
        const QByteArray entry = "<param name=\"Local\" value=\"" + QByteArray(page.path + 1) + "\">";
        EXPECT_TRUE(contents.contains(entry)) << "contents lack " << page.path;
        EXPECT_TRUE(index.contains(entry)) << "index lacks " << page.path;
    }
    // Every page the contents name is in the file as well.
    static const QRegularExpression local(u"name=\"Local\" value=\"([^\"]+)\""_s);
    for (const QByteArray &file : {contents, index}) {
        for (const QRegularExpressionMatch &m : local.globalMatch(QString::fromUtf8(file)))
            EXPECT_TRUE(objects.contains(u'/' + m.captured(1))) << m.captured(1).toStdString();
    }
}

TEST_F(HelpFileTest, LinksAndPicturesOfEveryPageAreInTheFile)
{
    ASSERT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Written);
    const QStringList objects = chm::objectPaths(path());
    // The capture stops at # or a colon, so a.htm#b is checked as a.htm, and a link that is only
    // an anchor does not match. A web link would be captured as its scheme alone and fail as a
    // missing object.
    static const QRegularExpression reference(u"(?:href|src)=\"([^\"#:]+)"_s);
    for (const help::HelpPage &page : help::helpPages()) {
        const QString text = help::pageText(help::pageUrl(path(), QString::fromUtf8(page.path)));
        for (const QRegularExpressionMatch &m : reference.globalMatch(text))
            EXPECT_TRUE(objects.contains(u'/' + m.captured(1))) << page.path << " names " << m.captured(1).toStdString();
    }
}

TEST(HelpAddress, FormedAsTheViewExpectsAndReadBack)
{
    struct Case {
        QString file;
        QString page;
    };
    // The second folder has a blank, # and ? in its name; unescaped, the last two would start a
    // fragment or a query and cut the file's path short.
    const Case cases[] = {
        {u"/opt/澄川/澄川超声工作站使用帮助.chm"_s, u"/参考值.htm"_s},
        {u"/home/u/a b#c?d/澄川超声工作站使用帮助.chm"_s, u"/images/login.png"_s},
    };
    for (const Case &c : cases) {
        const QUrl url = help::pageUrl(c.file, c.page);
        QString file, page;
        ASSERT_TRUE(help::splitAddress(url, &file, &page));
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(page, c.page);
        // A picture named relative to a page is found in the same file.
        QString relativeFile, relativeObject;
        const QUrl shown = help::pageUrl(c.file, u"/孕产.htm"_s);
        // Resolving replaces only the page part: images/x.png seen from /孕产.htm becomes
        // /images/x.png, and the help file stays the same.
        ASSERT_TRUE(help::splitAddress(shown.resolved(QUrl(u"images/x.png"_s)), &relativeFile, &relativeObject));
        EXPECT_EQ(relativeFile, c.file);
        EXPECT_EQ(relativeObject, u"/images/x.png"_s);
    }
    EXPECT_EQ(help::pageUrl(cases[0].file, cases[0].page).toString(),
              help::pageAddress(cases[0].file, cases[0].page));
    QString file, page;
    // The :: between file and page is not enough; an address with the file scheme is refused.
    EXPECT_FALSE(help::splitAddress(QUrl(u"file:///tmp/a.chm::/b.htm"_s), &file, &page));
}

TEST_F(HelpFileTest, UnreadablePagesSaySoInChinese)
{
    const QString missingFile = help::pageText(help::pageUrl(path(), u"/参考值.htm"_s));
    EXPECT_TRUE(missingFile.contains(u"无法读取帮助文件"_s)) << missingFile.toStdString();

    // A file that exists but is no help file gives the same message as a missing one, while a
    // picture gives empty bytes instead of a text.
    ASSERT_TRUE(writeFile(path(), "not a help file"));
    EXPECT_TRUE(help::pageText(help::pageUrl(path(), u"/参考值.htm"_s)).contains(u"无法读取帮助文件"_s));
    EXPECT_TRUE(help::objectBytes(help::pageUrl(path(), u"/images/login.png"_s)).isEmpty());

    // Replacing the bad file makes the rest readable: a page not in it gets a message of its own
    // with the page's name, and the page that failed above now loads, so the earlier failure is
    // not remembered.
    ASSERT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Written);
    const QString missingPage = help::pageText(help::pageUrl(path(), u"/没有这页.htm"_s));
    EXPECT_TRUE(missingPage.contains(u"中没有页面“/没有这页.htm”"_s)) << missingPage.toStdString();
    EXPECT_TRUE(help::pageText(help::pageUrl(path(), u"/参考值.htm"_s)).contains(u"<title>参考值</title>"_s));
}
