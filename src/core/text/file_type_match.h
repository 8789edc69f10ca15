#pragma once

#include <QString>
#include <QStringView>

// The program's one test of a name against a file type, used by every scan and listing: true when
// the last three characters of `name`, lower-cased, equal `fileType` lower-cased. So a type of
// four characters never matches, and one of two matches only a name of two characters.
bool MatchesFileType(QStringView name, const QString& fileType);

// The file type of the tag editor and the rename utility, whatever the list's settings say.
inline const QString kMp3FileType = QStringLiteral("mp3");
