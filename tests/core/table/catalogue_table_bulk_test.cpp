/*
 * Checks that a table takes many records in one call and that its rows keep their texts once the
 * source records are gone. The first test compares names and blank rows before and after sorting
 * is switched on. The second writes a list to disk, loads it back and fills two tables from it,
 * then drops the list and the tables one after another, comparing what remains with the records
 * first written.
 */
#include "core/list/data_file.h"
#include "core/list/data_file_writer.h"
#include "core/table/catalogue_table.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/written_data_file.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

class CatalogueTableBulkFiles : public ProgramFolderTest {};

// A blank row shows as "-", so it can't be mistaken for a record with an empty name.
QStringList names(const CatalogueTable& table)
{
    QStringList result;
    for (int row = 0; row < table.rowCount(); ++row)
        result << (table.isSeparator(row) ? QStringLiteral("-")
                                          : table.cell(row, CatalogueTable::NameColumn));
    return result;
}

} // namespace

TEST(CatalogueTableBulk, AppendsRecordsAndBlanksAfterTheRowsAlreadyThere)
{
    CatalogueTable table;
    // The tester has to be attached before the first append: it checks the model as its signals
    // arrive, and ends the program on a failure.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const CatalogueRecord b{{}, {}, "/", "b", 2};
    const CatalogueRecord a{{}, {}, "/", "a", 1};
    table.appendRecord(b);
    table.appendRecords({&b, &a, nullptr});
    table.appendRecords({});
    EXPECT_EQ(names(table), QStringList({"b", "b", "a", "-"}));
    EXPECT_TRUE(table.isSeparator(3));
    EXPECT_EQ(table.cell(3, CatalogueTable::DirectoryColumn), "");
    EXPECT_EQ(table.record(2), a);

    // With sorting on the new rows take their sorted places.
    table.setSortingEnabled(true);
    table.appendRecords({&a, &b});
    EXPECT_EQ(names(table), QStringList({"-", "a", "a", "b", "b", "b"}));
}

// The names of a loaded list share one block of text, and a result shows a record in many rows:
// the rows' copies must count as copies, outliving the list and going with the table.
TEST_F(CatalogueTableBulkFiles, RowsOfALoadedListKeepTheirNamesWhenTheListGoes)
{
    RecordTable written;
    for (int i = 0; i < 30000; ++i)
        written.push_back(CatalogueRecord{
            {}, {}, QStringLiteral("/music/%1/").arg(i / 8), QStringLiteral("%1 – Track.mp3").arg(i), i});
    makeFolder("Data");
    WriteDataFile(path("Data/listl.dat"), written);
    DataFileLoad load = LoadDataFile(path("Data/listl.dat"));
    ASSERT_EQ(load.records, written);

    std::vector<int> shownRecords; // -1 for a blank row
    for (int i = 0; i < 3 * int(written.size()); ++i) {
        shownRecords.push_back(i % 3 == 2 ? -1 : (i * 7919) % 97); // a few records, many times
        // 89999 * 104729 overflows an int, hence the qint64. 104729 and 30000 share no factor, so
        // the 90000 steps reach each record three times.
        shownRecords.push_back(int((qint64(i) * 104729) % qint64(written.size())));
    }
    std::vector<const CatalogueRecord*> shown;
    for (int record : shownRecords)
        shown.push_back(record < 0 ? nullptr : &load.records[size_t(record)]);
    CatalogueTable filled;
    filled.fillFromRecords(load.records);
    CatalogueTable result;
    result.appendRecords(shown);
    // The pointers in shown lead into load.records, so result must be filled before this line
    // drops them.
    load.records = RecordTable();

    ASSERT_EQ(filled.rowCount(), int(written.size()));
    for (int row = 0; row < filled.rowCount(); ++row)
        ASSERT_EQ(filled.record(row), written[size_t(row)]) << row;
    filled.clear();
    ASSERT_EQ(result.rowCount(), int(shownRecords.size()));
    for (int row = 0; row < result.rowCount(); ++row) {
        const int record = shownRecords[size_t(row)];
        ASSERT_EQ(result.record(row), record < 0 ? CatalogueRecord() : written[size_t(record)]) << row;
    }
    // Row 0 shows record 0, since step 0 gives 0 % 97. The copy is taken before the clear, to be
    // the text's last holder.
    QString name = result.cell(0, CatalogueTable::NameColumn);
    result.clear();
    EXPECT_EQ(name, written[0].FileName);
    EXPECT_TRUE(name.isDetached()) << "the block went with the last row but this name";
}
