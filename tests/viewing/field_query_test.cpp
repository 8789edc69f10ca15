/*
 * Checks field searches, the pairing of files that hold the same song, and the quoting of CSV
 * fields, all on values built in memory. Field searches go from typed text through SplitTerms and
 * Parse to matches, which takes a catalogue record and, where there are any, its tags. Same-song
 * pairs are compared with a list written out by hand and then with SameSongKey over a table of
 * Unicode titles, so that the finder and the key can't drift apart.
 */
#include "support/qt_printers.h"
#include "viewing/csv_export.h"
#include "viewing/field_query.h"
#include "viewing/same_song.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Tags marked as readable, with the texts given as UTF-8 and the length in seconds. The format is
// fixed, as one query asks for it.
AudioFields Song(const char* artist, const char* title, int length, int year = 0)
{
    AudioFields fields;
    fields.readable = true;
    fields.artist = QString::fromUtf8(artist);
    fields.title = QString::fromUtf8(title);
    fields.length = length;
    fields.year = year;
    fields.format = "FLAC";
    return fields;
}

// The terms of one query, already split, and whether the query as a whole matches.
struct QueryCase {
    std::vector<const char*> terms;
    bool matches;
};

} // namespace

TEST(FieldQueryTest, TermsMatchTheirFieldsCaseIgnored)
{
    const CatalogueRecord record{"[192K]", "CD 7", "/music/abba/", "Waterloo (live).flac", 4000000};
    AudioFields fields = Song("ABBA", "Waterloo", 166, 1974);
    fields.track = 1;
    fields.trackTotal = 12;
    // Ranges include both ends, while < and > are strict: a length of 166 passes ">165" and "<167"
    // but neither ">166" nor "<166". Text terms match a part, so "ABB" finds ABBA. "LIVE" occurs
    // in the file name alone, which shows that a bare term searches it. All terms must hold, and
    // the word AND between them adds no condition, since no text here contains it.
    const QueryCase cases[] = {
        {{"artist:abba"}, true},
        {{"artist:ABB"}, true},
        {{"artist:queen"}, false},
        {{"year:1970..1979"}, true},
        {{"year:1974..1974"}, true},
        {{"year:1975..1980"}, false},
        {{"length:>165"}, true},
        {{"length:>166"}, false},
        {{"length:<167"}, true},
        {{"length:<166"}, false},
        {{"format:flac"}, true},
        {{"title:\"waterloo\""}, true},
        {{"\"(live)\""}, true},
        {{"LIVE"}, true},
        {{"waterloo", "AND", "artist:abba", "year:1974..1974"}, true},
        {{"waterloo", "artist:queen"}, false},
        {{"label:cd 7"}, true},
        {{"bitrate:190..200"}, true},
        {{"size:>3999999"}, true},
        {{"track:1"}, true},
        {{"track:1/12"}, true},
        {{"track:>1"}, false},
        {{"directory:/abba/"}, true},
    };
    for (const QueryCase& c : cases) {
        QStringList terms;
        for (const char* term : c.terms)
            terms.append(QString::fromUtf8(term));
        UnreadableTerm error;
        const auto query = FieldQuery::Parse(terms, error);
        // Stops here when a term can't be read, with the parser's reason, because the next check
        // dereferences the query.
        ASSERT_TRUE(query) << terms.join(' ').toStdString() << ": " << error.reason.toStdString();
        EXPECT_EQ(query->matches(record, &fields), c.matches) << terms.join(' ').toStdString();
    }
    // Without tags a tag term matches nothing, and a name term still matches.
    UnreadableTerm error;
    EXPECT_FALSE(FieldQuery::Parse({"artist:abba"}, error)->matches(record, nullptr));
    EXPECT_TRUE(FieldQuery::Parse({"water"}, error)->matches(record, nullptr));
}

TEST(FieldQueryTest, AnUnreadableTermIsToldWithWhy)
{
    // Each term comes with a fragment its reason must contain, so the wording around it is free to
    // change.
    const std::pair<const char*, const char*> cases[] = {
        {"year:abc..", "range"},       {"year:1970..", "range"},           {"length:>ten", "whole number"},
        {"artst:abba", "not a field"}, {"title:>3", "not a number field"}, {"artist:", "nothing"},
    };
    for (const auto& [term, why] : cases) {
        UnreadableTerm error;
        EXPECT_FALSE(FieldQuery::Parse({QString::fromUtf8(term)}, error)) << term;
        // The term comes back just as it was typed, so it can be quoted to the user.
        EXPECT_EQ(error.term, QString::fromUtf8(term));
        EXPECT_TRUE(error.reason.contains(QString::fromUtf8(why)))
            << term << ": " << error.reason.toStdString();
    }
}

TEST(FieldQueryTest, TypedTextIsAFieldSearchOnlyWhenItNamesAField)
{
    // Quotes hold a value with blanks together and stay in the term for Parse to deal with. The
    // double blank gives no empty term.
    EXPECT_EQ(FieldQuery::SplitTerms("artist:\"the who\"  year:1970..1979"),
              QStringList({"artist:\"the who\"", "year:1970..1979"}));
    // One term that names a field is enough, also among plain words.
    EXPECT_TRUE(FieldQuery::NamesAField(FieldQuery::SplitTerms("live artist:abba")));
    // A plain text, colons and all, stays a search of the names.
    EXPECT_FALSE(FieldQuery::NamesAField(FieldQuery::SplitTerms("Blue Train")));
    // This splits into "track", "1:" and "intro". The colon follows the 1, so no term begins with
    // a field name and its colon.
    EXPECT_FALSE(FieldQuery::NamesAField(FieldQuery::SplitTerms("track 1: intro")));
    EXPECT_FALSE(FieldQuery::NamesAField(FieldQuery::SplitTerms("c:\\music")));
}

TEST(SameSongTest, PairsArtistAndTitleWithBlanksAndCaseIgnoredAndLengthsWithinTwoSeconds)
{
    // Closeness in length doesn't carry over: 0 and 1 are 2 seconds apart, 1 and 3 are 1 apart,
    // but 0 and 3 are 3 apart. Songs of the same title can therefore not be treated as one group
    // in which everything pairs.
    const std::vector<AudioFields> songs = {
        Song("ABBA", "Waterloo", 166),    // 0
        Song("  abba ", "WATERLOO", 168), // 1: with 0
        Song("ABBA", "Water  loo", 166),  // 2: another title
        Song("ABBA", "waterloo", 169),    // 3: with 1 only (3 s from 0)
        Song("", "Waterloo", 166),        // 4: no artist, never pairs
        Song("Ábba", "Waterloo", 166),    // 5: another artist
        Song("ABBA", "Water loo", 165),   // 6: with 2
    };
    std::vector<const AudioFields*> fields;
    for (const AudioFields& song : songs)
        fields.push_back(&song);
    // The entry keeps its place in the list, so the positions reported still match those of the
    // files.
    fields.push_back(nullptr); // a file without tags
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    const qint64 all =
        ForEachSameSongPair(fields, [&](qsizetype i, qsizetype j) { pairs.emplace_back(i, j); });
    const std::vector<std::pair<qsizetype, qsizetype>> expected = {{0, 1}, {1, 3}, {2, 6}};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(all, 3);
    pairs.clear();
    // A limit of 1 stops the calls after the first pair, and the return value still counts all
    // three.
    EXPECT_EQ(ForEachSameSongPair(
                  fields, [&](qsizetype i, qsizetype j) { pairs.emplace_back(i, j); }, 1),
              3);
    EXPECT_EQ(pairs.size(), 1u);
}

// Two files pair exactly when their keys are equal, for texts whose blanks and case take more than
// ASCII: every pair of this table is tried.
TEST(SameSongTest, PairsExactlyTheFilesWhoseKeysAreEqual)
{
    // Besides ASCII blanks and case the table has the no-break and the ideographic space, sharp s,
    // the Kelvin sign, the final sigma, and letters that take two UTF-16 units. The checks below
    // refer to titles by position, so new ones belong at the end.
    const char* const titles[] = {
        "Waterloo",
        "waterloo",
        "\tWaterloo\n",
        "Water\u00A0loo",
        "water loo",
        "Water\u3000 loo",
        "STRASSE",
        "stra\u00DFe",
        "Stra\u00DFe",
        "\u212Aelvin",
        "kelvin",
        "\u03A3\u03BF\u03C2",
        "\u03C3\u03BF\u03C3",
        "\U00010400",
        "\U00010428",
        "\U0001D400",
        "\U0001D400 ",
        "a?b",
        " ",
        "",
    };
    std::vector<AudioFields> songs;
    // Artist and length are the same throughout, so the title alone decides.
    for (const char* title : titles)
        songs.push_back(Song("ABBA", title, 166));
    // Set here because well-formed UTF-8, which the table is written in, can't hold a lone
    // surrogate.
    songs[17].title = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"); // a lone surrogate
    std::vector<const AudioFields*> fields;
    // The pointers are taken once songs is complete, as a growing vector would move its elements.
    for (const AudioFields& song : songs)
        fields.push_back(&song);
    std::set<std::pair<qsizetype, qsizetype>> pairs;
    ForEachSameSongPair(fields, [&](qsizetype i, qsizetype j) { pairs.emplace(i, j); });
    for (qsizetype i = 0; i < qsizetype(songs.size()); ++i) {
        for (qsizetype j = i + 1; j < qsizetype(songs.size()); ++j) {
            const QString a = SameSongKey(songs[size_t(i)]);
            // An empty key pairs with nothing, not even with another empty one.
            const bool same = !a.isEmpty() && a == SameSongKey(songs[size_t(j)]);
            // Tested both ways: a pair the keys don't support fails just as a missing one does.
            EXPECT_EQ(pairs.count({i, j}) == 1, same) << titles[i] << " and " << titles[j];
        }
    }
    // The loop above shows only that finder and key agree, which they would also do if neither
    // folded anything. These four pairs must really be found.
    EXPECT_TRUE(pairs.count({0, 1}) && pairs.count({3, 4}) && pairs.count({9, 10}) && pairs.count({13, 14}))
        << "blanks, case and the letters beyond the first plane fold as in the key";
}

TEST(CsvFieldTest, QuotesOnlyWhatMustBeQuoted)
{
    EXPECT_EQ(CsvField("plain text"), "plain text");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    // A quote inside the field is doubled, and the field is then quoted as a whole.
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    // A carriage return alone is enough to need quotes, without a line feed.
    EXPECT_EQ(CsvField("cr\r"), "\"cr\r\"");
    // Letters beyond ASCII need no quotes and come out as UTF-8.
    EXPECT_EQ(CsvField(QString::fromUtf8("Ünïcødé")), QString::fromUtf8("Ünïcødé").toUtf8());
}
