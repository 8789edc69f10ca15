#include "core/memory/string_block.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

int References(const QString& text)
{
    return BlockOf(text)->ref_.loadRelaxed();
}

// What the hand-counted strings rest on: should a Qt release change it, this fails before a list
// loads with strings that free their block twice or never.
TEST(StringBlock, SharesAdoptAReferenceThatIsCountedInOneStep)
{
    QString::DataPointer owner = NewStringBlock(8);
    StringBlock* block = owner.d_ptr();
    ASSERT_NE(block, nullptr);
    char16_t* text = owner.data();
    std::memcpy(text, u"ab\0cd\0", 6 * sizeof(char16_t));
    {
        QString first = UncountedShare(block, text, 2);
        QString second = UncountedShare(block, text + 3, 2);
        EXPECT_EQ(block->ref_.loadRelaxed(), 1) << "a share counted its own reference";
        AddReferences(block, 2);
        EXPECT_EQ(References(first), 3);
        EXPECT_EQ(first, QStringLiteral("ab"));
        EXPECT_EQ(second, QStringLiteral("cd"));
        EXPECT_EQ(BlockOf(second), block);

        // A share changed later is copied out of the block first, as every shared string is.
        second[0] = u'x';
        EXPECT_NE(BlockOf(second), block);
        EXPECT_EQ(References(first), 2);
        EXPECT_EQ(QStringView(text + 3, 2), u"cd");

        QString copy = first;
        EXPECT_EQ(References(first), 3);
    }
    EXPECT_EQ(block->ref_.loadRelaxed(), 1); // the owner's reference alone is left
}

TEST(StringBlock, LiteralsAndRawDataHaveNoBlockAndNoBlockIsMadeForNothing)
{
    EXPECT_EQ(BlockOf(QStringLiteral("literal")), nullptr);
    static const QChar raw[] = {u'r'};
    EXPECT_EQ(BlockOf(QString::fromRawData(raw, 1)), nullptr);
    EXPECT_EQ(NewStringBlock(0).d_ptr(), nullptr);
}

} // namespace
