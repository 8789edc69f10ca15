/*
 * Runs the functions that rewrite a song's name against tables of inputs and expected results. A
 * row holds the name, the arguments if there are some, and the result; Check walks the rows and a
 * lambda turns each into a call. The functions take and return text without touching files, so
 * each row stands alone and new cases can be added in any order.
 */
#include "rename/name_transformations.h"

#include <gtest/gtest.h>

namespace {

struct OneName {
    const char* name;
    const char* expected;
};

struct WithText {
    const char* name;
    const char* text;
    const char* expected;
};

struct WithPair {
    const char* name;
    const char* search;
    const char* replacement;
    const char* expected;
};

// Reads up to the first NUL, which is why the CapitaliseWords case with a NUL inside builds its
// text by hand.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Case has to be named by the caller, because a braced list gives the compiler nothing to deduce
// it from. A row type needs at least name and expected. Results are compared as UTF-8, and a
// failed row doesn't keep the later ones from running.
template <typename Case, typename Run> void Check(const std::vector<Case>& cases, Run run)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name: \"") + c.name + "\"");
        EXPECT_EQ(run(c).toStdString(), std::string(c.expected));
    }
}

} // namespace

TEST(NameTransformations, LowerName)
{
    Check<OneName>({{"ABBA - SOS", "abba - sos"}, {"ÄÖÜ Été", "äöü été"}, {"", ""}, {" ", " "}},
                   [](const OneName& c) { return LowerName(q(c.name)); });
}

TEST(NameTransformations, CapitaliseWords)
{
    // A word begins at the start, after white space or after an opening bracket, and its other
    // letters become small. Slash, hyphen, apostrophe, dot and underscore begin no word, so
    // "AC/DC" ends as "Ac/dc". Spaces after an opening bracket are dropped, while one before a
    // closing bracket stays: "( remix )" gives "(Remix )".
    Check<OneName>(
        {
            {"the beatles - let it be (live)", "The Beatles - Let It Be (Live)"},
            {"AC/DC - back in black", "Ac/dc - Back In Black"},
            {"rock-n-roll ( remix )", "Rock-n-roll (Remix )"},
            {"2pac", "2pac"},
            {"hELLO wORLD", "Hello World"},
            {"o'neil's song", "O'neil's Song"},
            {"song [live]", "Song [Live]"},
            {"((deep)) [[two]]", "((Deep)) [[Two]]"},
            {"(   spaced", "(Spaced"},
            {"tab\tand\nline\rend\vvt\fff", "Tab\tAnd\nLine\rEnd\vVt\fFf"},
            {"élan vital", "Élan Vital"},
            {"under_score.dot", "Under_score.dot"},
            {"", ""},
            {" ", " "},
            {"(", "("},
        },
        [](const OneName& c) { return CapitaliseWords(q(c.name)); });
    // NUL separates words as well.
    EXPECT_EQ(CapitaliseWords(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")),
              QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B"));
}

TEST(NameTransformations, ReplaceRepeatedly)
{
    // Removing a space lets the same spot match again, so "(   a" loses all three. Text before the
    // spot is not searched again: "aab" becomes "aba", and the "ab" now at its start stays. A
    // bracket already followed by its space is left alone, otherwise "( a" would grow without end.
    Check<WithPair>(
        {
            // The four pairs of CapitaliseWords.
            {"a(b(c", "(", "( ", "a( b( c"},
            {"( a", "(", "( ", "( a"},
            {"((", "(", "( ", "( ( "},
            {"x[y", "[", "[ ", "x[ y"},
            {"(   a ( b", "( ", "(", "(a (b"},
            {"[  a", "[ ", "[", "[a"},
            // Pairs the window never passes still end.
            {"aaa", "a", "ba", "bababa"},
            {"aaa", "a", "aa", "aaaa"},
            {"aab", "ab", "ba", "aba"},
            {"abc", "", "x", "abc"},
            {"", "a", "aa", ""},
            {" ", " ", " ", " "},
            {"abab", "ab", "", ""},
        },
        [](const WithPair& c) { return ReplaceRepeatedly(q(c.name), q(c.search), q(c.replacement)); });
}

TEST(NameTransformations, RemoveString)
{
    // Each match becomes one space, and the search goes on until no match is left: four spaces
    // shrink to three, two and then one when two spaces are the text to remove.
    Check<WithText>(
        {
            {"my_new__song", "_", "my new  song"},
            {"a    b", "  ", "a b"},
            {"a     b", "  ", "a b"},
            {"aabb", "ab", "a b"},
            {"x-y", "-", "x y"},
            {"abc", "abc", " "},
            {"", "_", ""},
            // The window refuses these; they would never run out.
            {"a b", " ", "a b"},
            {"abc", "", "abc"},
        },
        [](const WithText& c) { return RemoveString(q(c.name), q(c.text)); });
}

TEST(NameTransformations, StripString)
{
    // Matches that arise from a removal go as well: "aabb" loses its inner "ab", which leaves
    // "ab", and that goes too. Letter case counts, and an empty search text changes nothing.
    Check<WithText>(
        {
            {"aabb", "ab", ""},
            {"xXx", "x", "X"},
            {"a b  c", " ", "abc"},
            {"{intro}", "{", "intro}"},
            {"abc", "d", "abc"},
            {"", "a", ""},
            {"abc", "", "abc"},
        },
        [](const WithText& c) { return StripString(q(c.name), q(c.text)); });
}

TEST(NameTransformations, TrimName)
{
    // Only spaces are trimmed. A tab at the end stays and also shields the space before it.
    Check<OneName>(
        {{"  a b  ", "a b"}, {"\ta \t", "\ta \t"}, {"\ta ", "\ta"}, {" ", ""}, {"", ""}, {"x", "x"}},
        [](const OneName& c) { return TrimName(q(c.name)); });
}

TEST(NameTransformations, StripDigits)
{
    // Only the digits 0 to 9 go; those of other scripts and the spaces around a number stay.
    Check<OneName>({{"01 - Song 99", " - Song "},
                    {"Track 10", "Track "},
                    {"2024", ""},
                    {"no digits", "no digits"},
                    {"١٢٣ arabic", "١٢٣ arabic"},
                    {"", ""}},
                   [](const OneName& c) { return StripDigits(q(c.name)); });
}

TEST(NameTransformations, SwapArtistTitle)
{
    // The split is at the last dash, so "A - B - C" gives "C - A - B". Both parts are trimmed,
    // joined with " - " and trimmed again: "Title-" has an empty second part and ends as "-
    // Title". A dash in first place doesn't split, and a name without a dash is still trimmed.
    Check<OneName>(
        {
            {"Artist - Title", "Title - Artist"},
            {"Artist-Title", "Title - Artist"},
            {"A - B - C", "C - A - B"},
            {"Title-", "- Title"},
            {"-Intro", "-Intro"},
            {"No Dash Here  ", "No Dash Here"},
            {"", ""},
            {" ", ""},
            {"-", "-"},
            {"a-", "- a"},
        },
        [](const OneName& c) { return SwapArtistTitle(q(c.name)); });
}

TEST(NameTransformations, ReplaceAll)
{
    // The search continues behind the inserted text, so replacing "a" with "aa" ends. Matches
    // don't overlap: in "aaa" the first two letters become "b" and the third stays.
    Check<WithPair>(
        {
            {"banana", "a", "aa", "baanaanaa"},
            {"abc", "cd", "x", "abc"},
            {"banana", "", "x", "banana"},
            {"", "a", "b", ""},
            {"banana", "an", "", "ba"},
            {"aaa", "aa", "b", "ba"},
            {"Song", "song", "X", "Song"},
            {"a b", " ", "_", "a_b"},
            {"ü-ü", "ü", "ue", "ue-ue"},
        },
        [](const WithPair& c) { return ReplaceAll(q(c.name), q(c.search), q(c.replacement)); });
}

TEST(NameTransformations, ReplaceOnce)
{
    // An empty search text puts the replacement in front, where ReplaceAll would leave the name as
    // it is. An empty name stays empty even then.
    Check<WithPair>(
        {
            {"banana", "a", "o", "bonana"},
            {"Song", "", "01 ", "01 Song"},
            {"", "", "x", ""},
            {"banana", "an", "", "bana"},
            {"banana", "x", "y", "banana"},
            {"a", "a", "aa", "aa"},
            {"ab", "abc", "x", "ab"},
        },
        [](const WithPair& c) { return ReplaceOnce(q(c.name), q(c.search), q(c.replacement)); });
}

TEST(NameTransformations, InsertText)
{
    struct Case {
        const char* name;
        const char* text;
        int position;
        const char* expected;
    };
    // The position must be at least 0 and less than the number of characters. At 3 "abc" stays as
    // it is, so text can't be appended this way.
    const Case cases[] = {
        {"abc", "X", 0, "Xabc"},
        {"abc", "X", 2, "abXc"},
        {"abc", "X", 3, "abc"},
        {"abc", "X", 9, "abc"},
        {"abc", "X", -1, "abc"},
        {"", "X", 0, ""},
        {"abc", "", 1, "abc"},
        // positions count characters: one outside the BMP is never split
        {"𝄞abc", "X", 1, "𝄞Xabc"},
        {"a𝄞b", "X", 2, "a𝄞Xb"},
        {"𝄞𝄞", "X", 2, "𝄞𝄞"},
        {"𝄞𝄞", "X", 3, "𝄞𝄞"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(InsertText(q(c.name), q(c.text), c.position), q(c.expected));
    }
}

TEST(NameTransformations, TryThisFirst)
{
    // Combines several steps: separators and signs become spaces, runs of spaces shrink to one,
    // the ends are trimmed and the words capitalised. The exclamation mark is kept.
    Check<OneName>(
        {
            {"01_-_my%20song.{remix}", "01 - My 20song Remix"},
            {"the__beatles  -  help!", "The Beatles - Help!"},
            {"  a=b+c^d$e#f@g~h;i  ", "A B C D E F G H I"},
            {"x20%y", "X Y"},
            {"", ""},
            {" ", ""},
        },
        [](const OneName& c) { return TryThisFirst(q(c.name)); });
}
