/*
 * Lower-cases both the name's ending and the type: "Song.MP3" yields "mp3", which matches "Mp3".
 */
#include "core/file_type_match.h"

#include "core/characters.h"

bool MatchesFileType(QStringView name, const QString& fileType)
{
    return LastCharacters(name, 3).toString().toLower() == fileType.toLower();
}
