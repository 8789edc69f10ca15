#include "core/text/file_type_match.h"

#include "core/text/characters.h"

bool MatchesFileType(QStringView name, const QString& fileType)
{
    return LastCharacters(name, 3).toString().toLower() == fileType.toLower();
}
