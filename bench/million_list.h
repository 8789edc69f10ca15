#pragma once

// The list of a million records that the benchmarks of the commands over a list share.
#include "bench_host.h"
#include "core/command/app_state.h"
#include "core/list/catalogue_record.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

constexpr qsizetype kMillion = 1'000'000;

// A million records in 20,000 folders, 10% on labelled disks. 40,000 are copies of an earlier
// name (exact duplicates), 20,000 more share an earlier name's tail but not its artist.
const RecordTable& MillionRecords();

// A program folder with the million-record list's three files.
struct MillionList {
    QTemporaryDir dir;
    AppState state;
    QString listPath;

    MillionList();
    void open(BenchHost& host);
};

// One list for the whole run, made at its first use.
MillionList& List();

// Runs a command over the opened list, the table holding the whole list before each run as it
// does when the user starts the command.
template <typename Command> void RunOnFullTable(benchmark::State& bench, Command command)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    for (auto _ : bench) {
        bench.PauseTiming();
        list.state.table.setSortingEnabled(false);
        list.state.table.fillFromRecords(list.state.records);
        bench.ResumeTiming();
        command(list.state, host);
    }
    bench.counters["rows"] = list.state.table.rowCount();
}
