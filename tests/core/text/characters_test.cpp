#include "core/text/characters.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// A lone surrogate, such as a stray byte of a file name, is one character.
const QString kLone = QString(QChar(0xDCE9));

TEST(Characters, CountAndCutByCodePoint)
{
    const QString text = QString::fromUtf8("a𝄞b") + kLone + QStringLiteral("c");
    EXPECT_EQ(CharacterCount(text), 5);
    EXPECT_EQ(UnitOffset(text, 0), 0);
    EXPECT_EQ(UnitOffset(text, 2), 3);
    EXPECT_EQ(UnitOffset(text, 9), text.size());
    EXPECT_EQ(UnitOffset(text, -1), 0);
    EXPECT_EQ(CharacterOffset(text, 2), 2); // inside the pair: the whole pair counts
    EXPECT_EQ(CharacterOffset(text, 3), 2);
    EXPECT_EQ(CharacterOffset(text, 99), 5);
    EXPECT_EQ(FirstCharacters(text, 2).toString(), QString::fromUtf8("a𝄞"));
    EXPECT_EQ(LastCharacters(text, 3).toString(), QStringLiteral("b") + kLone + QStringLiteral("c"));
    EXPECT_EQ(LastCharacters(QString::fromUtf8("𝄞𝄞"), 1).toString(), QString::fromUtf8("𝄞"));
    EXPECT_EQ(LastCharacters(text, 0).toString(), QString());
    EXPECT_EQ(LastCharacters(text, 9).toString(), text);
}

} // namespace
