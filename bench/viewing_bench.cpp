// Open, Refresh, the two searches and the three duplicate strengths on a list of one million
// records, and the all-pairs loop the grouping replaces, measured on smaller lists.
#include "bench_host.h"
#include "core/data_file.h"
#include "core/list_text.h"
#include "core/scripted_host.h"
#include "core/settings_file.h"
#include "viewing/duplicates.h"
#include "viewing/open_list.h"
#include "viewing/search.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr qsizetype kMillion = 1'000'000;

// A million records in 20,000 folders, 10% on labelled disks. 40,000 are copies of an earlier
// name (exact duplicates), 20,000 more share an earlier name's tail but not its artist.
const RecordTable& MillionRecords()
{
    static const RecordTable records = [] {
        std::mt19937 random(42);
        QStringList folders;
        for (int f = 0; f < 20000; ++f)
            folders << QStringLiteral("/music/Artist %1/Album %2/").arg(f / 8).arg(f % 8);
        RecordTable result;
        result.reserve(kMillion);
        for (qsizetype i = 0; i < kMillion; ++i) {
            CatalogueRecord record;
            record.Directory = folders[int(i % folders.size())];
            record.BitRate = QStringLiteral("[128K]");
            record.Size = 3'000'000 + qint64(random() % 5'000'000);
            if (random() % 10 == 0)
                record.DiskLabel = QStringLiteral("CD%1").arg(random() % 500);
            const int kind = int(random() % 50);
            if (i > 0 && kind == 0) {
                record.FileName = result[random() % i].FileName;
            } else if (i > 0 && kind == 1) {
                const QString earlier = result[random() % i].FileName;
                record.FileName =
                    QStringLiteral("Other Band - ") + earlier.mid(earlier.indexOf(QLatin1String("Track")));
            } else {
                record.FileName =
                    QStringLiteral("Artist %1 - Track %2.mp3").arg(i / 100).arg(i, 7, 10, QLatin1Char('0'));
            }
            result.push_back(std::move(record));
        }
        return result;
    }();
    return records;
}

// A program folder with the million-record list's three files.
struct MillionList {
    QTemporaryDir dir;
    AppState state;
    QString listPath;

    MillionList()
    {
        state.programFolder = dir.path();
        QDir().mkpath(state.dataFolder());
        listPath = state.programFile(QStringLiteral("list.txt"));
        WriteDataFile(state.dataFile(QStringLiteral("listl.dat")), MillionRecords());
        WriteSettingsFile(state.dataFile(QStringLiteral("lists.dat")), Settings{});
        QStringList lines;
        lines.reserve(kMillion);
        for (const CatalogueRecord& record : MillionRecords())
            lines << record.Directory + record.FileName;
        WriteTextLines(listPath, lines);
    }

    void open(BenchHost& host)
    {
        host.fileNames.push_back(listPath);
        if (!TryOpenList(state, host))
            throw std::runtime_error("the list did not open");
    }
};

MillionList& List()
{
    static MillionList list;
    return list;
}

void BM_OpenList(benchmark::State& bench)
{
    MillionList& list = List();
    for (auto _ : bench) {
        BenchHost host;
        list.open(host);
        benchmark::DoNotOptimize(host.table().rowCount());
    }
    bench.SetItemsProcessed(bench.iterations() * kMillion);
}

void BM_RefreshList(benchmark::State& bench)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    for (auto _ : bench)
        RefreshList(list.state, host);
    bench.SetItemsProcessed(bench.iterations() * kMillion);
}

// Runs a command over the opened list, the table holding the whole list before each run as it
// does when the user starts the command.
template <typename Command> void RunOnFullTable(benchmark::State& bench, Command command)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    for (auto _ : bench) {
        bench.PauseTiming();
        host.table().setSortingEnabled(false);
        host.table().fillFromRecords(list.state.records);
        bench.ResumeTiming();
        command(list.state, host);
    }
    bench.counters["rows"] = host.table().rowCount();
}

void BM_SearchList(benchmark::State& bench)
{
    const QString text = bench.range(0) ? QStringLiteral(".mp3") : QStringLiteral("TRACK 00012");
    RunOnFullTable(bench, [&](AppState& state, BenchHost& host) {
        host.inputs.push_back(text);
        SearchList(state, host);
    });
}

void BM_SearchDisk(benchmark::State& bench)
{
    RunOnFullTable(bench, [](AppState& state, BenchHost& host) {
        host.inputs.push_back(QStringLiteral("cd42"));
        SearchDisk(state, host);
    });
}

void BM_ShowDuplicates(benchmark::State& bench)
{
    const auto strength = DuplicateStrength(bench.range(0));
    RunOnFullTable(bench, [&](AppState& state, BenchHost& host) { ShowDuplicates(state, host, strength); });
}

// The loop over every pair, one key comparison each, on the first n records of the list.
void BM_AllPairsLoop(benchmark::State& bench)
{
    const qsizetype n = bench.range(0);
    const qsizetype keyLength = DuplicateKeyLength(DuplicateStrength::AnyPossibleMatch);
    const RecordTable& records = MillionRecords();
    for (auto _ : bench) {
        qint64 pairs = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const QStringView key = QStringView(records[i].FileName).right(keyLength);
            for (qsizetype j = i + 1; j < n; ++j)
                pairs += key == QStringView(records[j].FileName).right(keyLength);
        }
        benchmark::DoNotOptimize(pairs);
    }
    bench.counters["comparisons"] = double(n) * double(n - 1) / 2;
}

BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond); // 1: every record matches
BENCHMARK(BM_SearchDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowDuplicates)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPairsLoop)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

} // namespace
