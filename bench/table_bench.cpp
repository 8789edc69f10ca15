// The catalogue table with a million rows: one fill, and a sort by each column in each direction,
// beside the plain way of sorting (every key folded into its own string, one stable sort). With
// MARROWQUILL_BENCH_DATA set to a list's data file (such as the bench tree's Data/listl.dat), the
// rows are that list's records instead of the generated ones.
#include "core/list/data_file.h"
#include "core/table/catalogue_table.h"
#include "core/text/case_order.h"
#include "core/text/folded_order.h"
#include "platform/freed_memory.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace {

const qint64 kRows = 1'000'000;

// Folders of a dozen tracks, a few bit rates, most files on the hard drive and some on labelled disks.
const RecordTable& records()
{
    static const RecordTable table = [] {
        if (const char* path = std::getenv("MARROWQUILL_BENCH_DATA"))
            return LoadDataFile(QFile::decodeName(path)).records;
        const QStringList rates = {"[128K]", "[192K]", "[256K]", "[320K]", "[unknown]"};
        RecordTable result;
        result.reserve(size_t(kRows));
        QString folder;
        for (qint64 i = 0; i < kRows; ++i) {
            if (i % 12 == 0)
                folder = QStringLiteral("/home/user/Music/Band %1/Record %2/")
                             .arg((i * 7919) % 9000)
                             .arg(i / 12 % 9);
            const QString label = i % 10 == 0 ? QStringLiteral("CD %1").arg(i % 300) : QString();
            result.push_back({rates[int(i % rates.size())], label, folder,
                              QStringLiteral("%1 - Song %2.mp3")
                                  .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg((i * 104729) % kRows),
                              1'000'000 + (i * 15485863) % 9'000'000});
        }
        return result;
    }();
    return table;
}

void BM_FillTable(benchmark::State& state)
{
    const RecordTable& source = records();
    CatalogueTable table;
    for (auto _ : state)
        table.fillFromRecords(source);
    state.SetItemsProcessed(state.iterations() * qint64(records().size()));
}
BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);

// What Open does with the table, as the program runs it: a fresh table filled and sorted by Name,
// in room fresh from the system (the program hands large blocks back as they are freed, so each
// Open maps its pages anew). The fill and the sort are also given apart, in milliseconds.
void BM_OpenTable(benchmark::State& state)
{
    ReturnLargeBlocksWhenFreed();
    double fill = 0;
    double sort = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<CatalogueTable>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        table->fillFromRecords(records());
        const auto filled = std::chrono::steady_clock::now();
        table->sort(CatalogueTable::NameColumn, Qt::AscendingOrder);
        const auto sorted = std::chrono::steady_clock::now();
        fill += std::chrono::duration<double, std::milli>(filled - start).count();
        sort += std::chrono::duration<double, std::milli>(sorted - filled).count();
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["fill_ms"] = benchmark::Counter(fill, benchmark::Counter::kAvgIterations);
    state.counters["sort_ms"] = benchmark::Counter(sort, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: column, then 0 ascending / 1 descending.
void BM_SortTable(benchmark::State& state)
{
    CatalogueTable table;
    table.fillFromRecords(records());
    const int column = int(state.range(0));
    const Qt::SortOrder order = state.range(1) ? Qt::DescendingOrder : Qt::AscendingOrder;
    for (auto _ : state) {
        state.PauseTiming();
        table.sort(column == 0 ? 1 : 0, Qt::AscendingOrder); // start from another order each time
        state.ResumeTiming();
        table.sort(column, order);
    }
    state.SetLabel(table.headerData(column, Qt::Horizontal).toString().toStdString());
    state.SetItemsProcessed(state.iterations() * qint64(records().size()));
}
BENCHMARK(BM_SortTable)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// The two halves of the sort by Name apart: folding the names into keys, and ordering the keys.
FoldedKeys nameKeys()
{
    FoldedKeys keys;
    keys.addAll(records().size(), [](size_t i) { return QStringView(records()[i].FileName); });
    return keys;
}

void BM_FoldNames(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nameKeys().size());
    state.SetItemsProcessed(state.iterations() * qint64(records().size()));
}
BENCHMARK(BM_FoldNames)->Unit(benchmark::kMillisecond);

// Argument: 0 ascending / 1 descending.
void BM_OrderNames(benchmark::State& state)
{
    const FoldedKeys keys = nameKeys();
    for (auto _ : state)
        benchmark::DoNotOptimize(keys.order(state.range(0) != 0).data());
    state.SetItemsProcessed(state.iterations() * qint64(records().size()));
}
BENCHMARK(BM_OrderNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plain way, for comparison: every key folded into its own string, one single-threaded stable sort.
void BM_PlainSortByName(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<QString> keys;
        keys.reserve(records().size());
        for (const CatalogueRecord& record : records())
            keys.push_back(record.FileName.toCaseFolded());
        std::vector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return CompareByCodePoint(keys[a], keys[b]) < 0; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(records().size()));
}
BENCHMARK(BM_PlainSortByName)->Unit(benchmark::kMillisecond);

} // namespace
