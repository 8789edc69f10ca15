// Delete by Disk Label and Delete by Drive Letter on a list of one million records: the data file
// read, the records kept, both files written whole, the table filled and sorted and the lines read
// again. The table holds the whole list before each run, as when the user starts the command.
#include "maintenance/delete_by_drive.h"
#include "maintenance/delete_by_label.h"
#include "million_list.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DeleteByDiskLabel(benchmark::State& bench)
{
    RunOnFullTable(bench, [](AppState& state, BenchHost& host) {
        host.inputs.push_back(QStringLiteral("cd42")); // about 200 records, the first run only
        DeleteByDiskLabel(state, host);
    });
}

void BM_DeleteByDriveLetter(benchmark::State& bench)
{
    RunOnFullTable(bench, [](AppState& state, BenchHost& host) {
        host.inputs.push_back(QStringLiteral("/music/Artist 42/")); // 400 records, the first run only
        DeleteByDriveLetter(state, host);
    });
}

BENCHMARK(BM_DeleteByDiskLabel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DeleteByDriveLetter)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
