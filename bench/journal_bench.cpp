// The change journal and the disks of a list of a million records: comparing the records a rescan
// leaves with those it finds, the journal's entry written and read back, and the disks window's
// totals over 500 disks.
#include "core/files/buffered_save_file.h"
#include "core/files/commit_record.h"
#include "library/file_changes.h"
#include "library/list_disks.h"
#include "library/list_journal.h"
#include "million_list.h"
#include "viewing/disk_overview.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The million records as a rescan finds them with 1,000 files changed: 500 grown, 250 gone, 250 new.
RecordTable Rescanned(const RecordTable& records)
{
    RecordTable found = records;
    for (size_t i = 0; i < 500; ++i)
        found[i * 1999].Size += 1;
    for (size_t i = 0; i < 250; ++i)
        found.erase(found.begin() + qsizetype(1000 + i * 3001));
    for (size_t i = 0; i < 250; ++i) {
        CatalogueRecord added = records[i * 3989];
        added.FileName = QStringLiteral("new %1 ").arg(i) + added.FileName;
        found.insert(found.begin() + qsizetype(i * 3989), added);
    }
    return found;
}

void BM_CompareRescanWithAThousandChanges(benchmark::State& state)
{
    const RecordTable& records = MillionRecords();
    const RecordTable found = Rescanned(records);
    size_t changes = 0;
    for (auto _ : state)
        changes = CompareRecords(records, found).size();
    state.counters["changes"] = double(changes);
}

void BM_CompareNewListOfAMillion(benchmark::State& state)
{
    const RecordTable& records = MillionRecords();
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareRecords({}, records));
}

void BM_EncodeAMillionAdded(benchmark::State& state)
{
    const std::vector<FileChange> changes = CompareRecords({}, MillionRecords());
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = EncodeChanges(changes).size();
    state.counters["bytes_per_record"] = double(bytes) / double(changes.size());
}

// A journal of a million-file list's Create and an Update of a thousand changes: the entry read back
// as Last Changes reads it, and the database's size per record.
void BM_ReadTheLastOfAThousandChanges(benchmark::State& state)
{
    QTemporaryDir dir;
    const ListPair pair{dir.filePath("listl.dat"), dir.filePath("list.txt")};
    const RecordTable& records = MillionRecords();
    const auto commit = [&](const ListChange& change) {
        BufferedSaveFile data(pair.dataFilePath);
        BufferedSaveFile list(pair.listPath);
        data.write("d");
        list.write("l");
        const auto db = OpenListJournal(pair);
        CommitJournalled(db.get(), pair, {&data, &list}, CommitRecordPath(pair.dataFilePath), change,
                         QDateTime::currentDateTime());
    };
    std::vector<ScannedDisk> disks;
    for (int i = 0; i < 500; ++i)
        disks.push_back({QStringLiteral("/media/cd%1/").arg(i),
                         QStringLiteral("cd%1").arg(i),
                         {QStringLiteral("UUID-%1").arg(i), {}, QStringLiteral("iso9660"), 700'000'000, 0}});
    commit({"create", disks, CompareRecords({}, records)});
    commit({"update", {}, CompareRecords(records, Rescanned(records))});
    const auto db = OpenExistingListJournal(pair);
    size_t changes = 0;
    for (auto _ : state) {
        const auto entry = ReadJournalEntry(*db, 1);
        const auto summaries = ReadJournalSummaries(*db, 50);
        changes = entry->changes.size();
        benchmark::DoNotOptimize(summaries);
    }
    state.counters["changes"] = double(changes);
    state.counters["db_bytes_per_record"] =
        double(QFileInfo(ListDatabase::PathForDataFile(pair.dataFilePath)).size()) / double(records.size());
}

// What the disks window works out when it opens: 500 disks' files and bytes over a million records.
void BM_DisksWindowTotals(benchmark::State& state)
{
    const RecordTable& records = MillionRecords();
    QSet<QString> labels;
    for (const CatalogueRecord& record : records)
        labels.insert(record.DiskLabel);
    std::vector<KnownDisk> disks;
    for (const QString& label : labels)
        disks.push_back({qint64(disks.size()),
                         label,
                         QStringLiteral("/media/%1/").arg(label),
                         {},
                         {},
                         {},
                         {},
                         {},
                         {},
                         {},
                         {}});
    for (auto _ : state)
        benchmark::DoNotOptimize(TotalsOfDisks(disks, records));
    state.counters["disks"] = double(disks.size());
}

// The disks window's whole read as it opens on the million-record list of 500 labelled disks: the
// database made and its disks found from the records the first time, then read with their totals.
void BM_DisksWindowOpens(benchmark::State& state)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    size_t disks = 0;
    for (auto _ : state)
        disks = ReadDiskOverview(list.state).size();
    state.counters["disks"] = double(disks);
}

} // namespace

BENCHMARK(BM_CompareRescanWithAThousandChanges)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompareNewListOfAMillion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EncodeAMillionAdded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTheLastOfAThousandChanges)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DisksWindowTotals)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DisksWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(5);
