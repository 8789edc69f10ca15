// The tag cache's load from a list's database, by parts: stepping through the rows (0), splitting
// the blobs as well (1), or copying each blob into one of its own (2); and the whole load, without
// and with its end. Run: MARROWQUILL_TAG_DATABASE=<list>.sqlite build/bench/tag_cache_bench
#include "library/list_database.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "library/tag_folder_blob.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

std::unique_ptr<ListDatabase> Database(benchmark::State& state)
{
    const char* path = std::getenv("MARROWQUILL_TAG_DATABASE");
    if (!path) {
        state.SkipWithError("MARROWQUILL_TAG_DATABASE names no database");
        return nullptr;
    }
    return OpenListDatabase(QString::fromLocal8Bit(path), ListDatabase::Open::Existing);
}

void StepRows(benchmark::State& state)
{
    const auto db = Database(state);
    if (!db)
        return;
    for (auto _ : state) {
        size_t bytes = 0;
        size_t entries = 0;
        std::vector<QByteArray> kept;
        DatabaseStatement select(*db, "SELECT directory, files FROM tag_folders;");
        while (select.step()) {
            const QByteArrayView blob = select.bytes(1);
            bytes += blob.size();
            if (state.range(0) == 1)
                entries += SplitFolderBlob(blob)->size();
            if (state.range(0) == 2) {
                kept.push_back(select.blob(0));
                kept.push_back(select.blob(1));
            }
        }
        benchmark::DoNotOptimize(bytes + entries);
    }
}
BENCHMARK(StepRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state)
{
    const auto db = Database(state);
    if (!db)
        return;
    for (auto _ : state) {
        std::optional<TagCache> cache(TagCache::Load(*db));
        benchmark::DoNotOptimize(cache->size());
        state.PauseTiming(); // its end is timed apart
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

void LoadAndLetGo(benchmark::State& state)
{
    const auto db = Database(state);
    if (!db)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(TagCache::Load(*db).size());
}
BENCHMARK(LoadAndLetGo)->Unit(benchmark::kMillisecond);

} // namespace
