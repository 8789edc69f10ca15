/*
 * Checks the table's sort orders against a slow, plain reference and against short lists written
 * out by hand. The reference helpers work out the expected order from the unsorted texts or
 * records, and the table's rows are then read back and compared. Name and label go through
 * expectedOrder, which sees one column's texts; size, bit rate and directory go through
 * expectedRows, which compares whole records. In both, ties keep the order of the input, so a
 * table must be refilled before it is sorted anew for comparison.
 */
#include "core/table/catalogue_table.h"
#include "core/text/case_order.h"
#include "support/qt_printers.h"
#include "support/reference_case_order.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

CatalogueRecord rec(const QString& dir, const QString& name, qint64 size = 1, const QString& bitRate = {},
                    const QString& label = {})
{
    return CatalogueRecord{bitRate, label, dir, name, size};
}

QStringList column(const CatalogueTable& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << table.cell(row, column);
    return texts;
}

// What the order must be: the folded texts by code point, equal texts in the order they came.
QStringList expectedOrder(const QStringList& texts, bool descending)
{
    std::vector<qsizetype> order = ReferenceCaseIgnoredOrder(texts);
    if (descending) {
        // Reverse the groups of equal texts but keep each group's own order.
        std::vector<qsizetype> reversed;
        // Walks back from the end, one group of equal texts at a time, and copies each group
        // forwards. For "a", "B", "b" the ascending order is 0, 1, 2; the groups {1, 2} and {0}
        // give "B", "b", "a", where a plain reversal would give "b", "B", "a".
        for (size_t end = order.size(); end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && CompareByCodePoint(CaseFolded(texts[order[begin - 1]]),
                                                   CaseFolded(texts[order[end - 1]])) == 0)
                --begin;
            reversed.insert(reversed.end(), order.begin() + begin, order.begin() + end);
            end = begin;
        }
        order = reversed;
    }
    QStringList result;
    for (qsizetype i : order)
        result << texts[i];
    return result;
}

// The reference of the columns that sort by value or by two keys, written as plainly as possible.
int bitRateClass(const QString& text, uint* value)
{
    // Spaces before the digits and a small k are accepted: "[ 96K]" gives 96, and "[128k]" gives
    // the same 128 as "[128K]".
    static const QRegularExpression number(QStringLiteral("^\\[ *(\\d+)K\\]$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = number.match(text);
    if (match.hasMatch()) {
        *value = match.captured(1).toUInt();
        return 0;
    }
    // Class 1 is text that holds no rate, such as "[unknown]", and class 2 is empty text. The
    // value is left untouched for both, so callers may use it only for class 0.
    return text.isEmpty() ? 2 : 1;
}

std::vector<CatalogueRecord> expectedRows(std::vector<CatalogueRecord> rows, int column, bool descending)
{
    const auto folded = [](const QString& text) { return CaseFolded(text); };
    // Descending order swaps the comparison instead of reversing the result, so that the stable
    // sort still leaves equal rows in their input order.
    std::stable_sort(rows.begin(), rows.end(), [&](const CatalogueRecord& a, const CatalogueRecord& b) {
        if (column == CatalogueTable::SizeColumn)
            return descending ? a.Size > b.Size : a.Size < b.Size;
        if (column == CatalogueTable::BitRateColumn) {
            uint va = 0, vb = 0;
            const int ca = bitRateClass(a.BitRate, &va);
            const int cb = bitRateClass(b.BitRate, &vb);
            // The class ignores the direction, so rows without a rate stay behind the rated ones
            // both ways.
            if (ca != cb)
                return ca < cb;
            if (ca == 0 && va != vb)
                return descending ? va > vb : va < vb;
            // Equal rates with different texts go by text, ascending in both directions: "[ 96K]"
            // comes before "[96K]".
            return CompareByCodePoint(folded(a.BitRate), folded(b.BitRate)) < 0;
        }
        // Any other column is handled as the directory, so Name and Disk label must not be passed
        // in here.
        const int folders = CompareByCodePoint(folded(a.Directory), folded(b.Directory));
        if (folders != 0)
            return descending ? folders > 0 : folders < 0;
        return CompareByCodePoint(folded(a.FileName), folded(b.FileName)) < 0;
    });
    return rows;
}

std::vector<CatalogueRecord> rows(const CatalogueTable& table)
{
    std::vector<CatalogueRecord> result;
    for (int row = 0; row < table.rowCount(); ++row)
        result.push_back(table.record(row));
    return result;
}

} // namespace

TEST(CatalogueTableSort, TextBeyondTheBasicPlaneSortsByCodePoint)
{
    // U+FF21 (fullwidth A) is below U+1F600 as a code point, above it as a UTF-16 unit.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80.mp3");
    const QString fullwidth = QString::fromUtf8("\xEF\xBC\xA1.mp3");
    CatalogueTable table;
    table.fillFromRecords(
        {rec("/", emoji), rec("/", fullwidth), rec("/", "z.mp3"), rec("/", QString::fromUtf8("Ä.mp3"))});
    table.sort(CatalogueTable::NameColumn, Qt::AscendingOrder);
    // No language's alphabet is applied: Ä follows z because its code point is the higher one,
    // folded or not.
    EXPECT_EQ(column(table, 1), QStringList({"z.mp3", QString::fromUtf8("Ä.mp3"), fullwidth, emoji}));
}

TEST(CatalogueTableSort, EveryColumnSortsLikeTheReferenceInBothDirections)
{
    // Enough rows for the sort to go parallel, with many equal and case-different texts.
    QRandomGenerator random(7);
    const QStringList words = {"Rock",
                               "rock",
                               "ROCK",
                               "pop",
                               "Jazz",
                               QString::fromUtf8("Ärger"),
                               QString::fromUtf8("ärger"),
                               "a",
                               "",
                               "Blues Vol 2",
                               "blues vol 2"};
    const QStringList bitRates = {"[128K]", "[16K]", "[320K]", "[unknown]", "", "[128k]", "[ 96K]", "odd"};
    RecordTable records;
    for (int i = 0; i < 150000; ++i) {
        const auto word = [&] { return words[random.bounded(int(words.size()))]; };
        // Eleven words and 50 numbers allow at most 550 names for 150000 rows, and sizes stay
        // below 100000, so ties are certain in every column.
        records.push_back(rec(QStringLiteral("/m/%1/").arg(word()),
                              word() + QString::number(random.bounded(50)), random.bounded(100000),
                              bitRates[random.bounded(int(bitRates.size()))], word()));
    }
    CatalogueTable table;
    table.fillFromRecords(records);
    for (int c = 0; c < CatalogueTable::ColumnCount; ++c) {
        // Read before the sort, as the reference needs the texts in the order the records came.
        const QStringList unsorted = column(table, c);
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << c << (descending ? " descending" : " ascending"));
            table.sort(c, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            if (c == CatalogueTable::NameColumn || c == CatalogueTable::DiskLabelColumn)
                ASSERT_EQ(column(table, c), expectedOrder(unsorted, descending));
            else
                ASSERT_EQ(rows(table),
                          expectedRows(std::vector<CatalogueRecord>(records.begin(), records.end()), c,
                                       descending));
            // Sorting goes off first so that the refill restores the records' order. Otherwise the
            // next round would start from sorted rows, and its ties would no longer match the
            // reference.
            table.setSortingEnabled(false);
            table.fillFromRecords(records);
        }
    }
    // Equal names keep their scan order: the directories of one name follow the records.
    table.sort(CatalogueTable::NameColumn, Qt::AscendingOrder);
    qint64 lastRecord = -1;
    const QString first = table.cell(0, 1);
    for (int row = 0; row < table.rowCount() && table.cell(row, 1) == first; ++row) {
        const CatalogueRecord shown = table.record(row);
        // Each search starts just past the last match. Rows from records 4 and 9 are found in
        // turn; with 9 shown first, the search for 4 would start at 10 and miss it, unless an
        // equal record came later.
        const auto at = std::find(records.begin() + (lastRecord + 1), records.end(), shown);
        ASSERT_NE(at, records.end());
        lastRecord = at - records.begin();
    }
}

TEST(CatalogueTableSort, RowsGiveBackTheirRecordsAndCellsChangeOneRow)
{
    // The first size doesn't fit in 32 bits. Rows 0 and 1 have the same directory, and rows 0 and
    // 2 the same label, so a change that leaked into another row would show below.
    const RecordTable records = {rec("/a/", "one.mp3", 5000000000, "[128K]", "Disk 1"),
                                 rec("/a/", "two.mp3", 7), rec("/b/", "three.mp3", 9, "[unknown]", "Disk 1")};
    CatalogueTable table;
    table.fillFromRecords(records);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table.record(row), records[row]);
    EXPECT_EQ(table.cell(0, CatalogueTable::SizeColumn), "5000000000");

    table.setCell(1, CatalogueTable::DirectoryColumn, QStringLiteral("/c/"));
    table.setCell(1, CatalogueTable::DiskLabelColumn, QStringLiteral("Disk 2"));
    EXPECT_EQ(table.record(0).Directory, "/a/");
    EXPECT_EQ(table.record(1), rec("/c/", "two.mp3", 7, {}, "Disk 2"));
    EXPECT_EQ(table.record(2).DiskLabel, "Disk 1");

    table.sort(CatalogueTable::DirectoryColumn, Qt::DescendingOrder);
    EXPECT_EQ(column(table, 0), QStringList({"/c/", "/b/", "/a/"}));
    table.clear();
    table.appendRecord(records[1]);
    EXPECT_EQ(table.record(0), records[1]);
}

TEST(CatalogueTableSort, SizesAndBitRatesSortByValueWithUnknownAndBlankRowsLast)
{
    // The sizes tell value order from text order: as text, "100066" would come before "1081". File
    // 5 has an empty bit rate but is still a record, so it must stay ahead of the blank row.
    const RecordTable records = {
        rec("/a/", "1.mp3", 1081, "[160K]"), rec("/a/", "2.mp3", 100066, "[16K]"),
        rec("/a/", "3.mp3", 0, "[unknown]"), rec("/a/", "4.mp3", 103052, "[192K]"),
        rec("/a/", "5.mp3", 10, ""),         rec("/a/", "6.mp3", 5000000000, "[32K]")};
    struct Case {
        int column;
        Qt::SortOrder order;
        QStringList names; // the rows' names in the order shown; "" is the blank row
    };
    const Case cases[] = {
        {CatalogueTable::SizeColumn,
         Qt::AscendingOrder,
         {"3.mp3", "5.mp3", "1.mp3", "2.mp3", "4.mp3", "6.mp3", ""}},
        {CatalogueTable::SizeColumn,
         Qt::DescendingOrder,
         {"6.mp3", "4.mp3", "2.mp3", "1.mp3", "5.mp3", "3.mp3", ""}},
        {CatalogueTable::BitRateColumn,
         Qt::AscendingOrder,
         {"2.mp3", "6.mp3", "1.mp3", "4.mp3", "3.mp3", "5.mp3", ""}},
        {CatalogueTable::BitRateColumn,
         Qt::DescendingOrder,
         {"4.mp3", "1.mp3", "6.mp3", "2.mp3", "3.mp3", "5.mp3", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " order " << int(c.order));
        // Sorted at once, and row by row into a table that is sorted already: the same order.
        CatalogueTable table;
        table.fillFromRecords(records);
        table.appendBlank();
        table.sort(c.column, c.order);
        EXPECT_EQ(column(table, CatalogueTable::NameColumn), c.names);

        // Here the sort is set on an empty table, so each append, the blank row included, has to
        // find its own place.
        CatalogueTable growing;
        growing.sort(c.column, c.order);
        for (const CatalogueRecord& record : records)
            growing.appendRecord(record);
        growing.appendBlank();
        EXPECT_EQ(column(growing, CatalogueTable::NameColumn), c.names);
    }
}

TEST(CatalogueTableSort, DirectorySortOrdersTheNamesOfEachFolder)
{
    const RecordTable records = {rec("/b/", "zed.mp3"),  rec("/a/", "Mid.mp3"),   rec("/b/", "alpha.mp3"),
                                 rec("/A/", "beta.mp3"), rec("/a/", "Alpha.mp3"), rec("/b/", "Mid.mp3")};
    CatalogueTable table;
    table.fillFromRecords(records);
    table.sort(CatalogueTable::DirectoryColumn, Qt::AscendingOrder);
    EXPECT_EQ(column(table, CatalogueTable::NameColumn),
              QStringList({"Alpha.mp3", "beta.mp3", "Mid.mp3", "alpha.mp3", "Mid.mp3", "zed.mp3"}));
    // The folders turn round; each folder's names stay in ascending order.
    table.sort(CatalogueTable::DirectoryColumn, Qt::DescendingOrder);
    // "/a/" and "/A/" count as one folder, so the names alone order their rows, and beta.mp3 from
    // "/A/" lands between two files of "/a/".
    EXPECT_EQ(column(table, CatalogueTable::DirectoryColumn),
              QStringList({"/b/", "/b/", "/b/", "/a/", "/A/", "/a/"}));
    EXPECT_EQ(column(table, CatalogueTable::NameColumn),
              QStringList({"alpha.mp3", "Mid.mp3", "zed.mp3", "Alpha.mp3", "beta.mp3", "Mid.mp3"}));
}
