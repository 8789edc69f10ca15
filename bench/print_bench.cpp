// Printing the catalogue table as the command line does, a million rows in Name order, on one
// thread and on as many as the machine gives: what `open` spends after the sort.
#include "app/cli/printed_table.h"
#include "core/table/catalogue_table.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

const qint64 kRows = 1'000'000;

// Folders of a dozen tracks, three in four under an artist whose name is not ASCII, and one name
// in three not ASCII either, as in a music collection of many languages.
const CatalogueTable& table()
{
    static const CatalogueTable* const sorted = [] {
        const QStringList artists = {QString::fromUtf8("Мумий Тролль"), QString::fromUtf8("Sigur Rós"),
                                     QString::fromUtf8("坂本龍一"), QStringLiteral("The Beatles")};
        const QStringList titles = {QStringLiteral("Blue Dance"), QString::fromUtf8("夜"),
                                    QString::fromUtf8("Café Noir")};
        RecordTable records;
        records.reserve(size_t(kRows));
        QString folder;
        for (qint64 i = 0; i < kRows; ++i) {
            if (i % 12 == 0)
                folder = QStringLiteral("/home/user/Music/%1 %2/Record %3/")
                             .arg(artists[int(i / 12 % artists.size())])
                             .arg((i * 7919) % 9000)
                             .arg(i / 12 % 9);
            records.push_back({i % 4 ? QString() : QStringLiteral("[128K]"),
                               i % 10 == 0 ? QStringLiteral("CD %1").arg(i % 300) : QString(), folder,
                               QStringLiteral("%1 - %2 %3.mp3")
                                   .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                   .arg(titles[int(i % titles.size())])
                                   .arg((i * 104729) % kRows),
                               1'000'000 + (i * 15485863) % 9'000'000});
        }
        auto* result = new CatalogueTable;
        result->fillFromRecords(records);
        result->sort(CatalogueTable::NameColumn, Qt::AscendingOrder);
        return result;
    }();
    return *sorted;
}

// Argument: threads, 0 for as many as the machine gives.
void BM_PrintRows(benchmark::State& state)
{
    const CatalogueTable& rows = table();
    qint64 bytes = 0;
    PrintPieces pieces;
    pieces.threads = int(state.range(0));
    for (auto _ : state)
        PrintRows(
            rows, [&](QByteArrayView piece) { bytes += piece.size(); }, pieces);
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PrintRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
