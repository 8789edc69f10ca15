/*
 * Checks the two searches over a catalogue held in memory: SearchList looks for a substring in
 * file names, SearchDisk compares whole disk labels. A test fills state.records, queues answers in
 * the scripted host, runs a search, then reads the result from state.table and from what the host
 * recorded: prompts, messages, statuses, yields and busy depth. Parameterised cases pin down the
 * matching rules, while the single tests cover sort order, progress, large lists and the ways a
 * search can stop early. Answers must be queued before the call, and a test running two searches
 * shares one queue between them.
 */
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "support/table_texts.h"
#include "viewing/search.h"

#include <gtest/gtest.h>

namespace {

// Fills the record by position: bit rate, label, directory, name, size. The fixed "[128K]" and
// 1000 are read back as cell texts by the test that checks all five fields, so change them
// together.
CatalogueRecord rec(const QString& name, const QString& label = {}, const QString& dir = "/music/")
{
    return CatalogueRecord{QStringLiteral("[128K]"), label, dir, name, 1000};
}

// GoogleTest builds a new fixture for each test, so queued answers, recorded statuses and the open
// list do not carry over from one test to the next.
class SearchTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // Must come first, because openList() relies on the path and file helpers of the base
        // fixture.
        ProgramFolderTest::SetUp();
        openList();
    }

    // An open list with a data file; the searches only test that it is there.
    void openList()
    {
        state.openList = {path("list.txt"), "listl.dat", "lists.dat"};
        writeFile("Data/listl.dat", "x");
    }

    ScriptedHost host;
};

struct NameCase {
    const char* query;
    std::vector<const char*> names;
    QStringList expected; // sorted by name
    // GoogleTest finds this through argument-dependent lookup and uses it to name the parameter in
    // its output. The quotes keep leading and trailing blanks visible, as in " song" and "song ".
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.query << '"'; }
};

class NameSearchRules : public SearchTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameSearchRules, MatchesOneSubstringOfTheNameWithCaseIgnored)
{
    // The records all carry label "Rock" and directory "/rock/Beatles/", so a search that looked
    // beyond the name would return extra rows for the queries "beatles" and "Rock".
    for (const char* name : GetParam().names)
        state.records.push_back(rec(QString::fromUtf8(name), "Rock", "/rock/Beatles/"));
    host.inputs.push_back(QString::fromUtf8(GetParam().query));
    SearchList(state, host);
    EXPECT_EQ(ColumnTexts(state.table), GetParam().expected);
    EXPECT_EQ(host.status, QStringLiteral("Total %1 matched file(s) found").arg(GetParam().expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameSearchRules,
    ::testing::Values(
        NameCase{"mp3",
                 {"b.MP3", "a.mp3", "c.wav", "mp3 list.txt", "d.Mp3"},
                 {"a.mp3", "b.MP3", "d.Mp3", "mp3 list.txt"}},
        NameCase{"ROCK", {"Hard rock.mp3", "Rocket.mp3", "Roc k.mp3"}, {"Hard rock.mp3", "Rocket.mp3"}},
        // Not split into words and not trimmed: blanks match blanks only.
        NameCase{"my song", {"My Song.mp3", "MySong.mp3", "Song my.mp3"}, {"My Song.mp3"}},
        NameCase{" song", {"My Song.mp3", "Song.mp3"}, {"My Song.mp3"}},
        NameCase{"song ", {"My Song.mp3", "Song 2.mp3"}, {"Song 2.mp3"}},
        // Directory and label are not searched.
        NameCase{"beatles", {"Help.mp3", "Yesterday.mp3"}, {}}, NameCase{"Rock", {"Help.mp3"}, {}},
        NameCase{"Ünïcode", {"ünïcode Ärger.mp3", "unicode.mp3"}, {"ünïcode Ärger.mp3"}}));

struct LabelCase {
    const char* query;
    std::vector<const char*> labels;
    // A count is enough here, and a list of names would not help: the records are all called
    // "a.mp3", so the rows differ only in their label.
    qsizetype expected;
    friend void PrintTo(const LabelCase& c, std::ostream* out) { *out << '"' << c.query << '"'; }
};

class DiskSearchRules : public SearchTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(DiskSearchRules, MatchesTheWholeLabelLowerCased)
{
    for (const char* label : GetParam().labels)
        state.records.push_back(rec("a.mp3", QString::fromUtf8(label)));
    host.inputs.push_back(QString::fromUtf8(GetParam().query));
    SearchDisk(state, host);
    // A wrong count ends the test here. The loop below then checks which labels got in, ignoring
    // case but not blanks: for "Rock", a row "ROCK" passes and a row "Rock " fails.
    ASSERT_EQ(state.table.rowCount(), GetParam().expected);
    for (int row = 0; row < state.table.rowCount(); ++row)
        EXPECT_EQ(state.table.cell(row, CatalogueTable::DiskLabelColumn).toLower(),
                  QString::fromUtf8(GetParam().query).toLower());
    EXPECT_EQ(host.status,
              QStringLiteral("Done! Total: %1 files. Refresh to reload list.").arg(GetParam().expected));
}

// In the first case only "ROCK" and "rock" equal the query once lower-cased, which gives 2. The
// others differ by a blank, by further text or by being empty. With the query "Rock " the trailing
// blank counts, so only "ROCK " matches, and neither no blank nor two blanks will do.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskSearchRules,
    ::testing::Values(LabelCase{"Rock", {"ROCK", "rock", "Rock ", "Rock Vol 2", " Rock", ""}, 2},
                      LabelCase{"cd1", {"CD1", "Cd1", "CD10", "cd", "xcd1"}, 2},
                      LabelCase{"Rock ", {"Rock", "ROCK ", "Rock  "}, 1}, LabelCase{"none", {"CD1", ""}, 0}));

TEST_F(SearchTest, NameSearchShowsItsProgressThenTheMatchesSortedByName)
{
    state.records = {rec("zeta song.mp3"), rec("other.mp3"), rec("Alpha Song.mp3", "CD1", "/cd/"),
                     rec("beta song.mp3")};
    state.table.setSortOrder(Qt::DescendingOrder); // the table's present direction is kept
    state.table.setSortingEnabled(true);
    host.inputs.push_back("song");
    SearchList(state, host);

    // An assertion that stops the test, since the next lines index the first prompt.
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Search List");
    EXPECT_EQ(host.prompts[0].prompt, "Enter word(s) to search.");
    EXPECT_EQ(host.prompts[0].proposed, "");
    // Progress is reported per match, not per record: four records with three matches give three
    // "Found" lines and then the total. The two blanks after "Found" are part of the expected
    // text.
    EXPECT_EQ(host.statuses,
              QStringList({"Found  1", "Found  2", "Found  3", "Total 3 matched file(s) found"}));
    EXPECT_EQ(ColumnTexts(state.table), QStringList({"zeta song.mp3", "beta song.mp3", "Alpha Song.mp3"}));
    EXPECT_TRUE(state.table.sortingEnabled());
    EXPECT_EQ(state.table.sortColumn(), CatalogueTable::NameColumn);
    // A match shows all five fields.
    const int alpha = 2;
    EXPECT_EQ(state.table.cell(alpha, CatalogueTable::DirectoryColumn), "/cd/");
    EXPECT_EQ(state.table.cell(alpha, CatalogueTable::SizeColumn), "1000");
    EXPECT_EQ(state.table.cell(alpha, CatalogueTable::BitRateColumn), "[128K]");
    EXPECT_EQ(state.table.cell(alpha, CatalogueTable::DiskLabelColumn), "CD1");
    // Unlike the disk search, the name search does not yield to the host. The depth of 0 with a
    // maximum of 1 shows that the busy state was entered, not nested, and left again.
    EXPECT_EQ(host.yields, 0);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.maxBusyDepth, 1);
    EXPECT_EQ(state.records.size(), 4u);
}

TEST_F(SearchTest, DiskSearchYieldsOncePerRecordAndCountsInItsStatus)
{
    // The matches are stored as b, then a, so the expected order a, b shows that the result is
    // sorted by name and not left in record order.
    state.records = {rec("b.mp3", "CD1"), rec("c.mp3", "CD2"), rec("a.mp3", "cd1")};
    host.inputs.push_back("Cd1");
    SearchDisk(state, host);

    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Search For A Disk");
    EXPECT_EQ(host.prompts[0].prompt, "Enter disk label to search.");
    EXPECT_EQ(host.statuses, QStringList({"Found  1 file(s)", "Found  2 file(s)",
                                          "Done! Total: 2 files. Refresh to reload list."}));
    EXPECT_EQ(ColumnTexts(state.table), QStringList({"a.mp3", "b.mp3"}));
    // One yield per record looked at, matching or not: three records, two matches, three yields.
    EXPECT_EQ(host.yields, 3);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(SearchTest, ManyMatchesAllReachTheTable)
{
    // Padding to five digits makes text order equal numeric order, so the last row, 4999, must
    // hold "04999 hit.mp3".
    for (int i = 0; i < 5000; ++i)
        state.records.push_back(rec(QStringLiteral("%1 hit.mp3").arg(i, 5, 10, QLatin1Char('0')), "CD"));
    // Used from the front: "HIT" answers the name search and "cd" the disk search.
    host.inputs = {"HIT", "cd"};
    SearchList(state, host);
    ASSERT_EQ(state.table.rowCount(), 5000);
    EXPECT_EQ(state.table.cell(4999, CatalogueTable::NameColumn), "04999 hit.mp3");
    SearchDisk(state, host);
    EXPECT_EQ(state.table.rowCount(), 5000);
    EXPECT_EQ(host.status, "Done! Total: 5000 files. Refresh to reload list.");
}

TEST_F(SearchTest, AListTooBigForOneThreadShowsItsMatchesInRecordOrder)
{
    // Equal names keep the order they came in, so the directories show the order of the matches.
    const int total = 120000;
    QStringList directories;
    for (int i = 0; i < total; ++i) {
        const QString directory = QStringLiteral("/d%1/").arg(i, 6, 10, QLatin1Char('0'));
        // Multiples of 7 below 120000 give 17143 hits, the last at 119994. The final record,
        // 119999, is not a multiple and is added by the second condition, so a search that dropped
        // the end of the list would be noticed. That makes 17144 hits.
        const bool hit = i % 7 == 0 || i == total - 1;
        // Hits and misses differ only in the umlaut, and the query is in lower case, so the search
        // has to fold the case of non-ASCII letters without treating Ä as A.
        state.records.push_back(rec(
            hit ? QStringLiteral("Song \u00c4RGER.mp3") : QStringLiteral("Song ARGER.mp3"), "CD", directory));
        if (hit)
            directories << directory;
    }
    host.inputs.push_back(QStringLiteral("\u00e4rger"));
    SearchList(state, host);
    EXPECT_EQ(ColumnTexts(state.table, CatalogueTable::DirectoryColumn), directories);
    // One status per hit plus the closing total, 17145 in all. The last progress line therefore
    // sits at index 17143 and reads "Found  17144".
    ASSERT_EQ(host.statuses.size(), directories.size() + 1);
    EXPECT_EQ(host.statuses[directories.size() - 1], QStringLiteral("Found  %1").arg(directories.size()));
    EXPECT_EQ(host.status, QStringLiteral("Total %1 matched file(s) found").arg(directories.size()));
}

TEST_F(SearchTest, AnEmptyAnswerChangesNothing)
{
    state.records = {rec("a.mp3", "CD")};
    // The row on show is not among the records, so clearing or refilling the table would change
    // the names compared below.
    state.table.fillFromRecords({rec("shown.mp3")});
    host.setStatus("before");
    SearchList(state, host); // no answer queued: Cancel
    host.inputs.push_back("");
    SearchDisk(state, host);
    EXPECT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(ColumnTexts(state.table), QStringList({"shown.mp3"}));
    // Only the text set by the test itself is recorded, and the busy depth stays at 0: the search
    // ends before any progress or busy state begins.
    EXPECT_EQ(host.statuses, QStringList({"before"}));
    EXPECT_EQ(host.maxBusyDepth, 0);
}

TEST_F(SearchTest, WithoutAnOpenListEachSearchRefusesUnderItsOwnTitle)
{
    state.openList = {};
    state.records = {rec("a.mp3", "CD")};
    // Both answers would match the record, so the empty table and the absence of prompts show that
    // the refusal comes before the question.
    host.inputs = {"a", "CD"};
    SearchList(state, host);
    SearchDisk(state, host);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].title, "Search List");
    EXPECT_EQ(host.messages[1].title, "Search For A Disk");
    for (const auto& shown : host.messages) {
        EXPECT_EQ(shown.text, "Please open or creat a list first.");
        EXPECT_EQ(shown.icon, Icon::Stop);
        EXPECT_EQ(shown.buttons, Buttons::Ok);
    }
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_EQ(state.table.rowCount(), 0);
}

TEST_F(SearchTest, AMissingDataFileStopsTheNameSearchOnly)
{
    QFile::remove(state.openDataFilePath());
    state.records = {rec("a.mp3", "CD")};
    host.inputs = {"CD"};
    SearchList(state, host);
    ASSERT_EQ(host.messages.size(), 1u);
    // Spelled with a small "l", unlike the "Search List" title of the prompt and of the refusal
    // without an open list. The comparison is exact.
    EXPECT_EQ(host.messages[0].title, "Search list");
    EXPECT_EQ(host.messages[0].text, "Data file not found. Cannot continue.");
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    // No prompt means "CD" is still queued, and the disk search below takes it as its answer.
    EXPECT_EQ(host.prompts.size(), 0u);

    SearchDisk(state, host); // the disk search works on the records in memory
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(ColumnTexts(state.table), QStringList({"a.mp3"}));
}

} // namespace
