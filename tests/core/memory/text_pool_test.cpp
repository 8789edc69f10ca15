/*
 * Checks two ways of numbering texts. TextPool goes by content: equal texts get one number
 * wherever they lie, 0 belongs to the empty text, and findShared answers only for a string that
 * shares characters the pool has met. SharedTexts goes by address and length alone and numbers
 * from 0. The strings are declared before the pools and stay alive, so no address is used again
 * for another text.
 */
#include "core/memory/shared_texts.h"
#include "core/memory/text_pool.h"
#include "support/qt_printers.h"

#include <functional>
#include <gtest/gtest.h>

TEST(TextPool, NumbersEachTextOnceInTheOrderItCameWhereverItsCharactersLie)
{
    const QString a = QStringLiteral("/music/a/").toUpper().toLower(); // a block of its own
    const QString b = QString::fromUtf8("/music/ö/");
    struct Step {
        const char* what;
        std::function<QString()> text;
        quint32 number;
    };
    const Step steps[] = {
        {"the null text", [] { return QString(); }, 0},
        {"an empty text", [] { return QString(""); }, 0},
        {"a text", [&] { return a; }, 1},
        {"the same string again", [&] { return a; }, 1},
        {"an equal copy elsewhere", [&] { return QString::fromUtf8("/music/a/"); }, 1},
        {"raw data over its characters", [&] { return QString::fromRawData(a.constData(), a.size()); }, 1},
        {"a shorter text where its characters begin", [&] { return QString::fromRawData(a.constData(), 7); },
         2},
        {"another text", [&] { return b; }, 3},
        {"the shorter one again, copied", [&] { return QString::fromUtf8("/music/"); }, 2},
        {"the first again", [&] { return a; }, 1},
    };
    // Both ways in, with the hash worked out by the caller or by the pool, must give the same
    // numbers.
    for (bool hashed : {false, true}) {
        TextPool pool;
        for (const Step& step : steps) {
            const QString text = step.text();
            const quint32 number = hashed ? pool.intern(text, TextPool::hash(text)) : pool.intern(text);
            EXPECT_EQ(number, step.number) << step.what << (hashed ? ", hashed" : "");
        }
        // A text's number is its index here, with the empty text in front.
        EXPECT_EQ(pool.texts(), std::vector<QString>({"", "/music/a/", "/music/", b}));
        // No step gives 99, so finding 1 afterwards shows that the lookup wrote its result.
        quint32 found = 99;
        EXPECT_TRUE(pool.findShared(a, found));
        EXPECT_EQ(found, 1u);
        EXPECT_FALSE(pool.findShared(QString::fromUtf8("/music/a/"), found)) << "an equal copy is not shared";
        EXPECT_FALSE(pool.findShared(QString::fromRawData(a.constData(), 7), found))
            << "raw data is never looked up by where it lies";
    }
}

TEST(TextPool, FindsEveryTextAgainAfterGrowingManyTimes)
{
    std::vector<QString> texts;
    for (int i = 0; i < 100000; ++i)
        texts.push_back(QStringLiteral("/folder %1/").arg(i));
    TextPool pool;
    pool.reserve(10); // far too small: the tables grow on the way
    // The empty text holds number 0, so the text at index i gets i + 1.
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pool.intern(texts[i], TextPool::hash(texts[i])), quint32(i + 1)) << i;
    for (size_t i = 0; i < texts.size(); i += 7) {
        quint32 found = 0;
        ASSERT_TRUE(pool.findShared(texts[i], found)) << i;
        EXPECT_EQ(found, quint32(i + 1));
        // A freshly built string has characters of its own, so this one must be found by content,
        // unlike the lookup above.
        EXPECT_EQ(pool.intern(QStringLiteral("/folder %1/").arg(i)), quint32(i + 1)) << "a copy of " << i;
    }
    pool.clear();
    EXPECT_EQ(pool.texts().size(), 1u);
    // This text was number 6 before; after clear the numbers begin again behind the empty text.
    EXPECT_EQ(pool.intern(texts[5]), 1u);
}

TEST(SharedTexts, NumbersTextsByWhereTheyLieAndHowLongTheyAre)
{
    const QString a = QStringLiteral("/a/b/");
    const QString sameText = QString::fromUtf8("/a/b/");
    // Begins where a begins but is 3 characters long instead of 5, so the address alone can't tell
    // the two apart.
    const QString prefix = QString::fromRawData(a.constData(), 3);
    const QString copyOfA = a; // shares a's characters
    SharedTexts numbers;
    EXPECT_EQ(numbers.number(a), 0u);
    EXPECT_EQ(numbers.number(copyOfA), 0u);
    EXPECT_EQ(numbers.number(sameText), 1u) << "equal text in other memory is another text here";
    EXPECT_EQ(numbers.number(prefix), 2u);
    EXPECT_EQ(numbers.number(a), 0u);
    EXPECT_EQ(numbers.number(prefix), 2u);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers.text(2), "/a/");
    EXPECT_EQ(numbers.data(1), sameText.constData());
    EXPECT_EQ(numbers.length(2), 3);

    // Many texts, each met twice in a scattered order, keep the numbers of their first meeting.
    std::vector<QString> many;
    for (int i = 0; i < 50000; ++i)
        many.push_back(QString::number(i));
    SharedTexts more;
    // The largest quint32 marks a text not met yet; the real numbers stay below 50,000.
    std::vector<quint32> first(many.size(), 0xFFFFFFFF);
    quint32 next = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < many.size(); ++k) {
            // 7919 shares no factor with 50,000, so each pass meets each index once: 0, 7919,
            // 15838 and so on, with k = 7 wrapping round to 5433. The second pass is shifted by
            // one and starts at index 1.
            const size_t i = (k * 7919 + pass) % many.size();
            if (first[i] == 0xFFFFFFFF)
                first[i] = next++;
            ASSERT_EQ(more.number(many[i]), first[i]) << i;
        }
    }
    EXPECT_EQ(more.size(), many.size());
}
