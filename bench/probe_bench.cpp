// The bit-rate probe's cost per file, warm cache, against the ways of reading the same bytes it
// could have used. Run: build/bench/probe_bench
#include "core/scan/bit_rate.h"
#include "platform/read_only_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFiles = 2000;

QByteArray Frames(int count)
{
    // MPEG-1 Layer III, 128 kbit/s, 44100 Hz: 417 bytes a frame.
    QByteArray frame = QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, '\x55');
    return frame.repeated(count);
}

QByteArray Id3v2Tag(int bodySize)
{
    QByteArray header("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        header += char((bodySize >> shift) & 0x7F);
    return header + QByteArray(bodySize, '\xFF');
}

// Files of a typical collection's shape: audio of about 40 KB, every other one behind a tag with
// a 20 KB picture; and the same audio again with the "Info" frame an encoder puts first in a
// constant-rate file, which decides the rate alone.
struct Collection {
    Collection()
    {
        const QByteArray audio = Frames(100);
        const QByteArray tagged = Id3v2Tag(20000) + audio;
        QByteArray info = audio;
        info.replace(36, 4, "Info");
        for (int i = 0; i < kFiles; ++i) {
            const QString path = QDir(dir.path()).filePath(QStringLiteral("track %1.mp3").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(i % 2 ? tagged : audio);
            (i % 2 ? taggedPaths : plainPaths) << path;
            const QString infoPath = QDir(dir.path()).filePath(QStringLiteral("info %1.mp3").arg(i));
            QFile infoFile(infoPath);
            infoFile.open(QIODevice::WriteOnly);
            infoFile.write(info);
            infoPaths << infoPath;
        }
    }
    QTemporaryDir dir;
    QStringList plainPaths;
    QStringList taggedPaths;
    QStringList infoPaths;
};

const Collection& Files()
{
    static const Collection collection;
    return collection;
}

void GetBitRateOf(benchmark::State& state, QStringList Collection::*kind)
{
    const QStringList& paths = Files().*kind;
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetBitRate(paths[i++ % paths.size()]));
}
BENCHMARK_CAPTURE(GetBitRateOf, plain, &Collection::plainPaths);
BENCHMARK_CAPTURE(GetBitRateOf, tagged, &Collection::taggedPaths);
BENCHMARK_CAPTURE(GetBitRateOf, info, &Collection::infoPaths);

// The same bytes through QFile: what the probe would cost on Qt's file engine.
void QFileOpenAndRead(benchmark::State& state)
{
    const QStringList& paths = Files().plainPaths;
    char buffer[3010];
    qsizetype i = 0;
    for (auto _ : state) {
        QFile file(paths[i++ % paths.size()]);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.read(buffer, sizeof buffer));
    }
}
BENCHMARK(QFileOpenAndRead);

// Reads of a file without a tag: the probe's one read of 3010 bytes (tag header and window), or
// the tag header first and then the window, as two reads.
void ReadsPerFile(benchmark::State& state)
{
    const QStringList& paths = Files().plainPaths;
    const bool headerFirst = state.range(0) == 2;
    char buffer[3010];
    qsizetype i = 0;
    for (auto _ : state) {
        ReadOnlyFile file(paths[i++ % paths.size()]);
        if (headerFirst)
            benchmark::DoNotOptimize(file.readAt(0, buffer, 10));
        benchmark::DoNotOptimize(file.readAt(0, buffer, headerFirst ? 3000 : 3010));
    }
}
BENCHMARK(ReadsPerFile)->Arg(1)->Arg(2);

// What listing pays for the same file anyway: one stat, the yardstick for the probe's cost.
void StatPerFile(benchmark::State& state)
{
    std::vector<QByteArray> names;
    for (const QString& path : Files().plainPaths)
        names.push_back(QFile::encodeName(path));
    struct stat info;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(::stat(names[i++ % names.size()].constData(), &info));
}
BENCHMARK(StatPerFile);

} // namespace
