#include "tags/tag_reader.h"

#include "platform/file_stamp.h"
#include "tags/asf_claims.h"
#include "tags/file_stream.h"

#include <algorithm>
#include <mutex>
#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tpropertymap.h>
#include <taglib/trueaudiofile.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

namespace {

constexpr int kMostSampleRate = 6144000; // DSD512
constexpr int kMostChannels = 255;

// TagLib tells of every odd header on standard error, where the command line prints its messages.
class QuietListener : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

void SilenceTagLib()
{
    static std::once_flag once;
    static QuietListener quiet;
    std::call_once(once, [] { TagLib::setDebugListener(&quiet); });
}

QString Text(const TagLib::String& text)
{
    return QString::fromStdWString(text.toWString()).trimmed();
}

// Several values of one field (two artists) are joined as a reader would write them.
QString Joined(const TagLib::PropertyMap& properties, const char* key)
{
    const auto found = properties.find(key);
    if (found == properties.end())
        return {};
    QStringList values;
    for (const TagLib::String& value : found->second) {
        const QString text = Text(value);
        if (!text.isEmpty())
            values.append(text);
    }
    return values.join(QStringLiteral("; "));
}

// "3", "3/12", " 03 / 12 ": the number and the total, 0 where there is none.
void ReadPart(const QString& text, int& number, int& total)
{
    const qsizetype slash = text.indexOf(u'/');
    bool ok = false;
    const int n = text.left(slash < 0 ? text.size() : slash).trimmed().toInt(&ok);
    if (ok && n > 0)
        number = n;
    if (slash >= 0) {
        const int t = text.mid(slash + 1).trimmed().toInt(&ok);
        if (ok && t > 0)
            total = t;
    }
}

// The year of a date tag: its first four characters when they are digits ("1975-03-01", "1975").
int ReadYear(const QString& date)
{
    const QString text = date.trimmed();
    if (text.size() < 4)
        return 0;
    for (int i = 0; i < 4; ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > '9')
            return 0;
    }
    if (text.size() > 4 && text.at(4).isDigit())
        return 0; // a number, not a year
    return text.left(4).toInt();
}

QString FormatOf(TagLib::File* file)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        const auto* properties = mpeg->audioProperties();
        const int layer = properties ? properties->layer() : 3;
        return layer == 3 ? QStringLiteral("MP3") : QStringLiteral("MP%1").arg(layer);
    }
    if (dynamic_cast<TagLib::FLAC::File*>(file) || dynamic_cast<TagLib::Ogg::FLAC::File*>(file))
        return QStringLiteral("FLAC");
    if (dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        return QStringLiteral("Vorbis");
    if (dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        return QStringLiteral("Opus");
    if (dynamic_cast<TagLib::Ogg::Speex::File*>(file))
        return QStringLiteral("Speex");
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        const auto* properties = mp4->audioProperties();
        return properties && properties->codec() == TagLib::MP4::Properties::ALAC ? QStringLiteral("ALAC")
                                                                                  : QStringLiteral("AAC");
    }
    if (dynamic_cast<TagLib::ASF::File*>(file))
        return QStringLiteral("WMA");
    if (dynamic_cast<TagLib::APE::File*>(file))
        return QStringLiteral("APE");
    if (dynamic_cast<TagLib::WavPack::File*>(file))
        return QStringLiteral("WavPack");
    if (dynamic_cast<TagLib::MPC::File*>(file))
        return QStringLiteral("Musepack");
    if (dynamic_cast<TagLib::TrueAudio::File*>(file))
        return QStringLiteral("TTA");
    if (dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return QStringLiteral("WAV");
    if (dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        return QStringLiteral("AIFF");
    return QStringLiteral("other");
}

} // namespace

AudioFields ReadAudioFields(TagLib::IOStream& stream)
{
    SilenceTagLib();
    AudioFields fields;
    if (!AsfClaimsFit(stream))
        return fields;
    try {
        TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
        TagLib::File* file = ref.file();
        if (ref.isNull() || !file->isValid() || !ref.audioProperties())
            return fields;
        // A reader that took noise for audio (an MPEG sync word in random bytes) finds no sound in it.
        const TagLib::AudioProperties* audio = ref.audioProperties();
        // Also no audio: properties no recording has, read from a header that only looked like one.
        if (audio->sampleRate() <= 0 || audio->sampleRate() > kMostSampleRate || audio->channels() <= 0 ||
            audio->channels() > kMostChannels)
            return fields;
        const auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file);
        if (mpeg && (mpeg->audioProperties()->layer() < 1 || mpeg->audioProperties()->layer() > 3))
            return fields;
        fields.readable = true;
        fields.format = FormatOf(file);
        // A damaged header's sample count overflows TagLib's arithmetic: such a length is unknown.
        fields.length = std::max(0, audio->lengthInSeconds());
        fields.bitRate = std::max(0, audio->bitrate());
        fields.sampleRate = audio->sampleRate();
        fields.channels = audio->channels();

        const TagLib::PropertyMap properties = file->properties();
        fields.title = Joined(properties, "TITLE");
        fields.artist = Joined(properties, "ARTIST");
        fields.album = Joined(properties, "ALBUM");
        fields.albumArtist = Joined(properties, "ALBUMARTIST");
        fields.genre = Joined(properties, "GENRE");
        ReadPart(Joined(properties, "TRACKNUMBER"), fields.track, fields.trackTotal);
        ReadPart(Joined(properties, "DISCNUMBER"), fields.disc, fields.discTotal);
        // Vorbis comments keep the totals in fields of their own.
        int unused = 0;
        if (fields.trackTotal == 0)
            ReadPart(Joined(properties, "TRACKTOTAL"), fields.trackTotal, unused);
        if (fields.discTotal == 0)
            ReadPart(Joined(properties, "DISCTOTAL"), fields.discTotal, unused);
        fields.year = ReadYear(Joined(properties, "DATE"));
        if (fields.year == 0 && ref.tag())
            fields.year = int(ref.tag()->year());
        if (fields.year < 0 || fields.year > 9999)
            fields.year = 0;
    } catch (...) {
        // A reader that gives up half-way (out of memory on a damaged header) leaves no fields.
        return AudioFields();
    }
    return fields;
}

AudioFields ReadAudioFields(const QString& path)
{
    const std::optional<ContentStamp> stamp = ReadContentStamp(path);
    return stamp ? ReadAudioFields(path, stamp->size) : AudioFields();
}

AudioFields ReadAudioFields(const QString& path, qint64 length)
{
    ReadOnlyFileStream stream(path, length);
    if (!stream.isOpen())
        return {};
    const AudioFields fields = ReadAudioFields(stream);
    if (fields.readable)
        return fields;
    // The reader of the name's extension found nothing: the contents may be of another format.
    ReadOnlyFileStream unnamed(path, length, false);
    return ReadAudioFields(unnamed);
}
