/*
 * Checks the reading and writing of text lines, the size and total texts, and the filling of the
 * catalogue table. Sizes are added up exactly in bytes and shown in megabytes of 1,048,576 bytes
 * with two decimals. The locale decides the separators, so a test that needs other ones sets the
 * default locale before the call.
 */
#include "core/list/list_text.h"
#include "core/table/catalogue_fill.h"
#include "core/table/catalogue_table.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct MegabyteCase {
    qint64 bytes;
    const char* text;
};

// GoogleTest finds this by the type of its argument and prints the byte count in place of the raw
// bytes of the struct.
void PrintTo(const MegabyteCase& c, std::ostream* os)
{
    *os << c.bytes;
}

class MegabyteTextTest : public ProgramFolderTest, public ::testing::WithParamInterface<MegabyteCase> {};

TEST_P(MegabyteTextTest, GroupsThousandsWithTwoDecimals)
{
    EXPECT_EQ(MegabyteText(GetParam().bytes), QString::fromLatin1(GetParam().text));
    // Qt's C locale leaves out group separators by default, yet the text has to keep them:
    // 1,536.00 and not 1536.00.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(MegabyteText(GetParam().bytes), QString::fromLatin1(GetParam().text));
}

// Half a hundredth of a megabyte is 5,242.88 bytes, so 5,243 rounds up to 0.01 and 5,242 down to
// 0.00.
INSTANTIATE_TEST_SUITE_P(Pattern, MegabyteTextTest,
                         ::testing::Values(MegabyteCase{0, "0.00"}, MegabyteCase{524288, "0.50"},
                                           MegabyteCase{5243, "0.01"}, MegabyteCase{5242, "0.00"},
                                           MegabyteCase{12939428, "12.34"},
                                           MegabyteCase{1536LL * 1048576, "1,536.00"},
                                           MegabyteCase{1294398241, "1,234.43"},
                                           MegabyteCase{3'000'000LL * 1048576, "3,000,000.00"}));

class ListTextTest : public ProgramFolderTest {};

TEST_F(ListTextTest, MegabyteTextUsesTheLocaleSeparators)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MegabyteText(1536LL * 1048576 + 524288), "1.536,50");
}

TEST_F(ListTextTest, StatusTextHasItsTwoBlanks)
{
    // The file count is not grouped as the megabytes are: a million files is written without
    // separators.
    EXPECT_EQ(TotalStatusText(12, 47888261), "Total: 12 files.  45.67 MB.");
    EXPECT_EQ(TotalStatusText(0, 0), "Total: 0 files.  0.00 MB.");
    EXPECT_EQ(TotalStatusText(1000000, 0), "Total: 1000000 files.  0.00 MB.");
}

TEST_F(ListTextTest, TotalsAreExactBeyondSinglePrecision)
{
    // 16,777,217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, and the total of
    // 6,050,331,651 is beyond 32-bit integers.
    RecordTable records(3, CatalogueRecord{{}, {}, "/a/", "x.mp3", 16'777'217});
    records.push_back(CatalogueRecord{{}, {}, "/a/", "big.mp3", 6'000'000'000LL});
    EXPECT_EQ(TotalSize(records), 3 * 16'777'217LL + 6'000'000'000LL);
}

TEST_F(ListTextTest, ReadsCrLfAndLfLinesInTheSystemCodePage)
{
    // A line end closes a line and opens none, so "one\r\n" is one line, and an unended last line
    // still counts.
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"\r\n\r\nx\r\n", {"", "", "x"}},
        {"Björk – ½\r\n", {QString::fromUtf8("Björk – ½")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadTextLines(writeFile("t.txt", c.bytes)), c.lines) << c.bytes.toStdString();
}

TEST_F(ListTextTest, ReadsLongFilesAcrossBlocksAndStopsAtTheLimit)
{
    QByteArray bytes;
    QStringList expected;
    // Line ends alternate between LF and CR LF and the lines vary in length, so block boundaries
    // fall at different places within them.
    for (int i = 0; i < 200000; ++i) {
        const QString line =
            QStringLiteral("/music/folder %1/track %2.mp3     %3").arg(i / 10).arg(i).arg(i * 7);
        expected << line;
        bytes += line.toUtf8() + (i % 2 ? "\r\n" : "\n");
    }
    const QString file = writeFile("long.txt", bytes);
    EXPECT_EQ(LoadTextLines(file), expected);
    EXPECT_EQ(LoadTextLines(file, 32001), expected.mid(0, 32001));
    EXPECT_EQ(LoadTextLines(file, 0), QStringList());
}

TEST_F(ListTextTest, WritesCrLfAtomically)
{
    const QString file = path("out.txt");
    WriteTextLines(file, {"a", "", QString::fromUtf8("Été")});
    EXPECT_EQ(readBytes(file), QByteArray("a\r\n\r\n") + QString::fromUtf8("Été").toUtf8() + "\r\n");
    // Writing no lines replaces the old content with an empty file.
    WriteTextLines(file, {});
    EXPECT_EQ(readBytes(file), QByteArray());
    EXPECT_THROW(WriteTextLines(path("no/such/folder/out.txt"), {"a"}), CommandFailure);
    EXPECT_THROW(LoadTextLines(path("none.txt")), CommandFailure);
}

TEST_F(ListTextTest, FillShowsEveryRecordInRecordOrderWithItsTotal)
{
    // The row already there must go: filling replaces the rows instead of adding to them, and
    // b.mp3 stays ahead of a.mp3 as in the records.
    CatalogueTable table;
    table.appendRecord(CatalogueRecord{{}, {}, "/old/", "old.mp3", 1});
    const RecordTable records = {CatalogueRecord{"[128K]", "CD 1", "/m/", "b.mp3", 1048576},
                                 CatalogueRecord{"", "", "/m/", "a.mp3", 524288}};
    EXPECT_EQ(FillCatalogueTable(table, records), "Total: 2 files.  1.50 MB.");
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(0, CatalogueTable::NameColumn), "b.mp3");
    EXPECT_EQ(table.cell(0, CatalogueTable::SizeColumn), "1048576");
    EXPECT_EQ(table.cell(0, CatalogueTable::BitRateColumn), "[128K]");
    EXPECT_EQ(table.cell(0, CatalogueTable::DiskLabelColumn), "CD 1");
    EXPECT_EQ(table.cell(1, CatalogueTable::DirectoryColumn), "/m/");
}

} // namespace
