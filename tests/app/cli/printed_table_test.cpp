#include "app/cli/printed_table.h"
#include "core/table/catalogue_table.h"
#include "platform/system_codec.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The printed form of the table built the plain way: every cell of every row read as a text,
// escaped and encoded on its own.
QByteArray PlainPrint(const CatalogueTable& table)
{
    QByteArray printed;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.isSeparator(row)) {
            for (int column = 0; column < CatalogueTable::ColumnCount; ++column) {
                QString cell = table.cell(row, column);
                cell.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n");
                if (column > 0)
                    printed.append('\t');
                printed.append(EncodeText(cell));
            }
        }
        printed.append('\n');
    }
    return printed;
}

QByteArray Print(const CatalogueTable& table, PrintPieces pieces)
{
    QByteArray printed;
    PrintRows(
        table, [&](QByteArrayView bytes) { printed.append(bytes); }, pieces);
    return printed;
}

// Names, folders, bit rates and labels of every kind a list may hold: plain ASCII, other scripts,
// a character beyond the 16-bit range, stray bytes of a name that is no UTF-8, and the characters
// a cell escapes, alone, next to each other and after non-ASCII text.
const QString kStray = QString(QChar(0xDCE9)) + QChar(0xDCFF);
const QString kTexts[] = {
    QStringLiteral("01 - Plain.mp3"),
    QString::fromUtf8("Sigur Rós - Hoppípolla.mp3"),
    QString::fromUtf8("Мумий Тролль.mp3"),
    QString::fromUtf8("夜 𝄞.mp3"),
    QStringLiteral("caf") + kStray + QStringLiteral(".mp3"),
    QStringLiteral("tab\there.mp3"),
    QStringLiteral("back\\slash\\\\.mp3"),
    QStringLiteral("cr\rlf\n\r\n.mp3"),
    QString::fromUtf8("é\t") + kStray + QStringLiteral("\\"),
    QStringLiteral("\t"),
    QString(),
};

CatalogueRecord Record(std::mt19937& random, int folder)
{
    const auto any = [&] { return kTexts[random() % std::size(kTexts)]; };
    const QString bitRates[] = {QString(), QStringLiteral("[128K]"), QStringLiteral("[unknown]"), any()};
    return CatalogueRecord{bitRates[random() % 4], random() % 3 ? QString() : any(),
                           QStringLiteral("/music/%1 ").arg(folder) + any() + QLatin1Char('/'), any(),
                           qint64(random() % 5 ? random() : -1 - qint64(random()) * 1000)};
}

} // namespace

TEST(PrintedTable, PiecesOnAnyNumberOfThreadsPrintTheRowsInDisplayOrder)
{
    std::mt19937 random(14);
    RecordTable records;
    for (int i = 0; i < 3000; ++i)
        records.push_back(Record(random, i % 2500)); // enough folders to encode them in parts
    CatalogueTable table;
    table.fillFromRecords(records);
    // Separator rows, as the duplicate finder shows between its pairs, and an order unlike the one
    // the rows came in.
    std::vector<const CatalogueRecord*> shown;
    for (size_t i = 0; i < 60; ++i) {
        shown.push_back(&records[(i * 37) % records.size()]);
        if (i % 3 == 2)
            shown.push_back(nullptr);
    }
    table.appendRecords(shown);
    table.sort(CatalogueTable::NameColumn, Qt::DescendingOrder);
    const QByteArray expected = PlainPrint(table);
    ASSERT_GT(expected.count('\n'), 3000);

    const PrintPieces cases[] = {{1, 1}, {1, 3}, {2, 2}, {7, 4}, {7, 8}, {1000, 3}, {4096, 0}, {5000, 8}};
    for (const PrintPieces& pieces : cases) {
        SCOPED_TRACE(testing::Message() << pieces.rows << " rows a piece, " << pieces.threads << " threads");
        EXPECT_EQ(Print(table, pieces), expected);
    }
}

TEST(PrintedTable, TablesOfOneRowOrNonePrintTheirRowsAlone)
{
    CatalogueTable table;
    int writes = 0;
    PrintRows(table, [&](QByteArrayView) { ++writes; });
    EXPECT_EQ(writes, 0);

    table.appendBlank();
    EXPECT_EQ(Print(table, {}), "\n");
    table.clear();
    table.appendRecord(CatalogueRecord{"[128K]", "CD 1", "/a\\b/", QString::fromUtf8("é\t") + kStray, 5});
    EXPECT_EQ(Print(table, {}), QByteArray("/a\\\\b/\t\xc3\xa9\\t\xe9\xff\t5\t[128K]\tCD 1\n"));
}

TEST(PrintedTable, ACharacterToEscapeOrEncodeIsFoundAtAnyPlaceInAFolderOrName)
{
    // Plain ASCII is copied several units at a time, so each character that ends the copy is put
    // at every place within and across those steps.
    const QString specials[] = {QStringLiteral("\t"), QStringLiteral("\r"),   QStringLiteral("\n"),
                                QStringLiteral("\\"), QString::fromUtf8("é"), QString::fromUtf8("𝄞"),
                                kStray.left(1)};
    CatalogueTable table;
    RecordTable records;
    for (const QString& special : specials) {
        for (int at = 0; at <= 11; ++at) {
            QString text = QStringLiteral("abcdefghijk");
            text.insert(at, special);
            records.push_back(
                {QString(), QString(), QStringLiteral("/") + text + QLatin1Char('/'), text, at});
        }
    }
    table.fillFromRecords(records);
    EXPECT_EQ(Print(table, {}), PlainPrint(table));
}
