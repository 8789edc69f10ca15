#include "core/case_order.h"
#include "core/folded_order.h"

#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

// The order the keys must give: the folded texts by code point, equal texts in their order.
std::vector<int> Reference(const QStringList& texts, bool descending)
{
    std::vector<int> order(size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    QStringList folded;
    for (const QString& text : texts)
        folded << text.toCaseFolded();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = CompareByCodePoint(folded[a], folded[b]);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

std::vector<int> Ordered(const QStringList& texts, bool descending)
{
    FoldedKeys keys;
    for (const QString& text : texts)
        keys.add(text);
    return keys.order(descending);
}

// Texts that meet at the sixteen bytes kept beside each key: shorter and longer than them,
// the start of one another, equal but for case, beyond ASCII, holding a zero character.
QStringList EdgeTexts()
{
    return {"Artist - Track 01.mp3",
            "artist - track 01.mp3",
            "Artist - Track 1",
            "Artist - Track 0",
            "Artist - Track",
            "Artist - Track 01.mp3 (live)",
            "ARTIST - TRACK 01.MP",
            "Artist - Track 01.mp3",
            "",
            "a",
            "A",
            QStringLiteral("a") + QChar(0),
            QStringLiteral("a") + QChar(0) + QChar(0),
            "abcdefghijklmnop",
            "abcdefghijklmnopq",
            "ABCDEFGHIJKLMNO",
            QString::fromUtf8("Été"),
            QString::fromUtf8("été - Straße 01"),
            QString::fromUtf8("ÉTÉ - STRASSE 01"),
            QString::fromUtf8("Мумий Тролль - 01"),
            QString::fromUtf8("𝄞 clef"),
            QString::fromUtf8("\xef\xbf\xbd replacement"),
            "zzz"};
}

TEST(FoldedKeys, OrdersLikeTheFoldedTextsInBothDirections)
{
    const QStringList texts = EdgeTexts();
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        EXPECT_EQ(Ordered(texts, descending), Reference(texts, descending));
    }
}

TEST(FoldedKeys, ALargeSetSortedOnThreadsGivesTheOneSortOrder)
{
    // Many ties in the first sixteen bytes, as the tracks of one album have.
    std::mt19937 random(7);
    const QStringList edges = EdgeTexts();
    QStringList texts;
    for (int i = 0; i < 150000; ++i) {
        const int kind = int(random() % 4);
        if (kind == 0)
            texts << edges[int(random() % edges.size())];
        else
            texts << QStringLiteral("Artist %1 - Track %2.mp3").arg(random() % 50).arg(random() % 300);
    }
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        EXPECT_EQ(Ordered(texts, descending), Reference(texts, descending));
    }
}

TEST(FoldedKeys, RanksNumberTheDistinctKeysAndOrderingTwiceGivesTheSame)
{
    const QStringList texts = {
        "b", "B", "a", "Artist - Track 01.mp3", "ARTIST - TRACK 01.MP3", "Artist - Track 02.mp3", "a"};
    FoldedKeys keys;
    for (const QString& text : texts)
        keys.add(text);
    EXPECT_EQ(keys.ranks(), std::vector<quint32>({3, 3, 0, 1, 1, 2, 0}));
    EXPECT_EQ(keys.order(true), Reference(texts, true));
    EXPECT_EQ(keys.order(false), Reference(texts, false));
    EXPECT_EQ(keys.size(), size_t(texts.size()));
}

} // namespace
