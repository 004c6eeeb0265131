/*
 * Checks reading and changing INI files kept as GB18030 bytes, mostly by comparing the whole file
 * before and after a change. The rule behind most tests is that a change touches just the lines it
 * concerns: order, spelling, line ends and lines that cannot be parsed stay as they were. Other
 * tests fix how duplicates, length limits, numbers and refused texts are handled. Failed writes
 * are tried in a child process without root's rights, and renames and moves run on a file held in
 * memory.
 */
#include "IniFile.h"

#include "GbkText.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives each test an empty folder and an IniFile for a path in it where no file exists yet. The
// members build on one another, so their order matters: dir, then path, then ini.
class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("set.dll"));
    IniFile ini{path};
};

TEST_F(IniFileTest, ChineseRoundTripWritesGb18030WithCrLf)
{
    ASSERT_TRUE(ini.writeValue(u"设置"_s, u"字体"_s, u"十号"_s));
    ASSERT_TRUE(ini.writeValue(u"set"_s, u"ztdx"_s, u"12"_s));
    // The section already exists, so this key joins it ahead of [set] instead of opening a second
    // section at the end.
    ASSERT_TRUE(ini.writeValue(u"设置"_s, u"标题"_s, u"𠀀µ§"_s));

    EXPECT_EQ(readBytes(path),
              QByteArray("[\xC9\xE8\xD6\xC3]\r\n"
                         "\xD7\xD6\xCC\xE5=\xCA\xAE\xBA\xC5\r\n"
                         "\xB1\xEA\xCC\xE2=\x95\x32\x82\x36\x81\x30\x85\x38\xA1\xEC\r\n"
                         "[set]\r\n"
                         "ztdx=12\r\n"));
    EXPECT_EQ(ini.readValue(u"设置"_s, u"字体"_s), u"十号"_s);
    EXPECT_EQ(ini.readValue(u"设置"_s, u"标题"_s), u"𠀀µ§"_s);
    EXPECT_EQ(ini.readInt(u"set"_s, u"ztdx"_s, 10), 12);
    EXPECT_EQ(ini.sectionNames(), QStringList({u"设置"_s, u"set"_s}));
}

TEST_F(IniFileTest, NamesIgnoreCaseValuesAreTrimmedAndLfIsRead)
{
    ASSERT_TRUE(writeBytes(path, "[SeT]\n  ZtDx =  9 \n\xB8\xCE\xD4\xE0=1\n"));

    EXPECT_EQ(ini.readValue(u"set"_s, u"ztdx"_s), u"9"_s);
    EXPECT_EQ(ini.readValue(u"SET"_s, u"ZTDX"_s), u"9"_s);
    EXPECT_EQ(ini.readValue(u"set"_s, u"肝脏"_s), u"1"_s);
    // The traditional form of a character is another name: ignoring case does not merge the two.
    EXPECT_EQ(ini.readValue(u"set"_s, u"肝臟"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(ini.keyNames(u"sEt"_s), QStringList({u"ZtDx"_s, u"肝脏"_s}));

    // The key keeps its spelling and spacing; only the value is replaced.
    ASSERT_TRUE(ini.writeValue(u"set"_s, u"ztdx"_s, u"11"_s));
    // The blanks after "=" stay, the one after the old value goes with it, and the file keeps its
    // bare LF line ends.
    EXPECT_EQ(readBytes(path), QByteArray("[SeT]\n  ZtDx =  11\n\xB8\xCE\xD4\xE0=1\n"));
}

TEST_F(IniFileTest, FirstOccurrenceOfSectionAndKeyCounts)
{
    ASSERT_TRUE(writeBytes(path, "[a]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n"));

    EXPECT_EQ(ini.readValue(u"a"_s, u"k"_s), u"1"_s);
    // The key j stands only in the second [A], which counts as a duplicate of [a] and is not
    // searched.
    EXPECT_EQ(ini.readValue(u"a"_s, u"j"_s, u"absent"_s), u"absent"_s);
    EXPECT_EQ(ini.keyNames(u"a"_s), QStringList({u"k"_s}));
    EXPECT_EQ(ini.sectionNames(), QStringList({u"a"_s}));

    ASSERT_TRUE(ini.writeValue(u"a"_s, u"k"_s, u"5"_s));
    // A write goes to the line that a read would use, so the later duplicates keep their values.
    EXPECT_EQ(readBytes(path), QByteArray("[a]\r\nk=5\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n"));
}

TEST_F(IniFileTest, OrderIsKeptForNewAndExistingKeys)
{
    // The last line has no line end and a blank line stands before [dz]; both matter for where new
    // lines go.
    const QByteArray before = gbk::encode(u"[set]\r\nztdx=10\r\n"
                                          u"[sjks]\r\n内科=张三§\r\n外科=\r\n儿科=\r\n"
                                          u"\r\n[dz]\r\ndzh=0"_s);
    ASSERT_TRUE(writeBytes(path, before));

    // An empty value is stored as "key=", so the name is still listed.
    ASSERT_TRUE(ini.writeValue(u"sjks"_s, u"妇科"_s, QString()));
    ASSERT_TRUE(ini.writeValue(u"sjks"_s, u"外科"_s, u"李四§"_s));
    ASSERT_TRUE(ini.writeValue(u"dz"_s, u"new"_s, u"1"_s));
    ASSERT_TRUE(ini.writeValue(u"jcys"_s, u"jcysxm"_s, u"王五§"_s));

    EXPECT_EQ(ini.keyNames(u"sjks"_s),
              QStringList({u"内科"_s, u"外科"_s, u"儿科"_s, u"妇科"_s}));
    EXPECT_EQ(ini.sectionNames(),
              QStringList({u"set"_s, u"sjks"_s, u"dz"_s, u"jcys"_s}));
    // The new key of [sjks] goes after its last key and before the blank line, not after it. In
    // [dz] the line "dzh=0" first gets its missing CR LF, or "new=1" would run on from it. A new
    // section goes to the end.
    EXPECT_EQ(readBytes(path),
              gbk::encode(u"[set]\r\nztdx=10\r\n"
                          u"[sjks]\r\n内科=张三§\r\n外科=李四§\r\n儿科=\r\n妇科=\r\n"
                          u"\r\n[dz]\r\ndzh=0\r\nnew=1\r\n"
                          u"[jcys]\r\njcysxm=王五§\r\n"_s));
}

TEST_F(IniFileTest, RemoveKeyAndSection)
{
    ASSERT_TRUE(writeBytes(path, "[a]\r\nx=1\r\ny=2\r\njunk line\r\n[b]\r\nx=3\r\n[A]\r\nz=4\r\n"));

    // Names ignore case here too, and the key of the same name in [b] stays.
    ASSERT_TRUE(ini.removeKey(u"A"_s, u"X"_s));
    EXPECT_EQ(readBytes(path), QByteArray("[a]\r\ny=2\r\njunk line\r\n[b]\r\nx=3\r\n[A]\r\nz=4\r\n"));
    EXPECT_EQ(ini.readValue(u"a"_s, u"x"_s, u"gone"_s), u"gone"_s);
    EXPECT_EQ(ini.readValue(u"b"_s, u"x"_s), u"3"_s);

    // Every occurrence goes, so no hidden duplicate surfaces afterwards.
    ASSERT_TRUE(ini.removeSection(u"a"_s));
    // Both [a] and [A] go, with the junk line that stood between their keys.
    EXPECT_EQ(readBytes(path), QByteArray("[b]\r\nx=3\r\n"));
    EXPECT_EQ(ini.sectionNames(), QStringList({u"b"_s}));

    // Removing what is not there changes nothing and creates nothing.
    EXPECT_TRUE(ini.removeKey(u"b"_s, u"nope"_s));
    // Success here means that the name is absent afterwards, not that something was removed.
    EXPECT_TRUE(ini.removeSection(u"nope"_s));
    EXPECT_EQ(readBytes(path), QByteArray("[b]\r\nx=3\r\n"));
    IniFile missing(dir.filePath(QStringLiteral("missing.dll")));
    EXPECT_TRUE(missing.removeKey(u"b"_s, u"x"_s));
    EXPECT_TRUE(missing.removeSection(u"b"_s));
    EXPECT_FALSE(QFile::exists(missing.path()));
}

// A name is listed only if its bytes and its zero end within 255 bytes.
TEST_F(IniFileTest, NameListStopsAtTheByteLimit)
{
    const QString first = QString(100, u'中');        // 200 bytes + zero = 201
    const QString fits = QString(26, u'文') + u'x';   // 53 bytes + zero: zero is byte 255
    const QString tooLong = QString(26, u'文') + u"xy"_s; // zero would be byte 256
    // This name needs just 2 bytes and would still fit after the first one (201 + 2 = 203). It
    // must be absent all the same, because the list ends at the first name that does not fit.
    const QString after = u"y"_s;

    struct Case
    {
        QString second;
        QStringList expected;
    };
    // With the first name's 201 bytes, the second one brings the list to 201 + 54 = 255, which
    // fits, or to 201 + 55 = 256, which does not.
    const Case cases[] = {
        {fits, {first, fits}},
        {tooLong, {first}},
    };
    for (const Case &c : cases) {
        // Each round starts without a file, or the names of the round before would still be
        // listed.
        QFile::remove(path);
        for (const QString &name : {first, c.second, after}) {
            ASSERT_TRUE(ini.writeValue(u"sjks"_s, name, QString()));
            // The same names are also made sections, so that one file tests both lists.
            ASSERT_TRUE(ini.writeValue(name, u"k"_s, QString()));
        }
        EXPECT_EQ(ini.keyNames(u"sjks"_s), c.expected) << c.second.size();
        // "sjks" takes 5 bytes of the section list, which pushes the second name out.
        EXPECT_EQ(ini.sectionNames(), QStringList({u"sjks"_s, first})) << c.second.size();
    }
    // 54 + 201 = 255 bytes fill the list exactly, which leaves no room for "z".
    EXPECT_EQ(IniFile::limitNameList({fits, first, QString(), u"z"_s}), QStringList({fits, first}));
    // An empty name is passed over and does not end the list.
    EXPECT_EQ(IniFile::limitNameList({QString(), u"z"_s}), QStringList({u"z"_s}));
}

TEST_F(IniFileTest, UnparsableLinesAreKeptVerbatimAndIgnored)
{
    // The length is given because the text holds a zero byte, at which a QByteArray made from a
    // plain C string would end.
    const QByteArray binaryJunk("\xFF\xFE\x00\x01junk=1\r\n", 12);
    // Among these lines are a key without a section, bytes that are not valid GB18030, a line
    // without "=", a pair without a name and a section head that is never closed. The last one
    // opens no section, so bgdbt below it still belongs to [set].
    const QByteArray before = QByteArray("text before any section\r\n"
                                         "orphan=1\r\n"
                                         "[set]\r\n")
        + binaryJunk
        + "\x81\x20=2\r\n"
          "not a pair\n"
          "ztdx=9\r\n"
          "=novalue\r\n"
          "[broken\r\n"
          "bgdbt = \xB1\xEA\xCC\xE2 \r\n"
          "\r\n"
          "[other]\r\n"
          "k=v";
    ASSERT_TRUE(writeBytes(path, before));

    EXPECT_EQ(ini.readValue(u"set"_s, u"ztdx"_s), u"9"_s);
    EXPECT_EQ(ini.readValue(u"set"_s, u"bgdbt"_s), u"标题"_s);
    EXPECT_EQ(ini.keyNames(u"set"_s), QStringList({u"ztdx"_s, u"bgdbt"_s}));
    EXPECT_EQ(ini.sectionNames(), QStringList({u"set"_s, u"other"_s}));

    ASSERT_TRUE(ini.writeValue(u"set"_s, u"ztdx"_s, u"12"_s));
    ASSERT_TRUE(ini.writeValue(u"set"_s, u"xsanniu"_s, u"显示"_s));
    ASSERT_TRUE(ini.writeValue(u"other"_s, u"k2"_s, u"v2"_s));

    // The expected file is the old one with three edits, so any other changed byte fails the test.
    // The new key of [set] follows bgdbt, its last readable pair, and "k=v" gets a line end before
    // k2 is added.
    QByteArray expected = before;
    expected.replace("ztdx=9", "ztdx=12");
    expected.replace("\xB1\xEA\xCC\xE2 \r\n", "\xB1\xEA\xCC\xE2 \r\nxsanniu=\xCF\xD4\xCA\xBE\r\n");
    expected += "\r\nk2=v2\r\n";
    EXPECT_EQ(readBytes(path), expected);
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    EXPECT_EQ(ini.readValue(u"set"_s, u"bgdbt"_s, u"XX医院超声影像报告单"_s),
              u"XX医院超声影像报告单"_s);
    EXPECT_EQ(ini.readInt(u"set"_s, u"jtqkd"_s, 458), 458);
    EXPECT_TRUE(ini.keyNames(u"sjks"_s).isEmpty());
    EXPECT_TRUE(ini.sectionNames().isEmpty());
    // Reading must not create the file; the first write does.
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(ini.writeValue(u"set"_s, u"bgdzz"_s, u"1"_s));
    EXPECT_EQ(readBytes(path), QByteArray("[set]\r\nbgdzz=1\r\n"));

    // The file is created on demand but its folders are not, so this write fails.
    IniFile nowhere(dir.filePath(QStringLiteral("no/such/folder/set.dll")));
    EXPECT_FALSE(nowhere.writeValue(u"set"_s, u"bgdzz"_s, u"1"_s));
}

TEST_F(IniFileTest, ReadIntTakesTheLeadingNumberOrZero)
{
    struct Case
    {
        const char *stored; // nullptr: key absent
        int expected;
    };
    // The default of 10 is for an absent key alone: a key that is present with an empty value or
    // with no leading number gives 0. Digits are read up to the first other character, as in
    // "12abc", and numbers beyond the range of int stop at its nearest end.
    const Case cases[] = {
        {nullptr, 10}, {"", 0}, {"abc", 0}, {"12", 12}, {" 14 ", 14}, {"-5", -5},
        {"+7", 7}, {"12abc", 12}, {"0", 0}, {"x12", 0}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case &c : cases) {
        QByteArray bytes("[set]\r\n");
        if (c.stored)
            bytes += QByteArray("ztdx=") + c.stored + "\r\n";
        ASSERT_TRUE(writeBytes(path, bytes));
        EXPECT_EQ(ini.readInt(u"set"_s, u"ztdx"_s, 10), c.expected)
            << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(IniFileTest, TextThatWouldBreakTheFileIsRejected)
{
    const QByteArray before("[set]\r\nztdx=9\r\n");
    ASSERT_TRUE(writeBytes(path, before));
    struct Case
    {
        QString section, key, value;
    };
    // A line break or a zero in a value, half of a surrogate pair, "=" in a key, a key that looks
    // like a section head, a blank key, "]" in a section and an empty section name could not be
    // read back as written.
    const Case cases[] = {
        {u"set"_s, u"ztdx"_s, u"a\r\nb"_s},
        {u"set"_s, u"ztdx"_s, u"a\nb"_s},
        {u"set"_s, u"ztdx"_s, u"a\rb"_s},
        {u"set"_s, u"ztdx"_s, u"a"_s + QChar(u'\0')},
        {u"set"_s, u"ztdx"_s, QString(QChar(0xD800))},
        {u"set"_s, u"a=b"_s, u"1"_s},
        {u"set"_s, u"[x]"_s, u"1"_s},
        {u"set"_s, u"k\nx"_s, u"1"_s},
        {u"set"_s, u"  "_s, u"1"_s},
        {u"s]t"_s, u"ztdx"_s, u"1"_s},
        {QString(), u"ztdx"_s, u"1"_s},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(ini.writeValue(c.section, c.key, c.value)) << c.section.toStdString() << "/"
                                                                << c.key.toStdString();
        // The refusal must come before anything is written.
        EXPECT_EQ(readBytes(path), before);
    }
}

// Runs `action` in a child process without root's power to ignore file
// permissions (root drops to "nobody"); returns the child's exit status:
// 0 when the action returned true, 1 when false.
int runUnprivileged(const std::function<bool()> &action)
{
    // The rights are dropped in a child because a process that has given up root cannot take it
    // back, and the later tests need theirs.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first: once the user has changed, the process may no longer change its
        // group. Status 3 keeps a failed drop apart from an action that returned false.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    // A failed fork or wait and a child ended by a signal give -1, which no exit status can equal.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileUntouched)
{
    const QByteArray before("[set]\r\nztdx=9\r\n[sjks]\r\n\xC4\xDA\xBF\xC6=\r\n");
    struct Case
    {
        const char *what;
        mode_t folderMode;
        mode_t fileMode;
        std::function<bool(IniFile &)> change;
    };
    // In the read-only folder the file itself may be written, so a change made straight in it
    // would go through where a failure is wanted. In the last case the folder would allow a new
    // file, but the old content cannot be read, and replacing it would lose the other entries.
    const Case cases[] = {
        {"read-only folder, write", 0555, 0666,
         [](IniFile &f) { return f.writeValue(u"set"_s, u"ztdx"_s, u"12"_s); }},
        {"read-only folder, remove section", 0555, 0666,
         [](IniFile &f) { return f.removeSection(u"sjks"_s); }},
        {"unreadable file in a writable folder", 0777, 0222,
         [](IniFile &f) { return f.writeValue(u"set"_s, u"ztdx"_s, u"12"_s); }},
    };
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray file = QFile::encodeName(path);
    for (const Case &c : cases) {
        // The folder must be writable while the file is set up again; the tested modes come last,
        // the file's before the folder's.
        ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
        QFile::remove(path);
        ASSERT_TRUE(writeBytes(path, before));
        ASSERT_EQ(::chmod(file.constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);

        // Exactly 1 is wanted: the action ran and returned false. A child that could not drop its
        // rights or crashed gives another number.
        EXPECT_EQ(runUnprivileged([&] { return c.change(ini); }), 1) << c.what;

        // The modes are opened up again so that this process can read the file and the temporary
        // folder can be removed.
        ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
        ASSERT_EQ(::chmod(file.constData(), 0644), 0);
        EXPECT_EQ(readBytes(path), before) << c.what;
        // No temporary file may stay behind, so hidden entries are listed too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({u"set.dll"_s}))
            << c.what;
    }
}

} // namespace

// Renames and moves carry lines as they are; a line that comes to stand
// before another gets a line end.
TEST(IniFileMoves, RenameAndMoveKeepEveryLine)
{
    // The comment line, the blanks around 2 and the missing line end after "z=3" show whether
    // lines are carried over unchanged.
    const QByteArray start = "[a]\r\nx=1\r\n; note\r\n[b]\r\ny= 2 \r\nz=3";
    // "z=3" gets a CR LF in the moves, where another line comes to follow it, but not in the
    // renames, where it stays last. The comment line travels with its section, and "y= 2 " keeps
    // its blanks even when its key is renamed.
    const struct {
        const char *what;
        std::function<bool(IniFile &)> change;
        QByteArray expected;
    } cases[] = {
        {"section before", [](IniFile &f) { return f.moveSection(u"B"_s, u"a"_s, IniFile::Place::Before); },
         "[b]\r\ny= 2 \r\nz=3\r\n[a]\r\nx=1\r\n; note\r\n"},
        {"section after the last", [](IniFile &f) { return f.moveSection(u"a"_s, u"b"_s, IniFile::Place::After); },
         "[b]\r\ny= 2 \r\nz=3\r\n[a]\r\nx=1\r\n; note\r\n"},
        {"key to another section",
         [](IniFile &f) { return f.moveKey(u"b"_s, u"z"_s, u"a"_s, u"x"_s, IniFile::Place::Before); },
         "[a]\r\nz=3\r\nx=1\r\n; note\r\n[b]\r\ny= 2 \r\n"},
        {"key after the last", [](IniFile &f) { return f.moveKey(u"b"_s, u"y"_s, u"b"_s, u"z"_s, IniFile::Place::After); },
         "[a]\r\nx=1\r\n; note\r\n[b]\r\nz=3\r\ny= 2 \r\n"},
        {"renamed section", [](IniFile &f) { return f.renameSection(u"a"_s, u"甲"_s); },
         gbk::encode(u"[甲]\r\nx=1\r\n; note\r\n[b]\r\ny= 2 \r\nz=3"_s)},
        {"renamed key", [](IniFile &f) { return f.renameKey(u"b"_s, u"y"_s, u"w"_s); },
         "[a]\r\nx=1\r\n; note\r\n[b]\r\nw= 2 \r\nz=3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy in memory, so no move builds on the one before.
        IniFile file = IniFile::inMemory(start);
        ASSERT_TRUE(c.change(file));
        EXPECT_EQ(file.bytes(), c.expected);
    }
    // Missing names and names the file cannot hold change nothing.
    IniFile file = IniFile::inMemory(start);
    EXPECT_FALSE(file.moveSection(u"c"_s, u"a"_s, IniFile::Place::Before));
    // The key to be moved exists here; it is the target q that is missing.
    EXPECT_FALSE(file.moveKey(u"a"_s, u"x"_s, u"b"_s, u"q"_s, IniFile::Place::After));
    EXPECT_FALSE(file.renameSection(u"a"_s, u"a]"_s));
    EXPECT_FALSE(file.renameKey(u"a"_s, u"x"_s, u"x=y"_s));
    EXPECT_EQ(file.bytes(), start);
}
