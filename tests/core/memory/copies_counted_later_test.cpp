#include "core/memory/copies_counted_later.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs of one block, alternations, and strings with no block at all, copied many times.
std::vector<QString> CopiesOf(const std::vector<const QString*>& order)
{
    std::vector<QString> copies;
    CopiesCountedLater counter;
    for (int round = 0; round < 1000; ++round)
        for (const QString* text : order)
            copies.push_back(counter.copy(*text));
    return copies;
}

} // namespace

// A count left short lets a block go while strings still read it, which the sanitized build
// reports; a count left over keeps it shared for good, which isDetached shows.
TEST(CopiesCountedLater, CountsEveryCopyExactlyOnce)
{
    QString first = QStringLiteral("first.mp3").repeated(3);
    QString second = QStringLiteral("second.mp3").repeated(3);
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(u"raw.mp3"), 7);
    const QString null;
    const std::vector<const QString*> order = {&first, &first, &first, &second, &first, &second, &second,
                                               &raw,   &null,  &first, &first,  &raw,   &second};
    std::vector<QString> copies = CopiesOf(order);
    ASSERT_EQ(copies.size(), 1000 * order.size());
    for (size_t i = 0; i < copies.size(); ++i)
        ASSERT_EQ(copies[i], *order[i % order.size()]) << i;
    EXPECT_FALSE(first.isDetached());
    EXPECT_FALSE(second.isDetached());
    copies.clear();
    EXPECT_TRUE(first.isDetached());
    EXPECT_TRUE(second.isDetached());
}

TEST(CopiesCountedLater, CopiesOutliveTheirStringsAndChangeAlone)
{
    QString name = QStringLiteral("Track %1.mp3").arg(7);
    const QString text = QString(name.constData(), name.size()); // the same characters elsewhere
    std::vector<QString> copies = CopiesOf({&name});
    name = QString();
    EXPECT_EQ(copies.front(), text);
    EXPECT_EQ(copies.back(), text);
    copies[0].append(QLatin1Char('!'));
    EXPECT_EQ(copies[0], text + QLatin1Char('!'));
    EXPECT_EQ(copies[1], text);
    copies.erase(copies.begin() + 1, copies.end() - 1);
    EXPECT_TRUE(copies.back().isDetached());
    EXPECT_EQ(copies.back(), text);
}
