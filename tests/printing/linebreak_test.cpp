// Report text broken into printed lines by GBK byte width.
#include "GbkText.h"
#include "LineBreak.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using printing::breakLines;

namespace {

// The character at position i depends on i alone, so a shorter result is the start of any longer
// one. The tests rely on this: chinese(40).mid(37) is exactly what remains after a line holding
// chinese(37). Each character takes two bytes in GBK, so chinese(37) is 74 bytes wide.
QString chinese(int count)
{
    static const QString pool = u"肝脏形态大小正常左叶前后径右叶最大斜径被膜光滑连续实质回声均匀门脉主干内径"_s;
    QString s;
    for (int i = 0; i < count; ++i)
        s += pool.at(i % pool.size());
    return s;
}

// Empty parts are kept, so a stray blank line shows up as an extra element and fails the size
// checks.
QStringList linesOf(const QString &text) { return text.split(QStringLiteral("\r\n")); }

int bytes(const QString &s) { return gbk::byteLength(s); }

} // namespace

TEST(LineBreak, TextWithinTheWidthIsReturnedUnchanged)
{
    // Width is counted per paragraph: 60 and 20 bytes fit in 74, though their sum does not. The 37
    // characters below are exactly 74 bytes, so the limit itself still fits.
    const QString text = chinese(30) + QStringLiteral("\r\n") + chinese(10);
    EXPECT_EQ(breakLines(text, 74), text);
    EXPECT_EQ(breakLines(chinese(37), 74), chinese(37));
}

TEST(LineBreak, FortyChineseCharactersMakeLinesOfThirtySevenAndThree)
{
    const QStringList lines = linesOf(breakLines(chinese(40), 74));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], chinese(37));
    EXPECT_EQ(lines[1], chinese(40).mid(37));
}

TEST(LineBreak, MeasurementIsCarriedWholeToTheNextLine)
{
    // 36 characters take 72 bytes. "5c" would still fit up to 74 and only "m" would fall over, so
    // the break has to go back to before the digit.
    const QString text = chinese(36) + QStringLiteral("5cm") + chinese(4);
    const QStringList lines = linesOf(breakLines(text, 74));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], chinese(36));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("5cm")));
}

TEST(LineBreak, ChineseCharacterStraddlingTheWidthStartsTheNextLine)
{
    // One single-byte character first puts a Chinese character at offset 73.
    const QString text = QStringLiteral("A") + chinese(40);
    const QStringList lines = linesOf(breakLines(text, 74));
    ASSERT_EQ(lines.size(), 2);
    // 1 + 36 * 2 = 73; a 37th Chinese character would end at 75, so one byte of the line stays
    // unused.
    EXPECT_EQ(bytes(lines[0]), 73);
    EXPECT_EQ(lines[1], chinese(40).mid(36));
}

TEST(LineBreak, FullStopNeverBeginsALine)
{
    // The 37 characters fill all 74 bytes and the full stop would come first on line two. The last
    // character goes down with it, which leaves 36 characters, 72 bytes, on the first line.
    const QString text = chinese(37) + u"。"_s + chinese(3);
    const QStringList lines = linesOf(breakLines(text, 74));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], chinese(36));
    EXPECT_EQ(lines[1], chinese(37).right(1) + u"。"_s + chinese(3));
}

TEST(LineBreak, ClosingMarkAfterASingleByteCharacterTakesOneByte)
{
    // 36 Chinese characters, a space and "x" fill the line; "，" follows.
    const QString text = chinese(36) + u" x，"_s + chinese(2);
    const QStringList lines = linesOf(breakLines(text, 74));
    ASSERT_EQ(lines.size(), 2);
    // 72 + 1 + 1 = 74 bytes are full before the comma. Only "x" is carried down with it; the space
    // stays at the end of the first line.
    EXPECT_EQ(lines[0], chinese(36) + QStringLiteral(" "));
    EXPECT_EQ(lines[1], u"x，"_s + chinese(2));
}

TEST(LineBreak, OpeningBracketMovesToTheNextLine)
{
    // The bracket would fit, as 72 + 2 = 74, but it would then stand alone at the line's end,
    // apart from the text it opens.
    const QString text = chinese(36) + u"（"_s + chinese(5) + u"）"_s;
    const QStringList lines = linesOf(breakLines(text, 74));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], chinese(36));
    EXPECT_EQ(lines[1], u"（"_s + chinese(5) + u"）"_s);
}

TEST(LineBreak, ParagraphsKeepTheirBreaksWithoutEmptyLines)
{
    const QString text = chinese(10) + QStringLiteral("\r\n") + chinese(40) + QStringLiteral("\r\n") + chinese(5);
    const QStringList lines = linesOf(breakLines(text, 74));
    // Only the 80-byte middle paragraph is broken. Its short rest of three characters is not
    // joined with the paragraph after it.
    EXPECT_EQ(lines, (QStringList{chinese(10), chinese(37), chinese(40).mid(37), chinese(5)}));
}

TEST(LineBreak, WordFromTheLineStartIsCutAtTheWidth)
{
    // The word begins the line, so carrying it down whole would gain nothing: it is cut into 74
    // and 26 letters.
    const QString word = QString(100, QLatin1Char('a'));
    const QStringList lines = linesOf(breakLines(word, 74));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 74);
    EXPECT_EQ(lines[1].size(), 26);
}

TEST(LineBreak, EveryLineTakesAtLeastOneCharacter)
{
    // An opening mark and then a word longer than the width: the word rule
    // and the mark rule together would leave nothing on the line.
    const QString text = u"（"_s + QString(30, QLatin1Char('b'));
    const QString broken = breakLines(text, 10);
    // With the breaks taken out the text must be the same again, so no character is lost, doubled
    // or moved. The copy is needed because remove() changes the string it is called on.
    EXPECT_EQ(QString(broken).remove(QStringLiteral("\r\n")), text);
    for (const QString &line : linesOf(broken)) {
        EXPECT_FALSE(line.isEmpty());
        EXPECT_LE(bytes(line), 10);
    }
}

TEST(LineBreak, RemarksWidthAndLongTextsKeepEveryCharacter)
{
    const QString text = chinese(300) + u"，大小12mmX13mmX14mm。"_s + chinese(77);
    for (int width : {printing::kReportLineBytes, printing::kRemarksLineBytes}) {
        const QString broken = breakLines(text, width);
        EXPECT_EQ(QString(broken).remove(QStringLiteral("\r\n")), text);
        for (const QString &line : linesOf(broken))
            EXPECT_LE(bytes(line), width);
    }
}

TEST(LineBreak, DeleteAndOtherSingleBytesCountOneAndKeepTheCharactersWhole)
{
    // 0x7F is no lead byte: the Chinese characters after it stay whole.
    const QString text = u"\x7f肝脏回声均匀"_s;
    const QStringList lines = linesOf(breakLines(text, 4));
    QString joined;
    for (const QString &line : lines) {
        EXPECT_LE(bytes(line), 4) << line.toStdString();
        joined += line;
    }
    EXPECT_EQ(joined, text);
    // 1 + 2 = 3 bytes; the next character would reach 5, over the width of 4. The second line
    // takes two characters, exactly 4 bytes.
    EXPECT_EQ(lines.first(), u"\x7f肝"_s);
    EXPECT_EQ(lines.at(1), u"脏回"_s);
}

// A paragraph that fills the width exactly, or ends one byte short with a
// Chinese character, is followed by no empty line.
TEST(LineBreak, AParagraphOfTheWidthTakesItsOwnBreak)
{
    const QString next = chinese(40);
    // Widths at the limit of 64: 32 * 2 = 64, then 1 + 62 + 1 = 64, then 1 + 62 = 63, where no
    // further Chinese character would fit.
    const struct {
        QString paragraph;
    } cases[] = {{chinese(32)}, {QStringLiteral("a") + chinese(31) + QStringLiteral("b")}, {QStringLiteral("x") + chinese(31)}};
    for (const auto &c : cases) {
        const QString text = c.paragraph + QStringLiteral("\r\n") + next;
        const QString broken = breakLines(text, 64);
        EXPECT_FALSE(broken.contains(QStringLiteral("\r\n\r\n"))) << broken.toStdString();
        // The following paragraph starts right after the single break and fills its own first line
        // with 32 characters, 64 bytes.
        EXPECT_TRUE(broken.startsWith(c.paragraph + QStringLiteral("\r\n") + chinese(32))) << broken.toStdString();
    }
    // The text's own empty lines stay.
    EXPECT_EQ(breakLines(chinese(32) + QStringLiteral("\r\n\r\n") + chinese(2), 64),
              chinese(32) + QStringLiteral("\r\n\r\n") + chinese(2));
}
