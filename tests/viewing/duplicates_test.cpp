/*
 * Checks the search for records whose file names agree in full or in their last characters, both
 * as the index pairs ForEachDuplicatePair hands out and as the table rows, status texts and boxes
 * ShowDuplicates makes of them. The expected pairs come mostly from a plain loop over all pairs,
 * which fixes the order as well: by the first record, then by the second. The fixture tests put
 * records in the state, run the search against a scripted host and read back the table and what
 * the host noted. A data file has to be named and present before that, or the search is refused.
 * The DuplicatePairs tests call the finder directly and swap in poor hash functions to show that
 * the result doesn't depend on the hash.
 */
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "viewing/duplicates.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// The size is the length of the name in UTF-16 units, so "A.mp3" gets 5, a value a test can
// predict and read back from the size column. The directory is what tells records of the same name
// apart.
CatalogueRecord rec(const QString& name, const QString& dir = "/music/")
{
    return CatalogueRecord{{}, {}, dir, name, qint64(name.size())};
}

// Each row as "directory|name", a separator row as "".
QStringList shownRows(const CatalogueTable& table)
{
    // A separator turns into a null QString, which Qt compares equal to "", so tests may write
    // either.
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows << (table.isSeparator(row) ? QString()
                                        : table.cell(row, CatalogueTable::DirectoryColumn) + "|" +
                                              table.cell(row, CatalogueTable::NameColumn));
    return rows;
}

// The finder's result as the plain loop over all pairs gives it.
QStringList allPairsRows(const RecordTable& records, qsizetype keyLength)
{
    // A negative length takes the whole name. right() also gives the whole name when it is shorter
    // than the length asked for, so short names compare in full. It counts UTF-16 units, which are
    // the same as characters only inside the BMP; keep names beyond it out of the lists given to
    // this helper.
    auto key = [&](const CatalogueRecord& r) {
        return keyLength < 0 ? r.FileName : r.FileName.right(keyLength);
    };
    QStringList rows;
    // Starting j after i keeps a record from pairing with itself and gives each pair once, earlier
    // record first. Three equal names at 0, 1 and 2 give 0-1, 0-2, 1-2, which is nine rows with
    // the separators.
    for (size_t i = 0; i < records.size(); ++i)
        for (size_t j = i + 1; j < records.size(); ++j)
            if (key(records[i]) == key(records[j]))
                rows << records[i].Directory + "|" + records[i].FileName
                     << records[j].Directory + "|" + records[j].FileName << QString();
    return rows;
}

// From the strictest to the loosest. The expected values in DuplicateKeyRules are matched to these
// by index, so the order must stay as it is.
const DuplicateStrength kStrengths[] = {DuplicateStrength::ExactMatch, DuplicateStrength::NotSoExact,
                                        DuplicateStrength::AnyPossibleMatch};

// Starts each test with a list that counts as open, so that a search gets past its check for the
// data file.
class DuplicatesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines after it already use its helpers.
        ProgramFolderTest::SetUp();
        // Text file, data file, settings file. The settings file is named but not written, and the
        // searches run all the same.
        state.openList = {path("list.txt"), "listl.dat", "lists.dat"};
        // One byte is enough: the search takes its records from state.records and needs this file
        // to exist, not to hold a list.
        writeFile("Data/listl.dat", "x");
    }

    ScriptedHost host;
};

// Two names and whether they pair at each strength. The names are UTF-8, turned into QString when
// the records are made.
struct KeyCase {
    const char* a;
    const char* b;
    // In the order of kStrengths. A looser strength compares a shorter tail, so a true is followed
    // by trues.
    bool exact, notSoExact, anyPossible;
    // googletest finds this by argument-dependent lookup and prints the two names for a case,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* out)
    {
        *out << '"' << c.a << "\" / \"" << c.b << '"';
    }
};

// Combines the fixture with the case table, so each case runs on a fixture object of its own.
class DuplicateKeyRules : public DuplicatesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DuplicateKeyRules, PairsWhenTheKeysAgreeCaseCounting)
{
    const KeyCase& c = GetParam();
    const bool expected[] = {c.exact, c.notSoExact, c.anyPossible};
    // The three searches share one state and host, so each must also replace the rows and the
    // status the one before it left.
    for (int s = 0; s < 3; ++s) {
        state.records = {rec(QString::fromUtf8(c.a), "/one/"), rec(QString::fromUtf8(c.b), "/two/")};
        ShowDuplicates(state, host, kStrengths[s]);
        // One pair takes three rows: the two records and a separator.
        EXPECT_EQ(state.table.rowCount(), expected[s] ? 3 : 0)
            << c.a << " / " << c.b << " strength " << s + 1;
        EXPECT_EQ(host.status,
                  expected[s] ? "Found 1 possible duplicate(s)." : "Found 0 possible duplicate(s).");
    }
}

// The loosest key is 12 characters: "Artist A - Greatest.mp3" and "Zzz Greatest.mp3" both end in
// "Greatest.mp3", which is exactly 12, and so pair there and not at 22. In the last case each name
// has 22 characters but 23 UTF-16 units; a key cut by units would lose the leading A or B and pair
// the two names at the middle strength, where they must stay apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateKeyRules,
    ::testing::Values(
        KeyCase{"Song.mp3", "Song.mp3", true, true, true},
        KeyCase{"Song.mp3", "song.MP3", false, false, false},
        KeyCase{"01 - Some Long Title Here.mp3", "02 - Some Long Title Here.mp3", false, true, true},
        KeyCase{"01 - Some Long Title Here.mp3", "02 - Some Long Title HERE.mp3", false, false, false},
        // 22 characters against the same 22 behind one more
        KeyCase{"Band - Night Drive.mp3", "XBand - Night Drive.mp3", false, true, true},
        // 21 characters or fewer: the whole name is the 22-character key
        KeyCase{"1 Short title x.mp3", "2 Short title x.mp3", false, false, true},
        KeyCase{"Artist A - Greatest.mp3", "Zzz Greatest.mp3", false, false, true},
        KeyCase{"Greatest.mp3", "Zzz Greatest.mp3", false, false, true},
        // shorter than 12: only the identical name matches
        KeyCase{"ab.mp3", "xab.mp3", false, false, false}, KeyCase{"ab.mp3", "ab.mp3", true, true, true},
        // the keys count characters: here the 22nd from the end is A or B, after one outside the BMP
        KeyCase{"A𝄞ong of the night.mp3", "B𝄞ong of the night.mp3", false, false, true}));

TEST_F(DuplicatesTest, PairsComeInTheOrderOfTheAllPairsLoop)
{
    // Few distinct names, prefixes and tails, so every strength finds many overlapping groups.
    const QStringList prefixes = {"", "01 ", "02 ", "Artist - ", "The Other Band Live - "};
    // "Song" and "song", like the two extensions below, differ in case alone and must not fall
    // into one group.
    const QStringList bases = {"Song", "song", "Night Drive Extended Mix", "Intro",
                               "A Rather Long Title Of A Track"};
    const QStringList extensions = {".mp3", ".MP3"};
    // The fixed seed gives the same list on every run of a build, so a failure can be repeated.
    std::mt19937 random(20261222);
    auto pick = [&](const QStringList& from) { return from[int(random() % from.size())]; };
    RecordTable records;
    // The numbered directory makes each record's row unique, so the comparison of rows also shows
    // which of several equal names was paired.
    for (int i = 0; i < 300; ++i)
        records.push_back(
            rec(pick(prefixes) + pick(bases) + pick(extensions), QStringLiteral("/d%1/").arg(i)));

    for (DuplicateStrength strength : kStrengths) {
        state.records = records;
        ShowDuplicates(state, host, strength);
        const QStringList expected = allPairsRows(records, DuplicateKeyLength(strength));
        // Guards against a comparison of nearly empty lists. There are at most 5 * 5 * 2 = 50
        // names for 300 records, so even an even spread of 6 to a name gives 50 * 15 = 750 pairs,
        // or 2250 rows.
        ASSERT_GT(expected.size(), 300);
        EXPECT_EQ(shownRows(state.table), expected) << "strength " << int(strength);
        EXPECT_EQ(host.status, QStringLiteral("Found %1 possible duplicate(s).").arg(expected.size() / 3));
        // The host gets one yield per pair found.
        EXPECT_EQ(host.yields, expected.size() / 3);
        // The host outlives the loop and its yields add up, so they start again for the next
        // strength.
        host.yields = 0;
    }
}

TEST(DuplicatePairs, HashesThatCollideStillGiveThePairsOfTheAllPairsLoop)
{
    // The finder compares texts only where hashes agree; hashes that agree for unequal keys (all
    // of them, or by length or last letter) must give neither more nor other pairs nor another order.
    using Hash = quint64 (*)(QStringView);
    // From the real hash to the worst: one value for all keys, three values by length, and the
    // last letter. The names all end in "3" or are empty, so the last one gives 51 % 4 = 3 for
    // every key but the empty one, which gets 7. back() may not be called on an empty view, hence
    // the test before it.
    const Hash hashes[] = {
        HashDuplicateKey,
        [](QStringView) -> quint64 { return 0; },
        [](QStringView key) -> quint64 { return quint64(key.size() % 3); },
        [](QStringView key) -> quint64 { return key.isEmpty() ? 7 : key.back().unicode() % 4; },
    };
    // Includes names that differ in case alone, names with a common tail, one shorter than the
    // 12-character key, and an empty one, whose key is empty at every strength and still pairs
    // with its equals.
    const QStringList names = {"Song.mp3",
                               "song.mp3",
                               "Song.MP3",
                               "Intro.mp3",
                               "A Rather Long Title.mp3",
                               "B Rather Long Title.mp3",
                               "x.mp3",
                               "",
                               "Night Drive Extended Mix.mp3"};
    std::mt19937 random(20261223);
    // Enough distinct keys that the finder's table grows while it fills.
    RecordTable records;
    for (int i = 0; i < 3000; ++i) {
        QString name = names[int(random() % names.size())];
        // About half of the names get a number in front. That makes many distinct whole names
        // while their tails still agree at the shorter key lengths.
        if (random() % 2)
            name = QStringLiteral("%1 ").arg(random() % 900) + name;
        records.push_back(rec(name, QStringLiteral("/d%1/").arg(i)));
    }
    for (DuplicateStrength strength : kStrengths) {
        const qsizetype keyLength = DuplicateKeyLength(strength);
        const auto key = [&](size_t i) {
            return keyLength < 0 ? records[i].FileName : records[i].FileName.right(keyLength);
        };
        // Kept as index pairs, since the finder reports positions in the record table.
        std::vector<std::pair<qsizetype, qsizetype>> expected;
        for (size_t i = 0; i < records.size(); ++i)
            for (size_t j = i + 1; j < records.size(); ++j)
                if (key(i) == key(j))
                    expected.emplace_back(qsizetype(i), qsizetype(j));
        // Also makes sure that the limit of 1000 below really cuts the pairs short.
        ASSERT_GT(expected.size(), 3000u);
        for (Hash hash : hashes) {
            // Once with a limit that just lets everything through, once with one that stops early.
            for (qint64 limit : {qint64(expected.size()), qint64(1000)}) {
                std::vector<std::pair<qsizetype, qsizetype>> pairs;
                // The limit holds back calls, not the count: the return value is the number of all
                // pairs in both rounds.
                const qint64 all = ForEachDuplicatePair(
                    records, keyLength, [&](qsizetype i, qsizetype j) { pairs.emplace_back(i, j); }, limit,
                    hash);
                EXPECT_EQ(all, qint64(expected.size())) << int(strength);
                // Has to stop the test on failure, because the comparison below reads as many
                // entries of expected as there are pairs.
                ASSERT_EQ(pairs.size(), size_t(limit)) << int(strength);
                EXPECT_TRUE(std::equal(pairs.begin(), pairs.end(), expected.begin())) << int(strength);
            }
        }
    }
}

TEST(DuplicatePairs, AListHashedInStretchesGivesEveryPairInOrder)
{
    // Long enough that the keys are hashed and grouped on several threads: a record hashed by no
    // stretch, or twice with another's key, or a group split between parts, would lose or gain pairs.
    RecordTable records;
    // 7919 and 40009 have no common factor, so records share a name exactly when their positions
    // differ by a multiple of 40009. Equal names thus lie far apart in the list. With 120000 = 2 *
    // 40009 + 39982, 39982 names come three times and 27 twice, which makes 39982 * 3 + 27 =
    // 119973 pairs. The product stays below 2^31.
    for (int i = 0; i < 120000; ++i)
        records.push_back(
            rec(QStringLiteral("%1 Track.mp3").arg((i * 7919) % 40009), QStringLiteral("/d%1/").arg(i)));
    // Grouping by name stands in for the loop over all pairs, which would need about 7.2 billion
    // comparisons here.
    QHash<QString, std::vector<qsizetype>> groups;
    for (size_t i = 0; i < records.size(); ++i)
        groups[records[i].FileName].push_back(qsizetype(i));
    std::vector<std::pair<qsizetype, qsizetype>> expected;
    // The positions in a group were added in rising order, so taking those after i gives the same
    // order as the loop over all pairs.
    for (size_t i = 0; i < records.size(); ++i)
        for (qsizetype j : groups[records[i].FileName])
            if (j > qsizetype(i))
                expected.emplace_back(qsizetype(i), j);
    ASSERT_GT(expected.size(), 100000u);
    // The keys are grouped in parts of the hash range: hashes that agree but in their low bits
    // (unequal keys in one part), or in their high bits (everything in the first part).
    using Hash = quint64 (*)(QStringView);
    // Each mask leaves 20 of the 64 bits, at the top or at the bottom.
    const Hash hashes[] = {
        HashDuplicateKey,
        [](QStringView key) -> quint64 { return HashDuplicateKey(key) & 0xFFFFF00000000000ULL; },
        [](QStringView key) -> quint64 { return HashDuplicateKey(key) & 0xFFFFF; },
    };
    for (Hash hash : hashes) {
        std::vector<std::pair<qsizetype, qsizetype>> pairs;
        // A key length of -1 compares whole names, and the largest qint64 as limit holds nothing
        // back.
        const qint64 all = ForEachDuplicatePair(
            records, -1, [&](qsizetype i, qsizetype j) { pairs.emplace_back(i, j); },
            std::numeric_limits<qint64>::max(), hash);
        EXPECT_EQ(all, qint64(expected.size()));
        EXPECT_TRUE(pairs == expected);
    }
}

TEST(DuplicatePairs, TheCountOfAllPairsComesOnceBeforeTheFirstPair)
{
    // "a.mp3" stands at 0, 2 and 3, which gives the pairs 0-2, 0-3 and 2-3.
    const RecordTable records = {rec("a.mp3"), rec("b.mp3"), rec("a.mp3"), rec("a.mp3"), rec("c.mp3")};
    QStringList calls;
    // With a limit of 2 the pair 2-3 is not handed out, but it is counted, both in the announced
    // total and in the return value.
    const qint64 all = ForEachDuplicatePair(
        records, -1, [&](qsizetype i, qsizetype j) { calls << QStringLiteral("%1-%2").arg(i).arg(j); }, 2,
        HashDuplicateKey, [&](qint64 pairs) { calls << QStringLiteral("all %1").arg(pairs); });
    EXPECT_EQ(all, 3);
    EXPECT_EQ(calls, QStringList({"all 3", "0-2", "0-3"}));
}

TEST_F(DuplicatesTest, TheRunningStatusIsThatOfThePairWhereTheHostLooks)
{
    // A host that shows the status line only every other yield sees the text of the pair just
    // found then; the texts in between are never built, the last status is the count as always.
    state.records = {rec("A.mp3", "/1/"), rec("A.mp3", "/2/"), rec("A.mp3", "/3/"), rec("B.mp3", "/4/"),
                     rec("B.mp3", "/5/")};
    // The pairs come as A, A, A, B with a yield for each, so the host looks at the second and the
    // fourth. The texts for matches 1 and 3 must not turn up in the list.
    host.statusShownEvery = 2;
    ShowDuplicates(state, host, DuplicateStrength::ExactMatch);
    EXPECT_EQ(host.statuses,
              QStringList({"Searching . . . ", "Searching. . . 2 match found - A.mp3",
                           "Searching. . . 4 match found - B.mp3", "Found 4 possible duplicate(s)."}));
    EXPECT_EQ(state.table.rowCount(), 12);
}

TEST_F(DuplicatesTest, ThreeRowsPerPairWithProgressInTheStatusLine)
{
    state.records = {rec("A.mp3", "/1/"), rec("B.mp3", "/2/"), rec("A.mp3", "/3/")};
    // Sorting is on beforehand because the search has to turn it off: sorted rows would pull the
    // pairs and their separators apart.
    state.table.setSortingEnabled(true);
    ShowDuplicates(state, host, DuplicateStrength::ExactMatch);
    EXPECT_EQ(shownRows(state.table), QStringList({"/1/|A.mp3", "/3/|A.mp3", ""}));
    EXPECT_FALSE(state.table.sortingEnabled());
    EXPECT_EQ(host.statuses, QStringList({"Searching . . . ", "Searching. . . 1 match found - A.mp3",
                                          "Found 1 possible duplicate(s)."}));
    EXPECT_EQ(state.table.cell(1, CatalogueTable::SizeColumn), "5");
    // The busy state was entered once, not nested, and left again.
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.maxBusyDepth, 1);

    // B sharing the name too gives every pair, the earlier record first.
    state.records[1].FileName = "A.mp3";
    // A second search on the same table replaces the three rows of the first.
    ShowDuplicates(state, host, DuplicateStrength::ExactMatch);
    EXPECT_EQ(shownRows(state.table), QStringList({"/1/|A.mp3", "/2/|A.mp3", "", "/1/|A.mp3", "/3/|A.mp3", "",
                                                   "/2/|A.mp3", "/3/|A.mp3", ""}));
    EXPECT_EQ(host.status, "Found 3 possible duplicate(s).");
}

TEST_F(DuplicatesTest, AManyTimesRepeatedNameGivesEveryPair)
{
    // 200 copies: 19900 pairs, well beyond the 16-bit counters of old.
    for (int i = 0; i < 200; ++i)
        state.records.push_back(rec("Same.mp3", QStringLiteral("/%1/").arg(i)));
    // A name of its own, which must not pair even at the loosest strength.
    state.records.push_back(rec("Last.mp3"));
    ShowDuplicates(state, host, DuplicateStrength::AnyPossibleMatch);
    EXPECT_EQ(host.status, "Found 19900 possible duplicate(s).");
    ASSERT_EQ(state.table.rowCount(), 3 * 19900);
    // The last pair fills the last three rows: record 198, record 199, separator.
    EXPECT_EQ(state.table.cell(3 * 19900 - 3, CatalogueTable::DirectoryColumn), "/198/");
    EXPECT_EQ(state.table.cell(3 * 19900 - 2, CatalogueTable::DirectoryColumn), "/199/");
}

TEST_F(DuplicatesTest, PastTheShownLimitThePairsAreCountedAndTheUserIsTold)
{
    for (int i = 0; i < 200; ++i)
        state.records.push_back(rec("Same.mp3", QStringLiteral("/%1/").arg(i)));
    const QStringList all = allPairsRows(state.records, -1);
    // The smallest limit, one in the middle, and one short of all 19900 pairs.
    for (const qint64 limit : {qint64(1), qint64(250), qint64(19899)}) {
        SCOPED_TRACE(limit);
        // The host keeps its messages from round to round, and each round expects exactly one.
        host.messages.clear();
        ShowDuplicates(state, host, DuplicateStrength::ExactMatch, limit);
        // The first pairs of the all-pairs order, the count of all of them, and one word about it.
        EXPECT_EQ(shownRows(state.table), all.mid(0, 3 * limit));
        EXPECT_EQ(host.status, "Found 19900 possible duplicate(s).");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, "View Duplicate Files");
        EXPECT_EQ(host.messages[0].text,
                  QStringLiteral("Only the first %1 of the 19900 possible duplicates are shown.").arg(limit));
        EXPECT_EQ(host.messages[0].icon, Icon::Information);
    }
    // At the limit exactly, everything is shown and nothing is said.
    host.messages.clear();
    // The limit is inclusive: a list with just as many pairs as the limit counts as shown in full.
    ShowDuplicates(state, host, DuplicateStrength::ExactMatch, 19900);
    EXPECT_EQ(shownRows(state.table), all);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(DuplicatesTest, EmptyAndOneRecordListsGiveNoPairs)
{
    const std::vector<RecordTable> cases = {{}, {rec("a.mp3")}};
    for (const RecordTable& records : cases) {
        state.records = records;
        // An old row is put in the table first, so that no rows afterwards means the search
        // cleared it.
        state.table.fillFromRecords({rec("old.mp3")});
        ShowDuplicates(state, host, DuplicateStrength::ExactMatch);
        EXPECT_EQ(state.table.rowCount(), 0);
        EXPECT_EQ(host.status, "Found 0 possible duplicate(s).");
    }
}

TEST_F(DuplicatesTest, AMissingDataFileRefusesAndLeavesTheTable)
{
    struct Case {
        const char* what;
        OpenList openList;
    };
    const Case cases[] = {
        {"data file deleted", {path("list.txt"), "gonel.dat", "gones.dat"}},
        {"no list ever opened", {}},
    };
    for (const Case& c : cases) {
        // A new host per case, so the counts of messages and statuses start from nothing.
        ScriptedHost fresh;
        state.openList = c.openList;
        // Two records that would pair: a search that went ahead in spite of the missing file would
        // show in the table.
        state.records = {rec("a.mp3"), rec("a.mp3")};
        state.table.fillFromRecords({rec("shown.mp3")});
        fresh.setStatus("before");
        ShowDuplicates(state, fresh, DuplicateStrength::NotSoExact);
        ASSERT_EQ(fresh.messages.size(), 1u) << c.what;
        EXPECT_EQ(fresh.messages[0].title, "View Duplicate Files");
        EXPECT_EQ(fresh.messages[0].text, "Data file not found. Cannot continue.");
        EXPECT_EQ(fresh.messages[0].icon, Icon::Stop);
        EXPECT_EQ(fresh.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(shownRows(state.table), QStringList({"/music/|shown.mp3"}));
        EXPECT_EQ(fresh.statuses, QStringList({"before"}));
        // The refusal comes before the busy state is ever entered.
        EXPECT_EQ(fresh.maxBusyDepth, 0);
    }
}

TEST_F(DuplicatesTest, AfterCloseTheLastDataFileStillLetsItRunOnTheEmptyTable)
{
    // The data file written in SetUp still exists under the name that stays, so the check for it
    // passes and the search runs over no records.
    state.openList.path.clear(); // Close keeps the companion names
    state.records.clear();
    ShowDuplicates(state, host, DuplicateStrength::ExactMatch);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.status, "Found 0 possible duplicate(s).");
}

} // namespace
