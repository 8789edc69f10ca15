// The tag editor's Get Files over a generated tree, and the sorted file list it fills:
//     MARROWQUILL_BENCH_TREE=/tmp/tree build/bench/tag_editor_bench
#include "id3/mp3_file_list.h"
#include "id3/mp3_tree.h"
#include "id3/tag_block.h"
#include "support/scripted_host.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

class QuietHost : public ScriptedHost {
public:
    void yield() override {}
};

// The tree walk alone, and with the found files merged into the list in batches, as the window
// merges them every quarter second (here every `range(0)` files).
void GetFiles(benchmark::State& state)
{
    const char* tree = std::getenv("MARROWQUILL_BENCH_TREE");
    if (!tree) {
        state.SkipWithError("set MARROWQUILL_BENCH_TREE to a tree made by bench/make_tree.py");
        return;
    }
    const qsizetype batch = state.range(0);
    QuietHost host;
    qint64 found = 0;
    for (auto _ : state) {
        Mp3FileList list;
        QStringList pending;
        RecurseTree(host, QFile::decodeName(tree), [&](const QString& path) {
            pending.append(path);
            if (batch > 0 && pending.size() >= batch) {
                list.addPaths(pending);
                pending.clear();
            }
        });
        found = pending.size();
        if (batch > 0) {
            list.addPaths(pending);
            found = list.rowCount();
        }
    }
    state.counters["files"] = double(found);
}

// A hundred thousand paths in random order merged into the list in batches of `range(0)`.
void FillList(benchmark::State& state)
{
    std::mt19937 random(7);
    QStringList paths;
    for (int i = 0; i < 100000; ++i)
        paths.append(QStringLiteral("/music/Artist %1/Album %2/%3 Track.mp3")
                         .arg(random() % 5000)
                         .arg(random() % 20)
                         .arg(random() % 100000));
    const qsizetype batch = state.range(0);
    for (auto _ : state) {
        Mp3FileList list;
        for (qsizetype from = 0; from < paths.size(); from += batch)
            list.addPaths(paths.mid(from, batch));
        benchmark::DoNotOptimize(list.rowCount());
    }
}

// One save and one read of a tag, as the window does for a chosen file.
void SaveAndRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("song.mp3"));
    QFile file(mp3);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(4 << 20, '\xAA'));
    file.close();
    const TagFields fields{QStringLiteral("Title"), QStringLiteral("Artist"),  QStringLiteral("Album"),
                           QStringLiteral("1999"),  QStringLiteral("Comment"), QStringLiteral("Rock")};
    for (auto _ : state) {
        WriteTag(mp3, fields);
        benchmark::DoNotOptimize(ReadTag(mp3));
    }
}

} // namespace

BENCHMARK(GetFiles)->ArgName("batch")->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FillList)->ArgName("batch")->Arg(100000)->Arg(5000)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAndRead)->Unit(benchmark::kMicrosecond);
