/*
 * Checks conversion between Qt text and GB18030 bytes, where a character takes one, two or four
 * bytes. encode(), decode() and byteLength() are run on the same table so that they cannot drift
 * apart, and cutToBytes() is checked at the limits around each character's end.
 */
#include "GbkText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(GbkText, EncodesAsGb18030AndDecodesBack)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"a1 "_s, "a1 "},
        {u"中a"_s, "\xD6\xD0" "a"},
        {u"§"_s, "\xA1\xEC"},
        {u"µ"_s, "\x81\x30\x85\x38"},      // outside GBK: four bytes
        {u"𠀀"_s, "\x95\x32\x82\x36"},     // outside the BMP: four bytes
        {u"超声所见：\r\n"_s, "\xB3\xAC\xC9\xF9\xCB\xF9\xBC\xFB\xA3\xBA\r\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gbk::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(gbk::decode(c.bytes), c.text) << c.text.toStdString();
        EXPECT_EQ(gbk::byteLength(c.text), c.bytes.size()) << c.text.toStdString();
    }
    EXPECT_EQ(gbk::byteLength(u"中a"_s), 3);
}

TEST(GbkText, DamagedBytesDecodeWithReplacementInsteadOfVanishing)
{
    // Both the stray FF and the lead byte D6 with nothing after it become "?", so damage stays
    // visible.
    EXPECT_EQ(gbk::decode("a\xFF" "b\xD6"), u"a?b?"_s);
}

TEST(GbkText, CutToBytesNeverSplitsACharacter)
{
    struct Case
    {
        QString text;
        int maxBytes;
        QString expected;
    };
    // A character that does not fit whole is dropped: "aµb" is 1 + 4 + 1 bytes, so a limit of 4
    // leaves "a" and 5 leaves "aµ".
    const Case cases[] = {
        {u"abc"_s, 2, u"ab"_s},
        {u"abc"_s, 3, u"abc"_s},
        {u"abc"_s, 0, QString()},
        {u"a中文"_s, 2, u"a"_s},
        {u"a中文"_s, 3, u"a中"_s},
        {u"a中文"_s, 4, u"a中"_s},
        {u"a中文"_s, 5, u"a中文"_s},
        {u"aµb"_s, 4, u"a"_s},
        {u"aµb"_s, 5, u"aµ"_s},
        {u"中𠀀b"_s, 5, u"中"_s},
        {u"中𠀀b"_s, 6, u"中𠀀"_s},
        {u"中𠀀b"_s, 7, u"中𠀀b"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gbk::cutToBytes(c.text, c.maxBytes), c.expected)
            << c.text.toStdString() << " " << c.maxBytes;
}

} // namespace
