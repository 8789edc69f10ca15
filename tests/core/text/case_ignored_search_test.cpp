/*
 * Holds a prepared case-insensitive search to the answers of QString::contains, worked out for
 * each pair while the test runs. No expected results are written down, so a new text or part needs
 * only its own entry in a list and is then tried against everything in the other.
 */
#include "core/text/case_ignored_search.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every part sought in every text finds what Qt's case-insensitive contains finds: ASCII letters
// and the signs beside them, characters outside ASCII that fold into it or into each other, stray
// bytes kept as lone surrogates, a character beyond the BMP, and the edges of the text.
TEST(CaseIgnoredSearchTest, FindsExactlyWhatQtsCaseInsensitiveContainsFinds)
{
    // A low surrogate without its high half is not valid UTF-16 text, yet it must be found like
    // any other unit; it stands in both lists.
    const QString lone = QString(QChar(0xDC80)); // a stray byte of a file name
    // "@" and "`" differ by the same single bit as "A" and "a", and so do "[" and "{", so folding
    // by that bit alone would wrongly match them. "rocrock" makes a search for "rock" start again
    // after failing at its fourth character, and "AaAaAb" does the same with overlapping
    // beginnings: "aab" is found only at offset 3.
    const QStringList texts = {"",
                               "a",
                               "@",
                               "[x]",
                               "Hard Rock.mp3",
                               "14 - Song.MP3",
                               "@[`{",
                               "tab\there\r\n\\x",
                               "\u212Aelvin.mp3",
                               "Ma\u017Fs.mp3",
                               "MASS",
                               "Stra\u00DFe",
                               "STRASSE",
                               "\u0130stanbul",
                               "istanbul",
                               "\u00DCn\u00EFcode",
                               "unicode",
                               "n\u00E4ming " + lone + "k.mp3",
                               "x\U0001D11Ey",
                               "ends with rock",
                               "rocrock",
                               "ROCK",
                               "\u03A3\u03C3\u03C2",
                               "AaAaAb"};
    // The last two parts test the length limit against "Hard Rock.mp3": one is a character longer
    // than that text, the other exactly as long.
    const QStringList parts = {"a",
                               "A",
                               "rock",
                               "ROCK",
                               "14 - ",
                               "@",
                               "`",
                               "[",
                               "{",
                               "k",
                               "K",
                               "kelvin",
                               "s",
                               "mass",
                               "ss",
                               "i",
                               "ist",
                               "\t",
                               "\\",
                               "\r\n",
                               "mp3",
                               "e.mp3",
                               "rocrock",
                               "aab",
                               "aaab",
                               "x",
                               "y",
                               "ROCK!",
                               "\u00FC",
                               "\u00DCN",
                               "\u212A",
                               "\u03C3",
                               lone,
                               "\U0001D11E",
                               "hard rock.mp3x",
                               "hard rock.mp3"};
    for (const QString& part : parts) {
        // One search serves all the texts in turn, so anything it carried over from one text would
        // spoil the answer for the next.
        const CaseIgnoredSearch search(part);
        for (const QString& text : texts)
            EXPECT_EQ(search.foundIn(text), text.contains(part, Qt::CaseInsensitive))
                << "part \"" << part.toStdString() << "\" in \"" << text.toStdString() << '"';
    }
}

} // namespace
