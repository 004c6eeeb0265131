/*
 * Exercises a template store on a GBK text file that has one "[organ]" section per organ and
 * "disease=findings★◎◆conclusion" lines below it. The fixture writes a known sample into a
 * temporary directory before each test, and the test then changes it through a TemplateStore.
 * Results are checked in two ways: on the file's own text or bytes, and on an outline read by a
 * newly made store. Moves take two calls, a pick and then a moveBefore or moveAfter, and the pick
 * is used up by the second call.
 */
#include "TemplateStore.h"

#include "GbkText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using report::TemplateChange;
using report::TemplateStore;
using report::TemplateTexts;

namespace {

// Three sections with 2, 2 and 3 templates, so 3 + 7 = 10 lines, a number the line-end checks
// below count on. The replacements that build expected texts need their search strings to occur
// once here, and a new section can simply be appended because the last line ends in "\r\n".
const QString kDefaultFile = u"[肝脏]\r\n"
    "正常=肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。CDFI：上述脏器未探及异常血流信号。★◎◆肝未见明显异常声像。\r\n"
    "肝囊肿=肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号。★◎◆肝囊肿。\r\n"
    "[胆囊]\r\n"
    "正常=★◎◆\r\n"
    "胆囊结石=胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。★◎◆胆囊结石。\r\n"
    "[胰腺]\r\n"
    "正常=胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。★◎◆胰腺未见明显异常声像。\r\n"
    "胰腺未显示=胰腺因胃肠气干扰未显示。★◎◆胰腺因胃肠气干扰未显示。\r\n"
    "水肿型胰腺炎=胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，边缘光滑清晰，实质回声均匀减低，主胰管无扩张，胰周未见异常回声。★◎◆水肿型胰腺炎。\r\n"_s;

// Gtest builds a new fixture for each test, so a change made by one test does not reach the next.
class TemplateStoreTest : public ::testing::Test {
protected:
    // A fatal failure here, also one inside writeFile, makes gtest skip the test body, so no test
    // runs without its sample file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"个人模板.txt"_s);
        writeFile(gbk::encode(kDefaultFile));
    }

    // Replaces the whole file. The QFile closes when the helper returns, so a store that reads
    // afterwards sees all the bytes. A failed ASSERT leaves only this helper; its caller goes on.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Opened without text mode, so "\r\n" stays two bytes and can be counted. A file that cannot
    // be opened gives an empty array, the same as an empty file.
    QByteArray fileBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "organ: disease disease | organ: ..." — the order the tree shows.
    std::string outline() const
    {
        QStringList parts;
        // A store is made anew on each call, so the outline shows what is in the file and not what
        // the store under test may still hold.
        for (const report::TemplateOrgan &o : TemplateStore(path).organs())
            parts << o.name + u": "_s + o.diseases.join(u' ');
        return parts.join(u" | "_s).toStdString();
    }

    // Removes the directory with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QString path;
};

TEST_F(TemplateStoreTest, ReadsTheDefaultFileAndOddValues)
{
    TemplateStore store(path);
    EXPECT_EQ(outline(), "肝脏: 正常 肝囊肿 | 胆囊: 正常 胆囊结石 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎");
    // The stored value is the bare separator "★◎◆", which splits into two empty texts. An unknown
    // disease, as in the last check of this block, gives the same result, so read alone cannot
    // tell the two apart.
    EXPECT_EQ(store.read(u"胆囊"_s, u"正常"_s), TemplateTexts{});
    EXPECT_EQ(store.read(u"肝脏"_s, u"肝囊肿"_s).conclusion, u"肝囊肿。"_s);
    EXPECT_EQ(store.read(u"肝脏"_s, u"没有"_s), TemplateTexts{});

    // The store already exists when the file is replaced, so the next reads pass only if it picks
    // up the new content.
    writeFile(gbk::encode(u"[甲状腺]\r\n无分隔=只有描述\r\n两个分隔=A★◎◆B★◎◆C\r\n"_s));
    EXPECT_EQ(store.read(u"甲状腺"_s, u"无分隔"_s), (TemplateTexts{u"只有描述"_s, {}}));
    // Only the text between the first two separators is the conclusion; "C" after the second one
    // is dropped.
    EXPECT_EQ(store.read(u"甲状腺"_s, u"两个分隔"_s), (TemplateTexts{u"A"_s, u"B"_s}));
}

TEST_F(TemplateStoreTest, SavesInPlaceAtTheEndOfTheOrganOrAsANewOrgan)
{
    TemplateStore store(path);
    // Blanks inside and around the organ name go, so " 肝 脏 " finds the existing 肝脏 section. The
    // texts lose their trailing blanks: "描述  " is stored as "描述".
    ASSERT_TRUE(store.save(u" 肝 脏 "_s, u"脂肪肝"_s, u"描述  "_s, u"结论 "_s).done());
    // An organ the file lacks becomes a new last section. With an empty conclusion the separator
    // is still written.
    ASSERT_TRUE(store.save(u"甲状腺"_s, u"正常"_s, u"甲状腺描述"_s, {}).done());
    ASSERT_TRUE(store.save(u"胆囊"_s, u"正常"_s, u"新的"_s, u"胆囊未见异常"_s).done());

    QString expected = kDefaultFile;
    // 肝囊肿 is the last template of its section, so the new line belongs right after it and before
    // "[胆囊]".
    expected.replace(u"肝囊肿。\r\n"_s, u"肝囊肿。\r\n脂肪肝=描述★◎◆结论\r\n"_s);
    expected.replace(u"正常=★◎◆\r\n"_s, u"正常=新的★◎◆胆囊未见异常\r\n"_s);
    expected += u"[甲状腺]\r\n正常=甲状腺描述★◎◆\r\n"_s;
    // Comparing the whole file also shows that the saves left the other lines alone.
    EXPECT_EQ(gbk::decode(fileBytes()), expected);
}

TEST_F(TemplateStoreTest, RefusesNamesTheFileCannotHold)
{
    TemplateStore store(path);
    const QByteArray before = fileBytes();
    // Each refused character has a meaning in the file: "]" closes a section header, "=" ends a
    // disease name, and a leading "[" would make a template line look like a header.
    EXPECT_EQ(store.save(u"肝]脏"_s, u"正常"_s, u"x"_s, {}).message, u"器官名称不能含有“]”！"_s);
    EXPECT_EQ(store.save(u"肝脏"_s, u"a=b"_s, u"x"_s, {}).status, TemplateChange::Refused);
    EXPECT_EQ(store.renameDisease(u"肝脏"_s, u"正常"_s, u"[正常"_s).status, TemplateChange::Refused);
    EXPECT_EQ(fileBytes(), before);
}

// Each row picks an organ or a disease, drops it before or after a target, and states the status,
// the message and the resulting order. Six rows change the file, six are no-ops and three are
// refused; only the refused ones carry a message.
TEST_F(TemplateStoreTest, MovesFollowEveryRule)
{
    struct Case {
        const char *what;
        QString pickOrgan, pickDisease; // empty organ: nothing picked
        QString organ, disease;         // the target
        // True calls moveAfter, false moveBefore.
        bool after;
        TemplateChange::Status status;
        QString message;
        std::string outline;            // empty: the file stays byte for byte
    };
    const std::string unchanged;
    const Case cases[] = {
        {"disease to another organ", u"胆囊"_s, u"胆囊结石"_s, u"肝脏"_s, u"肝囊肿"_s, false, TemplateChange::Done, {},
         "肝脏: 正常 胆囊结石 肝囊肿 | 胆囊: 正常 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎"},
        {"disease after the last one", u"肝脏"_s, u"正常"_s, u"肝脏"_s, u"肝囊肿"_s, true, TemplateChange::Done, {},
         "肝脏: 肝囊肿 正常 | 胆囊: 正常 胆囊结石 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎"},
        {"disease to the front", u"胰腺"_s, u"水肿型胰腺炎"_s, u"胰腺"_s, u"正常"_s, false, TemplateChange::Done, {},
         "肝脏: 正常 肝囊肿 | 胆囊: 正常 胆囊结石 | 胰腺: 水肿型胰腺炎 正常 胰腺未显示"},
        {"organ after another", u"胰腺"_s, {}, u"肝脏"_s, {}, true, TemplateChange::Done, {},
         "肝脏: 正常 肝囊肿 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎 | 胆囊: 正常 胆囊结石"},
        {"organ after the last", u"肝脏"_s, {}, u"胰腺"_s, {}, true, TemplateChange::Done, {},
         "胆囊: 正常 胆囊结石 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎 | 肝脏: 正常 肝囊肿"},
        {"organ before the first", u"胰腺"_s, {}, u"肝脏"_s, {}, false, TemplateChange::Done, {},
         "胰腺: 正常 胰腺未显示 水肿型胰腺炎 | 肝脏: 正常 肝囊肿 | 胆囊: 正常 胆囊结石"},
        {"organ already after", u"胆囊"_s, {}, u"肝脏"_s, {}, true, TemplateChange::Unchanged, {}, unchanged},
        {"organ already before", u"肝脏"_s, {}, u"胆囊"_s, {}, false, TemplateChange::Unchanged, {}, unchanged},
        {"organ onto itself", u"胆囊"_s, {}, u"胆囊"_s, {}, false, TemplateChange::Unchanged, {}, unchanged},
        {"disease already after", u"胰腺"_s, u"胰腺未显示"_s, u"胰腺"_s, u"正常"_s, true, TemplateChange::Unchanged, {},
         unchanged},
        {"disease onto itself", u"胰腺"_s, u"正常"_s, u"胰腺"_s, u"正常"_s, false, TemplateChange::Unchanged, {}, unchanged},
        {"disease onto an organ", u"胆囊"_s, u"胆囊结石"_s, u"肝脏"_s, {}, false, TemplateChange::Refused,
         u"疾病项不能移动到器官项，本次平移取消。"_s, unchanged},
        {"organ onto a disease", u"胆囊"_s, {}, u"肝脏"_s, u"正常"_s, true, TemplateChange::Refused,
         u"器官项不能移动到疾病项，本次平移取消。"_s, unchanged},
        {"a name the organ has", u"胆囊"_s, u"正常"_s, u"胰腺"_s, u"胰腺未显示"_s, true, TemplateChange::Refused,
         u"同一器官项内不许有两个同名疾病，本次平移取消。"_s, unchanged},
        {"nothing picked", {}, {}, u"肝脏"_s, u"正常"_s, false, TemplateChange::Unchanged, {}, unchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the sample again, so rows do not depend on their order.
        writeFile(gbk::encode(kDefaultFile));
        TemplateStore store(path);
        // Read before the move, while the template is still under its old organ, to compare with
        // the text under the new one.
        const TemplateTexts moved = store.read(c.pickOrgan, c.pickDisease);
        // The disease is tested first because a disease row names an organ too; testing the organ
        // first would pick the whole section.
        if (!c.pickDisease.isEmpty())
            store.pickDisease(c.pickOrgan, c.pickDisease);
        else if (!c.pickOrgan.isEmpty())
            store.pickOrgan(c.pickOrgan);
        const TemplateChange result = c.after ? store.moveAfter(c.organ, c.disease) : store.moveBefore(c.organ, c.disease);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        // The pick is gone after any outcome, refused and unchanged moves included, so a later
        // move cannot act on it by accident.
        EXPECT_FALSE(store.hasPending());
        if (c.outline.empty()) {
            EXPECT_EQ(gbk::decode(fileBytes()), kDefaultFile);
            continue;
        }
        EXPECT_EQ(outline(), c.outline);
        // Every template keeps its text; the file keeps its size and line ends.
        EXPECT_EQ(fileBytes().size(), gbk::encode(kDefaultFile).size());
        // 3 headers and 7 templates, as in the sample: a move neither joins lines nor adds blank
        // ones.
        EXPECT_EQ(fileBytes().count("\r\n"), 10);
        if (!c.pickDisease.isEmpty()) {
            EXPECT_EQ(store.read(c.organ, c.pickDisease), moved);
        }
    }
}

TEST_F(TemplateStoreTest, RenamesKeepTheTextAndRefuseCollisions)
{
    TemplateStore store(path);
    const TemplateTexts stone = store.read(u"胆囊"_s, u"胆囊结石"_s);
    EXPECT_EQ(store.renameOrgan(u"胆囊"_s, u"胰腺"_s).message, u"已有同名器官项，本次重命名取消。"_s);
    // A name made of blanks alone counts as empty.
    EXPECT_EQ(store.renameOrgan(u"胆囊"_s, u"  "_s).message, u"名称不能为空，本次重命名取消。"_s);
    EXPECT_EQ(store.renameDisease(u"胆囊"_s, u"胆囊结石"_s, u"正常"_s).message,
              u"同一器官项内不许有两个同名疾病，本次重命名取消。"_s);
    EXPECT_EQ(gbk::decode(fileBytes()), kDefaultFile);

    // Leaves a pick open on an organ that the rename does not touch, to show that a rename drops
    // it all the same.
    store.pickOrgan(u"肝脏"_s);
    ASSERT_TRUE(store.renameOrgan(u"胆囊"_s, u" 胆 道 "_s).done());
    EXPECT_FALSE(store.hasPending());
    // A name that only another organ uses is free for a disease.
    ASSERT_TRUE(store.renameDisease(u"胆道"_s, u"胆囊结石"_s, u"肝囊肿"_s).done());
    EXPECT_EQ(outline(), "肝脏: 正常 肝囊肿 | 胆道: 正常 肝囊肿 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎");
    EXPECT_EQ(store.read(u"胆道"_s, u"肝囊肿"_s), stone);
    QString expected = kDefaultFile;
    // The leading "\n" and the "=" tie the match to the disease name. A bare 胆囊结石 would also hit
    // the conclusion text, which must stay as it was.
    expected.replace(u"[胆囊]\r\n"_s, u"[胆道]\r\n"_s).replace(u"\n胆囊结石="_s, u"\n肝囊肿="_s);
    EXPECT_EQ(gbk::decode(fileBytes()), expected);
}

TEST_F(TemplateStoreTest, DeletesAnOrganWithItsTemplatesOrOneTemplate)
{
    TemplateStore store(path);
    // The section's two templates go with it, so reading 胆囊结石 further down gives empty texts.
    ASSERT_TRUE(store.removeOrgan(u"胆囊"_s).done());
    ASSERT_TRUE(store.removeDisease(u"胰腺"_s, u"胰腺未显示"_s).done());
    EXPECT_EQ(outline(), "肝脏: 正常 肝囊肿 | 胰腺: 正常 水肿型胰腺炎");
    EXPECT_EQ(store.read(u"胆囊"_s, u"胆囊结石"_s), TemplateTexts{});
}

TEST_F(TemplateStoreTest, AFileThatCannotBeWrittenIsLeftAndSaysSo)
{
    // A folder in the file's place can be neither read nor replaced.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"个人模板.txt"_s));
    TemplateStore store(path);
    const TemplateChange removed = store.removeOrgan(u"肝脏"_s);
    // Failed is kept apart from Refused: the request itself was acceptable, but the file could not
    // be written.
    EXPECT_EQ(removed.status, TemplateChange::Failed);
    EXPECT_EQ(removed.message, u"个人模板文件无法写入，模板未作更改。"_s);
    EXPECT_EQ(store.save(u"肝脏"_s, u"正常"_s, u"x"_s, {}).status, TemplateChange::Failed);
    EXPECT_TRUE(store.organs().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(TemplateStoreTest, TextsWithLineBreaksBackslashesAndRareCharactersComeBackExactly)
{
    TemplateStore store(path);
    // "𠀀" is outside GBK; "\n" typed as two characters must stay two characters.
    // Leading blanks and a typed separator too.
    const TemplateTexts texts{u"  第一行\r\n  第二行 C:\\新建\\n 𠀀★◎◆\r\n\r\n末行"_s, u"结论\\\\一\r\n结论二"_s};
    ASSERT_TRUE(store.save(u"𠀀器官"_s, u"多行"_s, texts.findings, texts.conclusion).done());
    EXPECT_EQ(store.read(u"𠀀器官"_s, u"多行"_s), texts);
    // 10 lines of the sample plus one header and one template make 12. The four line breaks inside
    // the two texts are stored escaped and add none.
    EXPECT_EQ(fileBytes().count("\r\n"), 12); // one more section, one more line
    // Moving and renaming carry the line as it is.
    store.pickDisease(u"𠀀器官"_s, u"多行"_s);
    ASSERT_TRUE(store.moveAfter(u"胆囊"_s, u"胆囊结石"_s).done());
    EXPECT_EQ(store.read(u"胆囊"_s, u"多行"_s), texts);
}

TEST_F(TemplateStoreTest, LinesThatDoNotParseSurviveEveryChange)
{
    // Bytes that are not valid text, while the next line decodes well but has no "=". Neither is a
    // template, yet both must be kept.
    const QByteArray junk = "\xFF\xFE broken \x80";
    const QByteArray noEquals = gbk::encode(u"没有等号的一行"_s);
    QByteArray bytes = gbk::encode(kDefaultFile);
    // Placed right under the header, so both lines belong to the 胆囊 section and have to follow it
    // through the rename and the move.
    bytes.replace(gbk::encode(u"[胆囊]\r\n"_s), gbk::encode(u"[胆囊]\r\n"_s) + junk + "\r\n" + noEquals + "\r\n");
    writeFile(bytes);

    TemplateStore store(path);
    EXPECT_EQ(outline(), "肝脏: 正常 肝囊肿 | 胆囊: 正常 胆囊结石 | 胰腺: 正常 胰腺未显示 水肿型胰腺炎");
    ASSERT_TRUE(store.save(u"胆囊"_s, u"胆囊息肉"_s, u"息肉"_s, {}).done());
    ASSERT_TRUE(store.renameOrgan(u"胆囊"_s, u"胆"_s).done());
    store.pickOrgan(u"胆"_s);
    // Without a disease argument the target is the organ itself, which is what a picked organ
    // needs.
    ASSERT_TRUE(store.moveAfter(u"胰腺"_s).done());
    store.pickDisease(u"胰腺"_s, u"正常"_s);
    ASSERT_TRUE(store.moveAfter(u"胰腺"_s, u"水肿型胰腺炎"_s).done());

    // The section moved with its unreadable lines, byte for byte.
    EXPECT_EQ(outline(), "肝脏: 正常 肝囊肿 | 胰腺: 胰腺未显示 水肿型胰腺炎 正常 | 胆: 正常 胆囊结石 胆囊息肉");
    EXPECT_TRUE(fileBytes().contains(gbk::encode(u"[胆]\r\n"_s) + junk + "\r\n" + noEquals + "\r\n"));
}

// Forty sections of forty templates. The names of one section alone take 950 bytes in GBK (10 of
// 23 and 30 of 24), so a list cut at a small fixed size would lose its end, which is where the
// checks look.
TEST_F(TemplateStoreTest, ListsEveryOrganAndDiseaseHoweverLong)
{
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += u"[很长很长的器官名称第%1号]\r\n"_s.arg(i);
        for (int j = 0; j < 40; ++j)
            text += u"很长很长的疾病名称第%1号=描述★◎◆结论\r\n"_s.arg(j);
    }
    writeFile(gbk::encode(text));
    const QList<report::TemplateOrgan> organs = TemplateStore(path).organs();
    ASSERT_EQ(organs.size(), 40);
    EXPECT_EQ(organs.last().name, u"很长很长的器官名称第39号"_s);
    EXPECT_EQ(organs.last().diseases.last(), u"很长很长的疾病名称第39号"_s);
    EXPECT_EQ(TemplateStore(path).diseaseNames(u"很长很长的器官名称第39号"_s), organs.last().diseases);
}

} // namespace
