#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a file's tags and audio properties tell of it, as the tag pass reads them. A file that could
// not be read as audio has every field empty.
struct AudioFields {
    bool readable = false; // read as audio: `format` is set, and the properties below are known
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString genre;
    QString format; // the codec family: "MP3", "FLAC", "Vorbis", "Opus", "AAC", ...
    int track = 0;  // 0: none
    int trackTotal = 0;
    int disc = 0;
    int discTotal = 0;
    int year = 0;       // the four-digit year, 0: none
    int length = 0;     // whole seconds
    int bitRate = 0;    // kb/s, the average for a variable bit rate
    int sampleRate = 0; // Hz
    int channels = 0;

    friend bool operator==(const AudioFields&, const AudioFields&) = default;
};

// The columns a table may show: the five of every list, then the fields above. Their names are the
// ones the command line, the CSV header and the saved column choice spell.
enum class ListColumn {
    Directory,
    Name,
    Size,
    BitRate,
    Label,
    Title,
    Artist,
    Album,
    AlbumArtist,
    Track,
    Disc,
    Year,
    Genre,
    Length,
    AudioBitRate,
    SampleRate,
    Channels,
    Format,
};
inline constexpr int kListColumnCount = int(ListColumn::Format) + 1;
inline constexpr int kRecordColumnCount = int(ListColumn::Label) + 1;

QString ListColumnName(ListColumn column);
// The column of a name as ListColumnName spells it, case ignored; nothing for another text.
std::optional<ListColumn> ListColumnNamed(QStringView name);
// Whether any of these columns is a tag column: only those need the list's tags.
bool HasTagColumn(const std::vector<ListColumn>& columns);
// The header text a window shows for a tag column ("Album Artist").
QString ListColumnTitle(ListColumn column);

// The field a text column (Title, Artist, Album, Album Artist, Genre, Format) shows; null for any
// other column.
const QString* AudioText(const AudioFields& fields, ListColumn column);
// The text of a tag column (Title onwards) for these fields: `track` and `disc` as N or N/M, the
// numbers as whole numbers, empty where there is no value.
QString AudioCell(const AudioFields& fields, ListColumn column);
// The number a tag column sorts and compares by; nothing for a text column or no value.
std::optional<qint64> AudioNumber(const AudioFields& fields, ListColumn column);
