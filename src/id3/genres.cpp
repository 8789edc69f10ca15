/*
 * Translates between a tag's genre byte and the name shown for it, through one table in which the
 * position is the number. Both directions share the table, so a name read from a slot leads back
 * to a slot of that name when a tag is written. Numbers without a name give an empty text, and
 * texts without a slot give kNoGenre.
 */
#include "id3/genres.h"

#include <array>

namespace {

// The table's own spellings ("Ethic", "Psychalelic", "Comteporary Christian", ...) are kept: they
// are what users have seen and typed for years, and tags are matched against them.
// clang-format off
constexpr std::array<const char*, kGenreCount> kGenres = {
    /*   0 */ "Blues", "Classic Rock", "Country", "Dance", "Disco",
    /*   5 */ "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    /*  10 */ "New Age", "Oldies", "Other", "Pop", "R&B",
    /*  15 */ "Rap", "Reggae", "Rock", "Techno", "Industrial",
    /*  20 */ "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack",
    /*  25 */ "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk",
    /*  30 */ "Fusion", "Trance", "Classical", "Instrumental", "Acid",
    /*  35 */ "House", "Game", "Sound Clip", "Gospel", "Noise",
    /*  40 */ "AlternRock", "Bass", "Soul", "Punk", "Space",
    /*  45 */ "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethic", "Gothic",
    /*  50 */ "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance",
    /*  55 */ "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta",
    /*  60 */ "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    /*  65 */ "Cabaret", "New Wave", "Psychalelic", "Rave", "Showtunes",
    /*  70 */ "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz",
    /*  75 */ "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
    /*  80 */ "Folk", "Folk/Rock", "National Folk", "Swing", "Fast-Fusion",
    /*  85 */ "Bebob", "Latin", "Revival", "Celtic", "Blue Grass",
    /*  90 */ "Avantegarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock",
    /*  95 */ "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic",
    /* 100 */ "Humour", "Speech", "Chanson", "Opera", "Chamber Music",
    /* 105 */ "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove",
    /* 110 */ "Satire", "Slow Jam", "Club", "Tango", "Samba",
    /* 115 */ "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle",
    /* 120 */ "Duet", "Punk Rock", "Drum Solo", "A Capella", "Euro-House",
    /* 125 */ "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore",
    /* 130 */ "Terror", "indie", "Brit Pop", "Negerpunk", "Polsk Punk",
    /* 135 */ "Beat", "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover",
    /* 140 */ "Comteporary Christian", "Christian Rock", "Merengue", "Salsa", "Trash Metal",
    /* 145 */ "Anime", "JPop", "Synth Pop",
};
// clang-format on

} // namespace

// The range check comes before the array access, as callers pass a raw byte: 147 gives "Synth
// Pop", 148 and 255 give an empty text.
QString GenreName(int number)
{
    if (number < 0 || number >= kGenreCount)
        return {};
    return QString::fromLatin1(kGenres[number]);
}

// Looks at the slots from 0 upwards and stops at the first equal name: "Rock" gives 17, while
// "rock" and "Rock " match nothing and give 255. An empty text matches no slot either, so a genre
// read as empty is written as 255 whatever its byte was, 200 for instance.
int GenreNumber(const QString& text)
{
    for (int number = 0; number < kGenreCount; ++number) {
        if (text == QLatin1String(kGenres[number]))
            return number;
    }
    return kNoGenre;
}
