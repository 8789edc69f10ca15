// The rename utility on a large folder: the name transformations per name, listing the folder's
// MP3 files, staging the pairs and renaming every file. Run: build/bench/rename_bench
#include "rename/mp3_folder.h"
#include "rename/name_transformations.h"
#include "rename/rename_batch.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The leading number keeps the names distinct. QString::arg also takes "%20" for a place marker,
// but each call fills the lowest number left, so the three calls use up %1, %2 and %3 and "%20"
// stays in the text. A fourth call would replace it. Name 100 starts
// "100_the_band_3_-_some%20song_(live_at_the_9)".
QStringList UntidyNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1_the_band_%2_-_some%20song_(live_at_the_%3)__{remix}")
                     .arg(i)
                     .arg(i % 97)
                     .arg(i % 13);
    return names;
}

void BM_TryThisFirst(benchmark::State& state)
{
    const QStringList names = UntidyNames(int(state.range(0)));
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(TryThisFirst(name));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_TryThisFirst)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllGrowing(benchmark::State& state)
{
    // Every character is a match and every replacement is longer than what it replaces, the
    // hardest case for a growing name. The two lengths show how the cost scales.
    const QString name = QString(int(state.range(0)), u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceAll(name, QStringLiteral("a"), QStringLiteral("aa")));
}
BENCHMARK(BM_ReplaceAllGrowing)->Arg(255)->Arg(100000);

void BM_RemoveStringRuns(benchmark::State& state)
{
    // One unbroken run of matches between two letters. A run of 255 spaces holds 127 pairs and one
    // space over, a run of 100,000 divides evenly.
    const QString name = QStringLiteral("a") + QString(int(state.range(0)), u' ') + QStringLiteral("b");
    for (auto _ : state)
        benchmark::DoNotOptimize(RemoveString(name, QStringLiteral("  ")));
}
BENCHMARK(BM_RemoveStringRuns)->Arg(255)->Arg(100000);

// List, stage and rename every file of a folder, then rename them back (outside the timing).
void BM_ListStageRename(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Half the files end in "MP3" and half in "mp3", so the listing meets both spellings. The
        // files stay empty, as only their names matter here.
        QFile file(folder + QStringLiteral("track %1.%2").arg(i).arg(i % 2 ? "MP3" : "mp3"));
        file.open(QIODevice::WriteOnly);
    }
    for (auto _ : state) {
        // Listing is part of the timed work. The new names are built in the order of the old ones,
        // so that the two lists pair up by position.
        QStringList oldNames;
        for (const Mp3File& file : ListMp3Files(folder))
            oldNames << file.name;
        QStringList newNames;
        for (const QString& name : oldNames)
            newNames << QStringLiteral("Renamed ") + name;
        const RenameOutcome outcome = ApplyRenames(*StageRenames(folder, oldNames, newNames));
        if (outcome.stop != RenameStop::None)
            state.SkipWithError("rename failed");

        // Restores the names the next iteration lists. Without it the prefix would pile up, as in
        // "Renamed Renamed track 0.mp3".
        state.PauseTiming();
        const RenameOutcome back = ApplyRenames(*StageRenames(folder, newNames, oldNames));
        if (back.stop != RenameStop::None)
            state.SkipWithError("renaming back failed");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ListStageRename)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
