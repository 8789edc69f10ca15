#pragma once

#include <QString>

// The folder of the executable when it is writable (a portable install), otherwise the per-user
// application data folder. Needs a QCoreApplication.
QString DefaultProgramFolder();
