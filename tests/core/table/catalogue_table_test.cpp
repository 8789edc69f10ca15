/*
 * Exercises a sortable table of file records and reads it back in two ways: as cell texts by row
 * and column, and as row views that hold numbers into pools of distinct texts. Small hand-made
 * tables pin down sorting, selection, removal and blank separator rows. Large generated ones
 * compare a bulk fill or bulk append with the same rows appended singly, which serves as the
 * reference. Rows are numbered in display order, so a row number taken before a sort or a removal
 * may mean another record afterwards.
 */
#include "core/table/catalogue_table.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

CatalogueRecord rec(const char* dir, const char* name, qint64 size = 1)
{
    // The two fields left empty are the bit rate and the disk label, in that order.
    return CatalogueRecord{{}, {}, QString::fromUtf8(dir), QString::fromUtf8(name), size};
}

QStringList names(const CatalogueTable& table)
{
    QStringList result;
    for (int row = 0; row < table.rowCount(); ++row)
        result << table.cell(row, CatalogueTable::NameColumn);
    return result;
}

} // namespace

TEST(CatalogueTable, SortsByFoldedTextStablyAndKeepsTheSelectedRecord)
{
    CatalogueTable table;
    // In Fatal mode a broken model rule, such as a row count that disagrees with the announced
    // changes, aborts the run at the faulty step instead of showing up later as a wrong text.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.fillFromRecords(
        {rec("/b/", "beta"), rec("/a/", "Alpha"), rec("/c/", "alpha"), rec("/d/", "Gamma")});
    EXPECT_EQ(names(table), QStringList({"beta", "Alpha", "alpha", "Gamma"}));

    table.setSelectedRow(2); // the second "alpha"
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    // "Alpha" and "alpha" fold to the same text, so they stay in the order they were added: "/a/"
    // before "/c/".
    EXPECT_EQ(names(table), QStringList({"Alpha", "alpha", "beta", "Gamma"}));
    ASSERT_TRUE(table.selectedRow());
    // The selection follows the record from row 2 to row 1. The directory is checked because the
    // names of rows 0 and 1 differ only in case.
    EXPECT_EQ(table.cell(*table.selectedRow(), CatalogueTable::DirectoryColumn), "/c/");

    table.setSortOrder(Qt::DescendingOrder);
    // Descending is not the ascending list read backwards: that would put "alpha" before "Alpha",
    // while equal names must keep the order they were added in.
    EXPECT_EQ(names(table), QStringList({"Gamma", "beta", "Alpha", "alpha"}));
}

TEST(CatalogueTable, SizesSortByValueAndSeparatorsHaveNoTexts)
{
    CatalogueTable table;
    table.appendRecord(rec("/", "a", 20));
    table.appendBlank();
    table.appendRecord(rec("/", "b", 100));
    EXPECT_TRUE(table.isSeparator(1));
    EXPECT_EQ(table.cell(1, CatalogueTable::SizeColumn), "");
    table.setSortColumn(CatalogueTable::SizeColumn);
    table.setSortingEnabled(true);
    // Compared as texts, "100" would come before "20". The separator, added between the two
    // records, moves behind both.
    EXPECT_EQ(table.cell(0, CatalogueTable::SizeColumn), "20");
    EXPECT_EQ(table.cell(1, CatalogueTable::SizeColumn), "100");
    EXPECT_EQ(table.cell(2, CatalogueTable::SizeColumn), "");
}

TEST(CatalogueTable, RemovingARowKeepsTheOthersInPlace)
{
    CatalogueTable table;
    table.fillFromRecords({rec("/", "c"), rec("/", "a"), rec("/", "b")});
    // No sort column is chosen, so the default one applies. Directories and sizes are all equal
    // here, so only an order by name puts "c" at row 2.
    table.setSortingEnabled(true);
    table.setSelectedRow(2); // "c"
    table.removeRow(0);      // "a"
    EXPECT_EQ(names(table), QStringList({"b", "c"}));
    // Removing a row above the selected one moves the selection up by one, from 2 to 1, so that it
    // stays on "c".
    EXPECT_EQ(table.selectedRow(), 1);
    table.removeRow(1);
    // Removing the selected row itself clears the selection; it does not pass to "b".
    EXPECT_FALSE(table.selectedRow());
}

TEST(CatalogueTable, RowViewsShowWhatTheCellsShow)
{
    CatalogueTable table;
    // A size of 5,000,000,000 does not fit in 32 bits (the limit is 4,294,967,295), so a view that
    // narrowed it would differ from the cell.
    table.fillFromRecords({CatalogueRecord{"[128K]", "CD1", "/b/", "beta", 30}, rec("/a/", "Alpha", 7),
                           CatalogueRecord{"[VBR]", {}, "/b/", "alpha", 5'000'000'000LL}});
    table.appendBlank();
    // Changed after the fill and before the sort, so row 0 is still "beta"; its view must lead to
    // the new text, not to "[128K]".
    table.setCell(0, CatalogueTable::BitRateColumn, QStringLiteral("[64K]"));
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    for (int row = 0; row < table.rowCount(); ++row) {
        const CatalogueTable::RowView view = table.rowView(row);
        EXPECT_EQ(view.separator, table.isSeparator(row)) << row;
        if (view.separator)
            continue;
        // Directory, bit rate and disk label are numbers that mean something only within the pool
        // of their own column; the name is a pointer and the size a plain value.
        const auto pooled = [&](int column, quint32 number) { return table.pooledTexts(column).at(number); };
        EXPECT_EQ(pooled(CatalogueTable::DirectoryColumn, view.directory),
                  table.cell(row, CatalogueTable::DirectoryColumn));
        EXPECT_EQ(*view.name, table.cell(row, CatalogueTable::NameColumn));
        EXPECT_EQ(QString::number(view.size), table.cell(row, CatalogueTable::SizeColumn));
        EXPECT_EQ(pooled(CatalogueTable::BitRateColumn, view.bitRate),
                  table.cell(row, CatalogueTable::BitRateColumn));
        EXPECT_EQ(pooled(CatalogueTable::DiskLabelColumn, view.diskLabel),
                  table.cell(row, CatalogueTable::DiskLabelColumn));
    }
    EXPECT_TRUE(table.rowView(4).separator); // past the end
    EXPECT_TRUE(table.rowView(-1).separator);
}

TEST(CatalogueTable, EveryRowViewIsVisitedInDisplayOrder)
{
    // More rows than the visit reads ahead, in an order unlike the order they came in.
    RecordTable records;
    // 37 and 100 share no factor, so the names are n0 to n99, each once, and no tie can hide a
    // wrong order. The first row shown is n99, made at i = 27 (27 * 37 = 999).
    for (int i = 0; i < 100; ++i)
        records.push_back(CatalogueRecord{
            {}, {}, QStringLiteral("/d%1/").arg(i % 7), QStringLiteral("n%1").arg((i * 37) % 100), i});
    CatalogueTable table;
    table.fillFromRecords(records);
    table.appendBlank();
    table.sort(CatalogueTable::NameColumn, Qt::DescendingOrder);
    int row = 0;
    table.forEachRowView([&](const CatalogueTable::RowView& view) {
        const CatalogueTable::RowView expected = table.rowView(row);
        EXPECT_EQ(view.separator, expected.separator) << row;
        // Pointers are compared here, so both ways of reading must lead to the very same string,
        // not just to equal texts.
        EXPECT_EQ(view.name, expected.name) << row;
        EXPECT_EQ(view.directory, expected.directory) << row;
        EXPECT_EQ(view.size, expected.size) << row;
        ++row;
    });
    EXPECT_EQ(row, 101);
    // Visited in parts, as threads share the rows, each part gives its own rows and no others.
    for (const size_t part : {size_t(1), size_t(7), size_t(33), size_t(101), size_t(500)}) {
        std::vector<const QString*> names;
        for (size_t first = 0; first < 101; first += part)
            table.forEachRowView(first, first + part,
                                 [&](const CatalogueTable::RowView& view) { names.push_back(view.name); });
        ASSERT_EQ(names.size(), 101u) << part;
        for (int i = 0; i < 101; ++i)
            EXPECT_EQ(names[size_t(i)], table.rowView(i).name) << part << " " << i;
    }
}

TEST(CatalogueTable, ADirectoryIsPooledByItsTextWhereverItsCharactersLie)
{
    // Shared texts, equal copies, and a shorter text whose characters begin where another's do.
    const QString shared = QString::fromUtf8("/music/a/");
    CatalogueTable table;
    table.appendRecord(CatalogueRecord{{}, {}, shared, "1", 1});
    table.appendRecord(CatalogueRecord{{}, {}, QStringLiteral("/other/"), "2", 1});
    table.appendRecord(CatalogueRecord{{}, {}, QString::fromUtf8("/music/a/"), "3", 1}); // an equal copy
    table.appendRecord(CatalogueRecord{{}, {}, shared, "4", 1});
    // The raw text starts at the same address as the shared one but ends after "/music/", so
    // address alone must not decide the match. The raw text does not own its characters; the
    // string it borrows from is declared before the table and so outlives it.
    table.appendRecord(CatalogueRecord{{}, {}, QString::fromRawData(shared.constData(), 7), "5", 1});
    table.appendRecord(CatalogueRecord{{}, {}, shared.left(7), "7", 1});
    QStringList directories;
    for (int row = 0; row < table.rowCount(); ++row)
        directories << table.cell(row, CatalogueTable::DirectoryColumn);
    EXPECT_EQ(directories,
              QStringList({"/music/a/", "/other/", "/music/a/", "/music/a/", "/music/", "/music/"}));
    EXPECT_EQ(table.rowView(0).directory, table.rowView(2).directory);
    EXPECT_EQ(table.rowView(0).directory, table.rowView(3).directory);
}

// Enough records to be filled on several threads: folders in runs that share their text,
// folders met again later as the same text or an equal copy, a shorter text whose characters
// begin where another's do, bit rates and disk labels that alternate, and the largest size
// somewhere in the middle.
static RecordTable ManyRecords()
{
    const QString shared = QStringLiteral("/music/shared/");
    const QStringList rates = {"[128K]", "[192K]", "", "[VBR]"};
    RecordTable records;
    QString directory;
    for (int i = 0; i < 120000; ++i) {
        // The folder changes every 7 records and its kind every 35. The numbered "/music/" folders
        // come round again after 35 * 997 = 34,895 records, so each is met again far from its
        // first use.
        if (i % 7 == 0) {
            switch ((i / 7) % 5) {
            case 0:
                directory = shared;
                break;
            case 1:
                // The borrowed characters outlive this function because a QStringLiteral keeps
                // them in static storage.
                directory = QString::fromRawData(shared.constData(), 7);
                break;
            case 2:
                directory = QStringLiteral("/music/%1/").arg(i % 997);
                break; // met again, a copy
            default:
                directory = QStringLiteral("/new/%1/").arg(i);
                break;
            }
        }
        records.push_back(CatalogueRecord{
            rates[(i / 3) % rates.size()], i % 11 == 0 ? QStringLiteral("Disk %1").arg(i % 5) : QString(),
            directory, QStringLiteral("%1.mp3").arg(i), i == 70001 ? 1 << 30 : i});
    }
    return records;
}

// The two tables hold the same rows with the same texts under the same numbers.
static void ExpectSameRows(const CatalogueTable& filled, const CatalogueTable& appended)
{
    ASSERT_EQ(filled.rowCount(), appended.rowCount());
    EXPECT_EQ(filled.largestSize(), appended.largestSize());
    // Comparing whole pools also catches a text stored twice or never used by a row, which the
    // rows alone would not show.
    for (int column :
         {CatalogueTable::DirectoryColumn, CatalogueTable::BitRateColumn, CatalogueTable::DiskLabelColumn})
        EXPECT_EQ(filled.pooledTexts(column), appended.pooledTexts(column)) << column;
    for (int row = 0; row < filled.rowCount(); ++row) {
        const CatalogueTable::RowView a = filled.rowView(row);
        const CatalogueTable::RowView b = appended.rowView(row);
        ASSERT_EQ(a.separator, b.separator) << row;
        if (a.separator)
            continue;
        // Names are compared by text, since each table may hold its own string; the other texts
        // are compared by number, which is the stricter check.
        ASSERT_EQ(std::tie(a.directory, *a.name, a.size, a.bitRate, a.diskLabel),
                  std::tie(b.directory, *b.name, b.size, b.bitRate, b.diskLabel))
            << row;
    }
}

TEST(CatalogueTable, AFillOfManyRecordsNumbersTextsAsAppendingThemOneByOneDoes)
{
    const RecordTable records = ManyRecords();
    CatalogueTable filled;
    filled.fillFromRecords(records);
    CatalogueTable appended;
    for (const CatalogueRecord& record : records)
        appended.appendRecord(record);
    // A fixed value, so that two tables agreeing on a wrong maximum do not pass.
    EXPECT_EQ(filled.largestSize(), qint64(1) << 30);
    ExpectSameRows(filled, appended);
}

TEST(CatalogueTable, AppendingManyRowsAtOnceNumbersTextsAsAppendingThemOneByOneDoes)
{
    // A result's rows: records in an order of their own, blanks between, added after rows whose
    // texts are numbered already.
    const RecordTable records = ManyRecords();
    std::vector<const CatalogueRecord*> shown;
    for (size_t i = 0; i < records.size(); ++i) {
        // 7919 is a prime that does not divide 120,000, so this visits every record exactly once
        // in a scattered order. The pointers go into the record table, which must stay unchanged
        // while they are used.
        shown.push_back(&records[(i * 7919) % records.size()]);
        if (i % 3 == 2)
            shown.push_back(nullptr);
    }
    CatalogueTable atOnce;
    CatalogueTable oneByOne;
    for (CatalogueTable* table : {&atOnce, &oneByOne}) {
        table->appendRecord(records[500]);
        table->appendRecord(CatalogueRecord{"[64K]", "Other", "/elsewhere/", "x.mp3", 3});
    }
    atOnce.appendRecords(shown);
    for (const CatalogueRecord* record : shown) {
        if (record)
            oneByOne.appendRecord(*record);
        else
            oneByOne.appendBlank();
    }
    ExpectSameRows(atOnce, oneByOne);
    // Row 2 is the first one after the two added singly; no sorting is enabled, so it must still
    // be the first record handed over.
    EXPECT_EQ(atOnce.cell(2, CatalogueTable::NameColumn), shown[0]->FileName);
}
