#include "core/text/case_order.h"
#include "core/text/folded_order.h"
#include "support/qt_printers.h"
#include "support/reference_case_order.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

std::vector<int> Expected(const QStringList& texts, bool descending)
{
    std::vector<int> result;
    for (qsizetype position : ReferenceCaseIgnoredOrder(texts))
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
    // ASCII, Latin with accents and ß (two bytes, which Qt folds to itself), Cyrillic, CJK, an astral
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

TEST(FoldedKeys, FoldsEveryCharacterAsTheCaseIgnoredOrderFoldsIt)
{
    // Every code point, a block of them at a time so that the folding of a whole text is checked
    // too: the keys fold code point by code point without asking Qt to fold the text.
    for (char32_t first = 0; first < 0x110000; first += 0x100) {
        if (first >= 0xD800 && first < 0xE000)
            continue;
        std::u32string block;
        for (char32_t c = first; c < first + 0x100; ++c)
            block.push_back(c);
        const QString text = QString::fromUcs4(block.data(), qsizetype(block.size()));
        std::string folded;
        AppendFolded(folded, text);
        ASSERT_EQ(folded, CaseFolded(text).toStdString()) << std::hex << quint32(first);
    }
    // A lone surrogate (a stray byte of a name) stays, as the three bytes of its value; so do the
    // halves of a pair in the wrong order and a high half at the end.
    const auto threeBytes = [](char16_t unit) {
        return std::string{char(0xE0 | (unit >> 12)), char(0x80 | ((unit >> 6) & 0x3F)),
                           char(0x80 | (unit & 0x3F))};
    };
    for (char16_t unit = 0xD800; unit < 0xE000; ++unit) {
        std::string folded;
        AppendFolded(folded, QString(QChar(u'A')) + QChar(unit) + QChar(u'B'));
        ASSERT_EQ(folded, "a" + threeBytes(unit) + "b") << std::hex << int(unit);
    }
    std::string folded;
    AppendFolded(folded, QString(QChar(0xDC00)) + QChar(0xD800) + QChar(u'X') + QChar(0xD801));
    EXPECT_EQ(folded, threeBytes(0xDC00) + threeBytes(0xD800) + "x" + threeBytes(0xD801));
}

TEST(FoldedKeys, KeysThatTieForManyBytesOrderAsTheCaseIgnoredOrder)
{
    // Like the tracks of a music tree: short beginnings shared by many names, many names equal,
    // some equal for 16, 32 or 48 bytes and then ending, going on, or going on with zero bytes.
    const QStringList pieces = {"0123456789abcdef",
                                "0123456789ABCDEF",
                                "0123456789abcde",
                                QString(QChar(0)),
                                QString(2, QChar(0)),
                                "Night ",
                                QString::fromUtf8("Océan "),
                                QString::fromUtf8("Straße"),
                                QString::fromUtf8("夜"),
                                QString(QChar(0xDCE9)),
                                ".mp3"};
    std::mt19937 random(11);
    for (int count : {3, 500, 5000, 150000}) {
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            QString text = QStringLiteral("%1 - ").arg(int(random() % 3), 2, 10, QLatin1Char('0'));
            const int length = int(random() % 5);
            for (int j = 0; j < length; ++j)
                text += pieces.at(int(random() % pieces.size()));
            texts << text;
        }
        FoldedKeys keys;
        for (const QString& text : texts)
            keys.add(text);
        for (bool descending : {false, true})
            ASSERT_EQ(keys.order(descending), Expected(texts, descending)) << count << descending;
    }
}

TEST(FoldedKeys, KeysAddedAllAtOnceAreTheKeysAddedOneByOne)
{
    // Enough texts to be folded on several threads, after keys already there.
    const QStringList pieces = {"Track ",
                                "TRACK ",
                                "",
                                QString::fromUtf8("Ärger"),
                                QString::fromUtf8("音楽"),
                                QString::fromUtf8("\U0001F3B5"),
                                QString(QChar(0xDCE9)),
                                "12"};
    std::mt19937 random(3);
    QStringList texts;
    for (int i = 0; i < 60000; ++i) {
        QString text;
        for (int j = int(random() % 4); j > 0; --j)
            text += pieces.at(int(random() % pieces.size()));
        texts << text;
    }
    FoldedKeys together;
    FoldedKeys apart;
    for (const char* first : {"b", "A", ""}) {
        together.add(QString::fromUtf8(first));
        apart.add(QString::fromUtf8(first));
    }
    together.addAll(size_t(texts.size()), [&](size_t i) { return QStringView(texts[qsizetype(i)]); });
    for (const QString& text : texts)
        apart.add(text);
    ASSERT_EQ(together.size(), apart.size());
    EXPECT_EQ(together.ranks(), apart.ranks());
    EXPECT_EQ(together.order(true), apart.order(true));
}
