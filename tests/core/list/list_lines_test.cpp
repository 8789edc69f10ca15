/*
 * Checks the text of a file list from the single line up to the whole list. ComposeFileLine joins
 * a record's columns as the settings ask; SingleListText sorts all lines together, and
 * ByFolderListText writes a sorted block per folder, both framed by header, summary and footer
 * when those are switched on. SortCaseIgnored and SingleListText are also run on random input and
 * compared with the order ReferenceCaseIgnoredOrder gives. The layout tests take their date from
 * the fixture's clock, which keeps the expected text fixed.
 */
#include "core/list/list_lines.h"
#include "core/text/case_order.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/reference_case_order.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString kSeparator(73, QLatin1Char('='));

// The arguments start with the directory, while the record's fields start with the bit rate and
// the disk label, which stays empty here.
CatalogueRecord rec(const char* dir, const char* name, qint64 size, const char* bitRate = "")
{
    return CatalogueRecord{
        QString::fromUtf8(bitRate), {}, QString::fromUtf8(dir), QString::fromUtf8(name), size};
}

// Header, footer and summary keep their defaults, which switch them on; tests that want bare file
// lines turn them off themselves.
Settings flags(int path, int size, int bitRate)
{
    Settings s;
    s.includePath = path;
    s.includeSize = size;
    s.includeBitRate = bitRate;
    return s;
}

TEST(FileLine, JoinsTheColumnsTheFlagsAskFor)
{
    // Directory and name are joined with nothing between them, so the directory must end in its
    // own separator. Size and bit rate follow, each after five blanks.
    const CatalogueRecord a = rec("C:\\Music\\", "a.mp3", 800, "[128K]");
    struct {
        Settings settings;
        const char* line;
    } cases[] = {
        {flags(1, 1, 0), "C:\\Music\\a.mp3     800"},
        {flags(1, 1, 1), "C:\\Music\\a.mp3     800     [128K]"},
        {flags(0, 0, 0), "a.mp3"},
        {flags(0, 1, 0), "a.mp3     800"},
        {flags(1, 0, 1), "C:\\Music\\a.mp3     [128K]"},
        // Path and size show for 1 only; the bit rate for anything but 0.
        {flags(2, 2, 2), "a.mp3     [128K]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposeFileLine(a, c.settings), QString::fromUtf8(c.line));
    // A size of 0 is still written, and one beyond 32 bits comes out whole and without grouping.
    EXPECT_EQ(ComposeFileLine(rec("/m/", "empty.mp3", 0), flags(1, 1, 0)), "/m/empty.mp3     0");
    EXPECT_EQ(ComposeFileLine(rec("/m/", "big.mp3", 5'000'000'000LL), flags(0, 1, 0)),
              "big.mp3     5000000000");
    EXPECT_EQ(SeparatorLine(), "=========================================================================");
}

class ListTextLayout : public ProgramFolderTest {
protected:
    // The empty line inside the header tells the two styles apart: SingleListText keeps it,
    // ByFolderListText leaves it out.
    ListFrame frame() { return ListFrame{{"My list", "", "of music"}, {"", "The end"}, state.clock()}; }
    QString summary(int count, const char* mb)
    {
        return QStringLiteral("Total: %1 files, %2 MB.  List created on 12/22/26 6:30:05 PM")
            .arg(count)
            .arg(mb);
    }
};

TEST_F(ListTextLayout, GeneralDateIsShortDateAndLongTimeWithoutZone)
{
    EXPECT_EQ(GeneralDateText(state.clock()), "12/22/26 6:30:05 PM");
    // The locale is looked up at each call, so the same clock time now gives the German order and
    // a 24-hour time.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GeneralDateText(state.clock()), "22.12.26 18:30:05");
}

TEST_F(ListTextLayout, SingleStyleSortsEveryLineTogetherCaseIgnored)
{
    // The sizes add up to 1,572,864 bytes, the 1.50 MB of the summary. The path listed twice stays
    // twice, and /M/A/x.mp3 comes before /m/a/y.mp3 because, case ignored, they first differ at x
    // and y.
    const RecordTable records = {rec("/m/b/", "Zed.mp3", 1048576), rec("/m/a/", "y.mp3", 524288),
                                 rec("/m/b/", "alpha.mp3", 0), rec("/M/A/", "x.mp3", 0),
                                 rec("/m/a/", "y.mp3", 0)};
    Settings settings = flags(1, 0, 0);
    EXPECT_EQ(
        SingleListText(records, settings, frame()),
        QStringList({"My list", "", "of music", "/M/A/x.mp3", "/m/a/y.mp3", "/m/a/y.mp3", "/m/b/alpha.mp3",
                     "/m/b/Zed.mp3", "", kSeparator, summary(5, "1.50"), "", "The end"}));

    // Without the path the names of all folders mix.
    settings.includePath = 0;
    // Turns off header and footer only: the empty line and the separator stay, because they belong
    // to the summary.
    settings.headerAndFooter = 0;
    EXPECT_EQ(
        SingleListText(records, settings, frame()),
        QStringList({"alpha.mp3", "x.mp3", "y.mp3", "y.mp3", "Zed.mp3", "", kSeparator, summary(5, "1.50")}));

    settings.summary = 0;
    EXPECT_EQ(SingleListText({}, settings, frame()), QStringList());
}

TEST_F(ListTextLayout, ByFolderStyleWritesOneBlockPerFolder)
{
    // Blocks come in the order of the records; the names are sorted within their block, so
    // Three.mp3 moves ahead of two.mp3.
    const RecordTable records = {rec("/m/a/", "one.mp3", 10), rec("/m/b/", "two.mp3", 20),
                                 rec("/m/b/", "Three.mp3", 30)};
    Settings settings = flags(0, 1, 0);
    settings.singleList = false;
    EXPECT_EQ(ByFolderListText(records, settings, frame()),
              QStringList({"My list", "of music", "/m/a/", kSeparator, "one.mp3     10", "", "/m/b/",
                           kSeparator, "Three.mp3     30", "two.mp3     20", "", kSeparator,
                           summary(3, "0.00"), "", "The end"}));

    // No files: header, summary block and footer only; a folder without files gives no block.
    EXPECT_EQ(ByFolderListText({}, settings, frame()),
              QStringList({"My list", "of music", "", kSeparator, summary(0, "0.00"), "", "The end"}));

    // Without a summary the list ends at the last file: the empty line parts a block from what
    // follows it and is not written after the last one.
    settings.summary = 0;
    settings.headerAndFooter = 0;
    EXPECT_EQ(ByFolderListText({records[0]}, settings, frame()),
              QStringList({"/m/a/", kSeparator, "one.mp3     10"}));
}

TEST_F(ListTextLayout, ByFolderStyleSplitsWhereTheDirectoryChangesExactly)
{
    // A folder listed twice in a row (the same root twice) is one block; directories differing only
    // in case are two.
    const RecordTable records = {rec("/m/a/", "b.mp3", 1), rec("/m/a/", "a.mp3", 1), rec("/m/a/", "b.mp3", 1),
                                 rec("/m/a/", "a.mp3", 1), rec("/M/A/", "c.mp3", 1)};
    Settings settings = flags(0, 0, 0);
    settings.summary = 0;
    settings.headerAndFooter = 0;
    EXPECT_EQ(ByFolderListText(records, settings, frame()),
              QStringList({"/m/a/", kSeparator, "a.mp3", "a.mp3", "b.mp3", "b.mp3", "", "/M/A/", kSeparator,
                           "c.mp3"}));
}

TEST(SortCaseIgnored, IsStableForLinesThatDifferOnlyInCase)
{
    // The order is that of the folded characters, not of a dictionary: _ (U+005F) comes before a
    // (U+0061), which holds for folding to lower case but not to upper case, and ä (U+00E4) comes
    // after c. Lines equal but for case keep their input order, as a, A, a here.
    QStringList lines = {"b", "B", "a", "A", "a", "_", "Ä", "ä", "c"};
    SortCaseIgnored(lines);
    EXPECT_EQ(lines, QStringList({"_", "a", "A", "a", "b", "B", "c", "Ä", "ä"}));
}

TEST(SortCaseIgnored, OrdersAsEverySortOfTheProgram)
{
    // Random lines over an alphabet of case pairs, punctuation, accented letters and characters
    // outside the BMP or above the surrogates, with long shared prefixes as directories give them.
    const QStringList pieces = {"a",
                                "A",
                                "b",
                                "B",
                                "/",
                                "_",
                                " ",
                                "é",
                                "É",
                                "ß",
                                "z",
                                QString::fromUtf8("𐐀"),
                                QString::fromUtf8("𐐨"),
                                QString::fromUtf8("\uFF21"),
                                "/music/Artist/"};
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Small sets (a folder's block) and a large one (a whole list) take different ways.
    for (int count : {2, 5, 40, 200, 3000}) {
        for (int round = 0; round < (count < 1000 ? 50 : 1); ++round) {
            QStringList lines;
            for (int i = 0; i < count; ++i) {
                QString line;
                const int length = int(random() % 12);
                for (int j = 0; j < length; ++j)
                    line += pieces.at(int(random() % pieces.size()));
                lines << line;
            }
            // The expected order is taken before SortCaseIgnored changes the lines in place. Lines
            // that differ only in case can occur, so the order among equals is compared too.
            QStringList expected;
            for (qsizetype position : ReferenceCaseIgnoredOrder(lines))
                expected << lines.at(position);
            SortCaseIgnored(lines);
            ASSERT_EQ(lines, expected) << count;
        }
    }
}

TEST(SingleListText, OrdersTheLinesAsTheirCaseIgnoredOrder)
{
    // The keys are made from the records' pieces (a folder's directory folded once for all of its
    // records), so they must order as the composed lines do. Records of one folder share their
    // directory text as the scanner hands them; directories share long prefixes, differ in case
    // only, hold letters outside ASCII and the BMP and control characters, and a few end inside a
    // surrogate pair that the name completes.
    const QStringList pieces = {"a",
                                "A",
                                "b",
                                "B",
                                "/",
                                "_",
                                " ",
                                "é",
                                "É",
                                "ß",
                                "z",
                                "0",
                                "9",
                                "\t", // written as "?", and ordered as it is written
                                "?",
                                "!",
                                QString::fromUtf8("𐐀"),
                                QString::fromUtf8("𐐨"),
                                QString::fromUtf8("\uFF21"),
                                QString::fromUtf8("Ж"),
                                QString::fromUtf8("ж"),
                                "/music/Artist/"};
    const QStringList bitRates = {"", "[128K]", "[vbr]", "[VBR]", "[32K]"};
    std::mt19937 random(11);
    const auto text = [&](int maxPieces) {
        QString result;
        const int length = int(random() % (maxPieces + 1));
        for (int j = 0; j < length; ++j)
            result += pieces.at(int(random() % pieces.size()));
        return result;
    };
    for (int count : {0, 1, 7, 300, 5000, 40000}) { // 40,000: composed on several threads
        for (int round = 0; round < (count < 1000 ? 20 : count < 10000 ? 2 : 1); ++round) {
            for (int path : {0, 1}) {
                RecordTable records;
                QString directory;
                for (int i = 0; i < count; ++i) {
                    // A new directory starts at about every sixth record; the records between
                    // reuse the same string.
                    if (i == 0 || random() % 6 == 0)
                        directory = QStringLiteral("/Tree/Of/Music/") + text(4) + QLatin1Char('/');
                    QString folder = random() % 50 == 0 ? QString() : directory;
                    QString name = text(5);
                    // U+D801 and U+DC00 are the two halves of U+10400, whose small letter is
                    // U+10428. Folded apart the halves stay as they are, so the key must treat the
                    // join of directory and name as one text. This is done only with the path
                    // shown, as the name alone would start with half a character.
                    if (path == 1 && random() % 40 == 0) {
                        folder = directory + QChar(0xD801);
                        name.prepend(QChar(0xDC00));
                    }
                    // Sizes of one to four digits are ordered as text: after equal names 10 comes
                    // before 9.
                    records.push_back(CatalogueRecord{bitRates.at(int(random() % bitRates.size())),
                                                      {},
                                                      folder,
                                                      name,
                                                      qint64(random() % 3000)});
                }
                for (int size : {0, 1})
                    for (int bitRate : {0, 1}) {
                        Settings settings = flags(path, size, bitRate);
                        // Leaves nothing but file lines, so the empty frame plays no part.
                        settings.headerAndFooter = 0;
                        settings.summary = 0;
                        // The plain way to the same list: compose every line, then order the
                        // finished lines.
                        QStringList composed;
                        for (const CatalogueRecord& record : records)
                            composed << ComposeFileLine(record, settings);
                        QStringList expected;
                        for (qsizetype position : ReferenceCaseIgnoredOrder(composed))
                            expected << composed.at(position);
                        ASSERT_EQ(SingleListText(records, settings, ListFrame{}), expected)
                            << count << ' ' << path << size << bitRate;
                    }
            }
        }
    }
}

} // namespace
