// What holding a list costs a command: the lock file made, locked and removed, a look for a commit
// cut short, and the look for a dead writer's temporaries, which lists the Data folder and the list
// text file's folder. The argument is the number of other files in each of those two folders.
#include "core/files/list_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Folders {
    explicit Folders(int others)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        for (int i = 0; i < others; ++i) {
            QFile(dir.filePath(QStringLiteral("Data/other %1l.dat").arg(i))).open(QIODevice::WriteOnly);
            QFile(dir.filePath(QStringLiteral("other %1.txt").arg(i))).open(QIODevice::WriteOnly);
        }
        files = {
            dir.filePath(QStringLiteral("Data/listl.dat")), dir.filePath(QStringLiteral("list.txt")), {}};
        for (const QString& file : {files.dataFile, files.listFile})
            QFile(file).open(QIODevice::WriteOnly);
    }
    QTemporaryDir dir;
    ListOwnFiles files;
};

void Hold(benchmark::State& bench, ListUse use)
{
    const Folders folders(int(bench.range(0)));
    const auto locks = std::make_shared<ListLocks>();
    for (auto _ : bench) {
        ListHoldResult held = locks->hold(folders.files, use);
        if (held.outcome != ListHoldResult::Outcome::Held)
            bench.SkipWithError("not held");
        benchmark::DoNotOptimize(held);
    }
}

void BM_HoldForReading(benchmark::State& bench)
{
    Hold(bench, ListUse::Read);
}

void BM_HoldForWriting(benchmark::State& bench)
{
    Hold(bench, ListUse::Write);
}

// A hold inside another of the same program (the command line holds the list for its whole run).
void BM_HoldInsideAHold(benchmark::State& bench)
{
    const Folders folders(int(bench.range(0)));
    const auto locks = std::make_shared<ListLocks>();
    const ListHoldResult outer = locks->hold(folders.files, ListUse::Write);
    for (auto _ : bench) {
        ListHoldResult held = locks->hold(folders.files, ListUse::Write);
        benchmark::DoNotOptimize(held);
    }
}

BENCHMARK(BM_HoldForReading)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoldForWriting)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoldInsideAHold)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
