#pragma once

#include <QString>

// Where the shipped Header, Footer and Readme texts are: the program's data folder of its install
// prefix (`../share/marrowquill` beside the folder of the executable) when it exists, otherwise the
// folder of the executable itself (a build folder or a portable copy).
QString ShippedTextsFolder(const QString& executableFolder);

// An installed program keeps its files in the per-user folder; any other one in the folder of the
// executable when it is writable (the portable layout), otherwise in the per-user folder. A per-user
// folder is made when missing and given the shipped texts it lacks; a user's own copies stay.
QString ProgramFolderFor(const QString& executableFolder, const QString& perUserFolder);

// ProgramFolderFor the running executable and the per-user application data folder. Needs a
// QCoreApplication.
QString DefaultProgramFolder();
