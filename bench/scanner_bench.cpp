// The scanner alone over a generated tree, records encoded as the data file stores them:
//     MARROWQUILL_BENCH_TREE=/tmp/tree build/bench/scanner_bench
#include "core/list/data_file.h"
#include "core/scan/bit_rate.h"
#include "core/scan/scanner.h"
#include "support/probed_scanner.h"
#include "support/scripted_host.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// A host that shows nothing, as the command-line front's.
class QuietHost : public ScriptedHost {
public:
    void setStatus(const QString&) override {}
    void yield() override {}
};

QString Tree()
{
    // An unset variable and an empty one both end as an empty string, which Run turns into a
    // skipped benchmark.
    const char* tree = std::getenv("MARROWQUILL_BENCH_TREE");
    return tree ? QFile::decodeName(tree) : QString();
}

template <typename Scan> void Run(benchmark::State& state, int probeThreads, Scan scan)
{
    const QString tree = Tree();
    if (tree.isEmpty()) {
        state.SkipWithError("set MARROWQUILL_BENCH_TREE to a tree made by bench/make_tree.py");
        return;
    }
    QuietHost host;
    qint64 records = 0;
    for (auto _ : state) {
        QByteArray out;
        // The sink appends and counts without a lock, so it relies on being called by one thread
        // at a time.
        auto sink = [&](const CatalogueRecord& record) {
            AppendEncodedRecord(out, record);
            ++records;
            // Emptying the buffer once it passes 1 MiB keeps memory bounded however large the tree
            // is.
            if (out.size() > (1 << 20))
                out.clear();
        };
        // The thread count also switches the bit rates: 0 turns them off. The scanner is made anew
        // in each iteration, so its setup is part of the time.
        ProbedScanner scanner(host, {"mp3", probeThreads > 0, {}}, sink, GetBitRate, probeThreads);
        scan(scanner, tree);
        benchmark::DoNotOptimize(out.data());
    }
    // The count runs on over all iterations and is divided by their number: three scans of 10,000
    // records report 10,000.
    state.counters["records"] = benchmark::Counter(double(records), benchmark::Counter::kAvgIterations);
}

void RecurseTree(benchmark::State& state)
{
    Run(state, int(state.range(0)), [](Scanner& scanner, const QString& tree) { scanner.RecurseTree(tree); });
}

void FolderListScan(benchmark::State& state)
{
    Run(state, int(state.range(0)),
        [](Scanner& scanner, const QString& tree) { scanner.FolderListScan({tree}); });
}

} // namespace

// The argument: 0 without bit rates, otherwise the number of threads that probe.
BENCHMARK(RecurseTree)
    ->ArgName("probeThreads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Wall-clock time is used because CPU time is by default that of the benchmark's own thread, which
// leaves out work done on others.
BENCHMARK(FolderListScan)
    ->ArgName("probeThreads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
