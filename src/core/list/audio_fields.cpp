/*
 * Maps the columns of a list to their names and titles, and the audio fields to what a cell shows
 * and sorts by. AudioCell tries AudioText first, then the N/M form of track and disc, and last the
 * plain number from AudioNumber.
 */
#include "core/list/audio_fields.h"

namespace {

// Indexed by the value of ListColumn, so the entries must keep the enum's order, here and in
// kTitles.
const char* const kNames[kListColumnCount] = {
    "directory", "name", "size", "bitrate", "label",  "title",        "artist",     "album",    "albumartist",
    "track",     "disc", "year", "genre",   "length", "audiobitrate", "samplerate", "channels", "format",
};
const char* const kTitles[kListColumnCount] = {
    "Directory", "Name",   "Size",           "Bit Rate",    "Disk Label", "Title",
    "Artist",    "Album",  "Album Artist",   "Track",       "Disc",       "Year",
    "Genre",     "Length", "Audio Bit Rate", "Sample Rate", "Channels",   "Format",
};

// 3 and 12 give "3/12", 3 and 0 give "3", 0 and 12 give "0/12"; neither gives an empty text.
QString PartOf(int number, int total)
{
    if (number <= 0 && total <= 0)
        return {};
    return total > 0 ? QStringLiteral("%1/%2").arg(number).arg(total) : QString::number(number);
}

} // namespace

QString ListColumnName(ListColumn column)
{
    return QString::fromLatin1(kNames[int(column)]);
}

std::optional<ListColumn> ListColumnNamed(QStringView name)
{
    for (int i = 0; i < kListColumnCount; ++i) {
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return ListColumn(i);
    }
    return std::nullopt;
}

QString ListColumnTitle(ListColumn column)
{
    return QString::fromLatin1(kTitles[int(column)]);
}

// Track, disc and year count as missing at 0; the audio properties of a readable file are returned
// even when 0.
std::optional<qint64> AudioNumber(const AudioFields& fields, ListColumn column)
{
    if (!fields.readable)
        return std::nullopt;
    switch (column) {
    case ListColumn::Track:
        return fields.track > 0 ? std::optional<qint64>(fields.track) : std::nullopt;
    case ListColumn::Disc:
        return fields.disc > 0 ? std::optional<qint64>(fields.disc) : std::nullopt;
    case ListColumn::Year:
        return fields.year > 0 ? std::optional<qint64>(fields.year) : std::nullopt;
    case ListColumn::Length:
        return fields.length;
    case ListColumn::AudioBitRate:
        return fields.bitRate;
    case ListColumn::SampleRate:
        return fields.sampleRate;
    case ListColumn::Channels:
        return fields.channels;
    default:
        return std::nullopt;
    }
}

bool HasTagColumn(const std::vector<ListColumn>& columns)
{
    // Rests on the enum's order: the record columns come first, so Title is the first value to
    // pass.
    return std::any_of(columns.begin(), columns.end(),
                       [](ListColumn c) { return int(c) >= kRecordColumnCount; });
}

// The pointer leads into `fields` and is valid only as long as that object is.
const QString* AudioText(const AudioFields& fields, ListColumn column)
{
    switch (column) {
    case ListColumn::Title:
        return &fields.title;
    case ListColumn::Artist:
        return &fields.artist;
    case ListColumn::Album:
        return &fields.album;
    case ListColumn::AlbumArtist:
        return &fields.albumArtist;
    case ListColumn::Genre:
        return &fields.genre;
    case ListColumn::Format:
        return &fields.format;
    default:
        return nullptr;
    }
}

QString AudioCell(const AudioFields& fields, ListColumn column)
{
    if (!fields.readable)
        return {};
    if (const QString* text = AudioText(fields, column))
        return *text;
    // Track and disc are handled before AudioNumber, which knows no totals and would turn "3/12"
    // into 3.
    switch (column) {
    case ListColumn::Track:
        return PartOf(fields.track, fields.trackTotal);
    case ListColumn::Disc:
        return PartOf(fields.disc, fields.discTotal);
    default:
        break;
    }
    const std::optional<qint64> number = AudioNumber(fields, column);
    return number ? QString::number(*number) : QString();
}
