#pragma once

#include <QString>

// The program's version, "major.minor.revision", as the build sets it.
inline QString ProgramVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(MARROWQUILL_VERSION_MAJOR)
        .arg(MARROWQUILL_VERSION_MINOR)
        .arg(MARROWQUILL_VERSION_PATCH);
}
