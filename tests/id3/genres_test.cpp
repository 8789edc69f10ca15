#include "id3/genres.h"

#include <gtest/gtest.h>

namespace {

struct GenreCase {
    int number;
    const char* name;
};

// The ends of the table, and every name spelt its own way rather than the common way.
constexpr GenreCase kGenreCases[] = {
    {0, "Blues"},         {17, "Rock"},        {48, "Ethic"},      {67, "Psychalelic"},
    {81, "Folk/Rock"},    {84, "Fast-Fusion"}, {89, "Blue Grass"}, {90, "Avantegarde"},
    {123, "A Capella"},   {131, "indie"},      {132, "Brit Pop"},  {140, "Comteporary Christian"},
    {144, "Trash Metal"}, {147, "Synth Pop"},
};

TEST(Genres, NamesAndNumbersOfTheTable)
{
    for (const GenreCase& c : kGenreCases) {
        EXPECT_EQ(GenreName(c.number), QString::fromLatin1(c.name)) << c.number;
        EXPECT_EQ(GenreNumber(QString::fromLatin1(c.name)), c.number) << c.name;
    }
}

TEST(Genres, EverySlotBelow148HasItsOwnName)
{
    for (int number = 0; number < 148; ++number) {
        ASSERT_FALSE(GenreName(number).isEmpty()) << number;
        // The way back also proves the names distinct: of two slots sharing a name, the lookup
        // could return only one number.
        EXPECT_EQ(GenreNumber(GenreName(number)), number) << GenreName(number).toStdString();
    }
}

TEST(Genres, SlotsFrom148AreEmpty)
{
    for (int number : {148, 149, 200, 255, 256, -1})
        EXPECT_EQ(GenreName(number), QString()) << number;
}

// 255 is what every other tagger reads as no genre; 148 is "Abstract" to most of them.
TEST(Genres, AnyOtherTextIs255)
{
    for (const char* text :
         {"", "rock", "ROCK", " Rock", "Rock ", "Ethnic", "Indie", "Synthpop", "17", "Abstract"})
        EXPECT_EQ(GenreNumber(QString::fromLatin1(text)), 255) << text;
}

} // namespace
