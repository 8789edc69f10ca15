#include "core/case_order.h"
#include "core/folded_order.h"
#include "support/qt_printers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

std::vector<int> Expected(const QStringList& texts, bool descending)
{
    std::vector<int> result;
    for (qsizetype position : CaseIgnoredOrder(texts))
        result.push_back(int(position));
    if (descending) {
        // Descending keeps equal texts in their order too: reverse the runs of equal keys, then
        // the whole.
        std::vector<int> reversed;
        for (size_t end = result.size(); end > 0;) {
            size_t begin = end - 1;
            const QString key = CaseFolded(texts[result[begin]]);
            while (begin > 0 && CaseFolded(texts[result[begin - 1]]) == key)
                --begin;
            reversed.insert(reversed.end(), result.begin() + qsizetype(begin),
                            result.begin() + qsizetype(end));
            end = begin;
        }
        result = reversed;
    }
    return result;
}

} // namespace

TEST(FoldedKeys, OrdersTextsWithALongSharedBeginningAsTheCaseIgnoredOrder)
{
    // Every text begins with the same folder, as the lines of one scanned tree do; some are only
    // that folder, some differ from it in case only, so the shared beginning is found per set.
    const QStringList pieces = {"a",
                                "A",
                                "b",
                                "B",
                                "/",
                                " ",
                                "é",
                                "É",
                                "ß",
                                QString::fromUtf8("𐐀"),
                                QString::fromUtf8("\uFF21"),
                                QString(QChar(0xDCE9)), // stray bytes of names that are not UTF-8
                                QString(QChar(0xDCC9)),
                                "0123456789abcdef",
                                "0123456789ABCDEF"};
    std::mt19937 random(5);
    for (int count : {1, 2, 30, 1000, 120000}) {
        for (int round = 0; round < (count < 1000 ? 40 : 1); ++round) {
            const QString shared = round % 2 == 0 ? QStringLiteral("/Media/Music/Collection/") : QString();
            QStringList texts;
            for (int i = 0; i < count; ++i) {
                QString text = random() % 30 == 0 ? QStringLiteral("/media/MUSIC/collection/") : shared;
                const int length = int(random() % 6);
                for (int j = 0; j < length; ++j)
                    text += pieces.at(int(random() % pieces.size()));
                texts << text;
            }
            for (bool descending : {false, true}) {
                FoldedKeys keys;
                for (const QString& text : texts)
                    keys.add(text);
                ASSERT_EQ(keys.order(descending), Expected(texts, descending)) << count << descending;
            }
        }
    }
}

TEST(FoldedKeys, KeysMadeOfPiecesEqualTheFoldedWholeText)
{
    const QString directory = QString::fromUtf8("/Музыка/Ärger/");
    std::string folded;
    AppendFolded(folded, directory);
    FoldedKeys pieces;
    FoldedKeys whole;
    for (const char* name : {"B.mp3", "a.MP3", "Ä.mp3", "ä.mp3", "ß", ""}) {
        pieces.startKey();
        pieces.appendBytes(folded.data(), folded.size());
        pieces.appendFolded(QString::fromUtf8(name));
        pieces.appendBytes("     12", 7);
        whole.add(directory + QString::fromUtf8(name) + QStringLiteral("     12"));
    }
    EXPECT_EQ(pieces.order(false), whole.order(false));
    EXPECT_EQ(pieces.ranks(), whole.ranks());
    EXPECT_EQ(pieces.order(false), (std::vector<int>{5, 1, 0, 4, 2, 3}));
}

TEST(FoldedKeys, ALargeSetOfFewDistinctKeysKeepsEqualKeysInTheirOrder)
{
    // Sorted on several threads and merged in parts: parts cut between equal keys must still
    // hand them on in their order, whichever way the set is sorted.
    for (int distinct : {1, 3}) {
        const int count = 150000;
        FoldedKeys keys;
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            texts << (i % distinct == 0 ? QStringLiteral("Same")
                                        : QStringLiteral("other %1").arg(i % distinct));
            keys.add(texts.back());
        }
        for (bool descending : {false, true})
            ASSERT_EQ(keys.order(descending), Expected(texts, descending)) << distinct << descending;
    }
}

TEST(FoldedKeys, TheRoomForAFoldedTextHoldsItsFolding)
{
    // ASCII, Latin with accents and ß (which folds to two letters), Cyrillic, CJK, an astral
    // character as a surrogate pair, and a mix; each folding must fit the room reserved for it.
    const char* const texts[] = {"",         "Track 03.MP3",    "Ärger ß.mp3", "Музыка",
                                 "音楽の森", "\U0001F3B5 Song", "ÉCOLE ﬁn"};
    for (const char* utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        std::string folded;
        AppendFolded(folded, text);
        EXPECT_LE(folded.size(), FoldedBytesBound(text)) << utf8;
    }
    EXPECT_EQ(FoldedBytesBound(QStringLiteral("Track 03.MP3")), 12u); // ASCII takes no more than it needs
}
