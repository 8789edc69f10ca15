// Open, Refresh, the two searches and the three duplicate strengths on a list of one million
// records, and the all-pairs loop the grouping replaces, measured on smaller lists.
#include "million_list.h"
#include "viewing/duplicates.h"
#include "viewing/open_list.h"
#include "viewing/search.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <random>

namespace {

// The list is fetched once, outside the loop, so every pass opens into the same state object, but
// with a new host.
void BM_OpenList(benchmark::State& bench)
{
    MillionList& list = List();
    for (auto _ : bench) {
        BenchHost host;
        list.open(host);
        benchmark::DoNotOptimize(list.state.table.rowCount());
    }
    bench.SetItemsProcessed(bench.iterations() * kMillion);
}

void BM_RefreshList(benchmark::State& bench)
{
    MillionList& list = List();
    BenchHost host;
    // The refresh needs an open list; opening it before the loop keeps that cost out of the
    // measured time.
    list.open(host);
    for (auto _ : bench)
        RefreshList(list.state, host);
    bench.SetItemsProcessed(bench.iterations() * kMillion);
}

void BM_SearchList(benchmark::State& bench)
{
    const QString text = bench.range(0) ? QStringLiteral(".mp3") : QStringLiteral("TRACK 00012");
    RunOnFullTable(bench, [&](AppState& state, BenchHost& host) {
        // SearchList takes no text argument, so the text is queued on the host first, one entry
        // for each search.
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
    // The cast is unchecked: the arguments registered below must be values of DuplicateStrength.
    const auto strength = DuplicateStrength(bench.range(0));
    RunOnFullTable(bench, [&](AppState& state, BenchHost& host) { ShowDuplicates(state, host, strength); });
}

// The loop over every pair, one key comparison each, on the first n records of the list.
void BM_AllPairsLoop(benchmark::State& bench)
{
    // n must not exceed the number of records, as the loops index the table without a bounds
    // check.
    const qsizetype n = bench.range(0);
    const qsizetype keyLength = DuplicateKeyLength(DuplicateStrength::AnyPossibleMatch);
    const RecordTable& records = MillionRecords();
    for (auto _ : bench) {
        qint64 pairs = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // The key is a view of the name's tail, so no string is copied; QStringView::right
            // requires a name of at least keyLength characters.
            const QStringView key = QStringView(records[i].FileName).right(keyLength);
            // Starting at i + 1 counts each pair once and no record with itself: three equal keys
            // add 3.
            for (qsizetype j = i + 1; j < n; ++j)
                pairs += key == QStringView(records[j].FileName).right(keyLength);
        }
        // Keeps the compiler from dropping the loops, whose result is otherwise unused.
        benchmark::DoNotOptimize(pairs);
    }
    // Comparisons in one pass, not summed over passes: 49,995,000 for 10,000 records and
    // 449,985,000 for 30,000.
    bench.counters["comparisons"] = double(n) * double(n - 1) / 2;
}

BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond); // 1: every record matches
BENCHMARK(BM_SearchDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowDuplicates)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPairsLoop)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

} // namespace
