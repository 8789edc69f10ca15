#include "core/text/case_order.h"
#include "support/qt_printers.h"
#include "support/reference_case_order.h"

#include <gtest/gtest.h>

namespace {

// The order of the program's entry, which must be the rule's as it reads.
QStringList Ordered(const QStringList& texts)
{
    QStringList result;
    const std::vector<qsizetype> order = CaseIgnoredOrder(texts);
    EXPECT_EQ(order, ReferenceCaseIgnoredOrder(texts));
    for (const qsizetype index : order)
        result.append(texts[index]);
    return result;
}

} // namespace

TEST(CaseIgnoredOrder, FoldsCaseAndKeepsEqualTextsInTheirOrder)
{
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
    EXPECT_EQ(Ordered({emoji, replacement}), (QStringList{replacement, emoji}));
    EXPECT_LT(CompareByCodePoint(u"\uE000", emoji), 0);
    EXPECT_LT(CompareByCodePoint(u"\uD7FF", emoji), 0);
    EXPECT_EQ(CompareByCodePoint(u"abc", u"abc"), 0);
    EXPECT_LT(CompareByCodePoint(u"ab", u"abc"), 0);
    EXPECT_GT(CompareByCodePoint(u"b", u"abc"), 0);
}

TEST(CaseOrder, StrayBytesOfNamesKeepTheirOwnPlaceByCodePoint)
{
    const QChar e9(0xDCE9);
    const QChar c9(0xDCC9);
    // Qt's own folding would make both U+FFFD and so one text.
    EXPECT_EQ(CaseFolded(QStringLiteral("CAF") + e9), QStringLiteral("caf") + e9);
    EXPECT_NE(CaseFolded(QString(e9)), CaseFolded(QString(c9)));
    EXPECT_EQ(CaseFolded(QString::fromUtf8("𐐀X")), QString::fromUtf8("𐐨x"));
    // A lone surrogate is its code point: above U+D7FF, below U+E000 and every pair.
    const QStringList texts = {QString::fromUtf8("\uFF21"), QString(e9), QString::fromUtf8("𝄞"), QString(c9),
                               QString::fromUtf8("\uD7FF")};
    std::vector<qsizetype> order = CaseIgnoredOrder(texts);
    EXPECT_EQ(order, (std::vector<qsizetype>{4, 3, 1, 0, 2}));
}

// The fast comparison agrees in sign with folding both texts whole, for every pair of a table whose
// differences fall before, inside and after long ASCII stretches, at surrogates and foldings into ASCII.
TEST(CaseOrder, TheFastComparisonAgreesWithFoldingBothTexts)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("/music/Abba/"),
        QStringLiteral("/MUSIC/abba/"),
        QStringLiteral("/music/Abba/Waterloo.mp3"),
        QStringLiteral("/music/Abbb/"),
        QString::fromUtf8("/music/\u212Aelvin/"),
        QStringLiteral("/music/kelvin/"),
        QStringLiteral("/music/Kelvio/"),
        QString::fromUtf8("/music/\u00C5ngstr\u00F6m/"),
        QString::fromUtf8("/music/\u00E5ngstr\u00F6m/"),
        QString::fromUtf8("/music/\U00010400x"),
        QString::fromUtf8("/music/\U00010428y"),
        QString::fromUtf8("/music/\uFFFF"),
        QStringLiteral("/music/") + QChar(0xDC80) + QStringLiteral("b"),
        QStringLiteral("/music/") + QChar(0xD800),
        QStringLiteral("/music/[\\]^_`{"),
    };
    const auto sign = [](int c) { return (c > 0) - (c < 0); };
    for (const QString& a : texts) {
        for (const QString& b : texts)
            EXPECT_EQ(sign(CompareCaseIgnored(a, b)), sign(CompareByCodePoint(CaseFolded(a), CaseFolded(b))))
                << a.toStdString() << " against " << b.toStdString();
    }
}
