/*
 * Checks an ordering that ignores case and compares by code point. CaseIgnoredOrder yields
 * indexes, which a helper turns back into texts for comparison.
 */
#include "core/case_order.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

QStringList Ordered(const QStringList& texts)
{
    QStringList result;
    for (const qsizetype index : CaseIgnoredOrder(texts))
        result.append(texts[index]);
    return result;
}

} // namespace

TEST(CaseIgnoredOrder, FoldsCaseAndKeepsEqualTextsInTheirOrder)
{
    // The underscore comes before a, which holds when folding goes to lower case; equal texts such
    // as b and B keep their input order.
    EXPECT_EQ(Ordered({"b", "B", "a", "A", "_", "Z", "ab", "aB"}),
              (QStringList{"_", "a", "A", "ab", "aB", "b", "B", "Z"}));
    EXPECT_EQ(Ordered({"Ärger", "zebra", "ärger", "Apfel"}),
              (QStringList{"Apfel", "zebra", "Ärger", "ärger"}));
    EXPECT_EQ(Ordered({}), QStringList{});
}

TEST(CaseIgnoredOrder, ComparesByCodePointNotByUtf16Unit)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString replacement = QString(QChar(0xFFFD));
    // In UTF-16 the emoji starts with 0xD83D, below 0xFFFD, so comparing units would reverse this
    // pair.
    EXPECT_EQ(Ordered({emoji, replacement}), (QStringList{replacement, emoji}));
    EXPECT_LT(CompareByCodePoint(u"\uE000", emoji), 0);
    EXPECT_LT(CompareByCodePoint(u"\uD7FF", emoji), 0);
    EXPECT_EQ(CompareByCodePoint(u"abc", u"abc"), 0);
    EXPECT_LT(CompareByCodePoint(u"ab", u"abc"), 0);
    EXPECT_GT(CompareByCodePoint(u"b", u"abc"), 0);
}
