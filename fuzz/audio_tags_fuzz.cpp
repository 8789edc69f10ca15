// The tag pass's reader on any file of any of the types it meets: a file read as audio has a known
// format and sane properties, one that is not has every field empty, and the file gives the same
// fields as the same bytes read by TagLib from memory and as a second reading.

#include "fuzz_support.h"
#include "tags/tag_reader.h"

#include <iterator>
#include <taglib/tbytevectorstream.h>

namespace {

// The first byte of the input picks the name, and with it the reader TagLib tries first.
const char* const kNames[] = {"song.mp3", "song.flac", "song.ogg", "song.opus", "song.m4a",
                              "song.ape", "song.wv",   "song.wav", "song.mpc",  "song"};

const char* const kFormats[] = {"MP1",      "MP2", "MP3",  "FLAC", "Vorbis", "Opus",
                                "Speex",    "AAC", "ALAC", "WMA",  "APE",    "WavPack",
                                "Musepack", "TTA", "WAV",  "AIFF", "other"};

// Bytes in memory under a name, as TagLib's own stream holds them.
class NamedBytes : public TagLib::ByteVectorStream {
public:
    NamedBytes(const TagLib::ByteVector& bytes, const char* name) : ByteVectorStream(bytes), name_(name) {}
    TagLib::FileName name() const override { return name_; }

private:
    const char* name_;
};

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

    NamedBytes memory(TagLib::ByteVector(bytes.constData(), static_cast<unsigned int>(bytes.size())), name);
    const AudioFields fromMemory = ReadAudioFields(memory);
    // The file's own stream may try the contents alone after the name's reader found nothing.
    if (fromMemory.readable || !fields.readable)
        FUZZ_CHECK(fromMemory == fields, Described(fields) + QStringLiteral(" from the file, ") +
                                             Described(fromMemory) + QStringLiteral(" from memory"));
    const AudioFields again = ReadAudioFields(InputPath(QString::fromLatin1(name)));
    FUZZ_CHECK(again == fields, Described(again) + QStringLiteral(" read again, ") + Described(fields));
    return 0;
}
