// The tag reader's cost per file, warm cache, one thread: a tagged MP3 of the bench tree's shape
// (an ID3v2.3 tag of five UTF-16 frames, then whole frames), and the same with a longer stream of
// frames, as a real song has. Run: build/bench/tag_reader_bench
#include "tags/tag_reader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 1000;

QByteArray Frames(int count)
{
    // MPEG-1 Layer III, 128 kbit/s, 44100 Hz: 417 bytes a frame.
    return (QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, '\0')).repeated(count);
}

QByteArray TextFrame(const char* id, const QString& text)
{
    QByteArray data("\x01\xFF\xFE", 3);
    for (const QChar c : text) {
        data += char(c.unicode() & 0xFF);
        data += char(c.unicode() >> 8);
    }
    QByteArray frame(id);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame += char((data.size() >> shift) & 0xFF);
    return frame + QByteArray(2, '\0') + data;
}

QByteArray Id3v23(int number)
{
    QByteArray body = TextFrame("TIT2", QStringLiteral("Rain Summer %1").arg(number)) +
                      TextFrame("TPE1", QStringLiteral("Miles Davis")) +
                      TextFrame("TALB", QStringLiteral("Fenêtre Night")) +
                      TextFrame("TRCK", QString::number(number % 12 + 1)) +
                      TextFrame("TYER", QStringLiteral("1975"));
    body += QByteArray(256, '\0');
    QByteArray header("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        header += char((body.size() >> shift) & 0x7F);
    return header + body;
}

struct Collection {
    explicit Collection(int frames)
    {
        for (int i = 0; i < kFiles; ++i) {
            const QString path = QDir(dir.path()).filePath(QStringLiteral("%1 - Rain Summer.mp3").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(Id3v23(i) + Frames(frames));
            paths << path;
        }
    }
    QTemporaryDir dir;
    QStringList paths;
};

void ReadTagsOf(benchmark::State& state)
{
    static const Collection small(8);   // the bench tree's files
    static const Collection song(2000); // about 830 KB of audio
    const QStringList& paths = state.range(0) == 0 ? small.paths : song.paths;
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAudioFields(paths[i++ % paths.size()]));
}
BENCHMARK(ReadTagsOf)->Arg(0)->Arg(1);

} // namespace
