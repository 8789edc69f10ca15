// The catalogue's own costs on a million records, without the scan: writing and loading the data
// file, composing and sorting the list text, writing and reading it back, filling the table.
#include "core/files/text_file_writer.h"
#include "core/list/data_file.h"
#include "core/list/list_lines.h"
#include "core/list/list_text.h"
#include "core/table/catalogue_fill.h"
#include "core/table/catalogue_table.h"
#include "support/written_data_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// Artist/album folders of twelve tracks each, as a music collection has them.
RecordTable collection(qint64 count)
{
    // A new folder starts at every twelfth record, so a million records fill 83,334 folders and
    // the last holds only four. Record 250, for example, lies in the folder made at 240, "Artist
    // 2/Album 0", and is named "11 - Track Title Number 250.mp3" with a size of 3,000,250.
    RecordTable records;
    records.reserve(size_t(count));
    QString directory;
    for (qint64 i = 0; i < count; ++i) {
        if (i % 12 == 0)
            directory = QStringLiteral("/media/music/Artist %1/Album %2/").arg(i / 120).arg(i / 12 % 10);
        records.push_back(
            CatalogueRecord{{},
                            {},
                            directory,
                            QStringLiteral("%1 - Track Title Number %2.mp3").arg(i % 12 + 1).arg(i),
                            3'000'000 + i % 5'000'000});
    }
    return records;
}

// The resident memory of the whole process now, in MiB.
double residentMiB()
{
    // Linux gives the figure as "VmRSS:" followed by blanks, a number and "kB". Dropping the six
    // characters of the label leaves text that stod reads past the blanks and up to the unit, so
    // 204800 kB comes back as 200. Where the file cannot be read the loop never runs and the
    // result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

const qint64 kRecords = 1'000'000;

void BM_WriteDataFile(benchmark::State& state)
{
    // Built before the loop, so that only the writing is timed. After the first iteration each
    // write meets the file of the one before.
    const RecordTable records = collection(kRecords);
    QTemporaryDir dir;
    for (auto _ : state)
        WriteDataFile(dir.filePath("listl.dat"), records);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile(benchmark::State& state)
{
    QTemporaryDir dir;
    // The generated table is a temporary that ends with this statement, so it does not live on
    // beside the loaded records when the memory is read.
    WriteDataFile(dir.filePath("listl.dat"), collection(kRecords));
    double resident = 0;
    for (auto _ : state) {
        DataFileLoad load = LoadDataFile(dir.filePath("listl.dat"));
        benchmark::DoNotOptimize(load.records.data());
        resident = residentMiB(); // with the loaded records
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["resident_MiB"] = resident;
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

void BM_SingleListText(benchmark::State& state)
{
    const RecordTable records = collection(kRecords);
    // One frame serves all iterations, so each composes the same text with the same time in it.
    const ListFrame frame{{"header"}, {"footer"}, QDateTime::currentDateTime()};
    for (auto _ : state) {
        ListLineBuffer lines = SingleListText(records, Settings{}, frame);
        benchmark::DoNotOptimize(lines.count());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SingleListText)->Unit(benchmark::kMillisecond);

void BM_ByFolderListText(benchmark::State& state)
{
    const RecordTable records = collection(kRecords);
    const ListFrame frame{{"header"}, {"footer"}, QDateTime::currentDateTime()};
    for (auto _ : state) {
        ListLineBuffer lines = ByFolderListText(records, Settings{}, frame);
        benchmark::DoNotOptimize(lines.count());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ByFolderListText)->Unit(benchmark::kMillisecond);

void BM_WriteAndLoadListText(benchmark::State& state)
{
    // The text is composed once, outside the timing, and with an empty frame.
    const ListLineBuffer lines = SingleListText(collection(kRecords), Settings{}, {});
    QTemporaryDir dir;
    for (auto _ : state) {
        TextFileWriter file(dir.filePath("list.txt"));
        lines.writeTo(file);
        // The load below opens the file by its path, so the commit has to come first.
        file.commit();
        ListLineBuffer back = ListLineBuffer::load(dir.filePath("list.txt"));
        benchmark::DoNotOptimize(back.count());
    }
    // Each record counts once although it is both written and read, so the rate is that of the
    // round trip.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WriteAndLoadListText)->Unit(benchmark::kMillisecond);

void BM_LoadListText(benchmark::State& state)
{
    QTemporaryDir dir;
    TextFileWriter file(dir.filePath("list.txt"));
    SingleListText(collection(kRecords), Settings{}, {}).writeTo(file);
    file.commit();
    for (auto _ : state) {
        ListLineBuffer back = ListLineBuffer::load(dir.filePath("list.txt"));
        benchmark::DoNotOptimize(back.count());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LoadListText)->Unit(benchmark::kMillisecond);

void BM_FillCatalogueTable(benchmark::State& state)
{
    const RecordTable records = collection(kRecords);
    CatalogueTable table;
    for (auto _ : state) {
        // The table is reused, and the previous iteration left sorting on. It is turned off before
        // the fill and comes back on only after the column is chosen, so that rows are not ordered
        // while they are being added.
        table.setSortingEnabled(false);
        benchmark::DoNotOptimize(FillCatalogueTable(table, records));
        table.setSortColumn(CatalogueTable::NameColumn);
        table.setSortingEnabled(true);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FillCatalogueTable)->Unit(benchmark::kMillisecond);

} // namespace
