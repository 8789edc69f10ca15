// The tag pass's reader on any file of any of the types it meets: a file read as audio has a known
// format and sane properties, one that is not has every field empty, and the program's own stream
// gives the same fields as TagLib's own file stream on the same file, and as a second reading.

#include "fuzz_support.h"
#include "tags/tag_reader.h"

#include <iterator>
#include <taglib/tfilestream.h>

namespace {

// The first byte of the input picks the name, and with it the reader TagLib tries first.
const char* const kNames[] = {"song.mp3", "song.flac", "song.ogg", "song.opus", "song.m4a",
                              "song.ape", "song.wv",   "song.wav", "song.mpc",  "song"};

const char* const kFormats[] = {"MP1",      "MP2", "MP3",  "FLAC", "Vorbis", "Opus",
                                "Speex",    "AAC", "ALAC", "WMA",  "APE",    "WavPack",
                                "Musepack", "TTA", "WAV",  "AIFF", "other"};

QString Described(const AudioFields& f)
{
    return QStringLiteral("%1 %2s %3kb/s %4Hz %5ch year %6 track %7/%8 \"%9\"")
        .arg(f.format)
        .arg(f.length)
        .arg(f.bitRate)
        .arg(f.sampleRate)
        .arg(f.channels)
        .arg(f.year)
        .arg(f.track)
        .arg(f.trackTotal)
        .arg(f.title);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* name = kNames[data[0] % std::size(kNames)];
    const QByteArray bytes = InputBytes(data + 1, size - 1);
    const AudioFields fields = ReadAudioFields(WriteInput(QString::fromLatin1(name), bytes));

    if (!fields.readable) {
        FUZZ_CHECK(fields == AudioFields(), Described(fields));
    } else {
        FUZZ_CHECK(std::find_if(std::begin(kFormats), std::end(kFormats),
                                [&](const char* format) { return fields.format == QLatin1String(format); }) !=
                       std::end(kFormats),
                   Described(fields));
        FUZZ_CHECK(fields.sampleRate > 0 && fields.channels > 0, Described(fields));
        FUZZ_CHECK(fields.length >= 0 && fields.bitRate >= 0, Described(fields));
        FUZZ_CHECK(fields.year >= 0 && fields.year <= 9999, Described(fields));
        FUZZ_CHECK(fields.track >= 0 && fields.trackTotal >= 0 && fields.disc >= 0 && fields.discTotal >= 0,
                   Described(fields));
    }

    const QByteArray path = InputPath(QString::fromLatin1(name)).toLocal8Bit();
    TagLib::FileStream own(path.constData(), true);
    const AudioFields fromTagLib = ReadAudioFields(own);
    // The program's reader tries the contents alone after the name's reader found nothing.
    if (fromTagLib.readable || !fields.readable)
        FUZZ_CHECK(fromTagLib == fields, Described(fields) +
                                             QStringLiteral(" through the program's stream, ") +
                                             Described(fromTagLib) + QStringLiteral(" through TagLib's"));
    const AudioFields again = ReadAudioFields(InputPath(QString::fromLatin1(name)));
    FUZZ_CHECK(again == fields, Described(again) + QStringLiteral(" read again, ") + Described(fields));
    return 0;
}
