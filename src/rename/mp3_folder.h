#pragma once

#include <QString>

#include <vector>

// An MP3 file of the rename utility's folder: its name as the old box shows it (the file name
// without its last four characters) and the file name itself.
struct Mp3File {
    QString name;
    QString fileName;
};

// The folder's plain files (hidden and system files left out) whose names end in "mp3" in any letter
// case, in the program's order of names with letter case ignored (equal names in listing order).
// Throws CommandFailure when the folder cannot be listed.
std::vector<Mp3File> ListMp3Files(const QString& folder);
