// A record tree item keeps a short text in itself and a longer one on the
// heap; either way the item answers with the whole text, and a new text of
// either length replaces the old one. Records folded into a month carry
// theirs into the items made of them.
#include "RecordTreeNode.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(RecordTreeNode, AnswersWithTheWholeTextShortOrLong)
{
    const QString texts[] = {
        {}, u"2021年"_s, u"30—宋萍"_s, u"30—欧阳丽娜"_s, u"30—欧阳丽娜娜"_s, u"长长长长长长长长长长长长长长长长长长长长"_s,
    };
    for (const QString &text : texts) {
        RecordTreeNode node(text, 4, 5);
        EXPECT_EQ(node.text(0), text) << text.toStdString();
        EXPECT_EQ(node.data(0, Qt::EditRole).toString(), text);
        EXPECT_EQ(node.data(0, RecordTreeNode::IconRole).toInt(), 4);
        EXPECT_EQ(node.data(0, RecordTreeNode::SelectedIconRole).toInt(), 5);
        // Every other text in its place, then back.
        for (const QString &other : texts) {
            node.setText(0, other);
            EXPECT_EQ(node.text(0), other) << text.toStdString() << " then " << other.toStdString();
        }
        node.setText(0, text);
        EXPECT_EQ(node.text(0), text);
    }
}

// A month never opened holds its records as folded data; they move as the
// list grows and into the items made from them, texts and icons whole.
TEST(RecordTreeNode, FoldedRecordsBecomeItemsWithTheirTextsAndIcons)
{
    const QString texts[] = {u"30—宋萍"_s, u"30—欧阳丽娜娜"_s, {}, u"长长长长长长长长长长长长长长长长长长长长"_s};
    RecordTreeNode month(u"6月"_s, 4, 5);
    EXPECT_EQ(month.childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    for (int i = 0; i < 100; ++i) // the list grows and moves what it holds
        month.fold(FoldedItem(texts[i % 4], i % 4, i % 4 + 1, 1 + i % 2));
    EXPECT_EQ(month.foldedCount(), 100);
    EXPECT_EQ(month.childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    std::vector<FoldedItem> folded = month.takeFolded();
    EXPECT_EQ(month.foldedCount(), 0);
    EXPECT_EQ(month.childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    ASSERT_EQ(folded.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(folded[i].depth, 1 + i % 2);
        RecordTreeNode node(std::move(folded[i]));
        EXPECT_EQ(node.text(0), texts[i % 4]) << i;
        EXPECT_EQ(node.icon(), i % 4);
        EXPECT_EQ(node.selectedIcon(), i % 4 + 1);
    }
}

// Icon numbers are 0 to 7; a damaged file's other numbers stay outside that
// range, so nothing takes such an item for a folder or a person.
TEST(RecordTreeNode, IconNumbersOutsideTheRangeStayOutside)
{
    const struct {
        int given;
        int kept;
    } cases[] = {{0, 0}, {7, 7}, {-1, -1}, {300, 300}, {70000, 32767}, {-70000, -32768}};
    for (const auto &c : cases) {
        RecordTreeNode node(u"2021年"_s, c.given, c.given);
        EXPECT_EQ(node.data(0, RecordTreeNode::IconRole).toInt(), c.kept) << c.given;
        EXPECT_EQ(node.data(0, RecordTreeNode::SelectedIconRole).toInt(), c.kept) << c.given;
        node.setData(0, RecordTreeNode::IconRole, 5);
        EXPECT_EQ(node.icon(), 5);
    }
}

} // namespace
