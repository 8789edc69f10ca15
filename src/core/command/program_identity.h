#pragma once

#include <QString>

// Who the program is: its name, written here once and everywhere else through this header, its
// version, its desktop identity and its homepage.
inline const QString kProgramName = QStringLiteral("Marrowquill");

// The program's version, "major.minor.revision", as the build sets it.
inline QString ProgramVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(MARROWQUILL_VERSION_MAJOR)
        .arg(MARROWQUILL_VERSION_MINOR)
        .arg(MARROWQUILL_VERSION_PATCH);
}

// The desktop entry's and the metadata's identity.
inline const QString kDesktopId = QStringLiteral("org.marrowquill.Marrowquill");

// The address of the program's homepage, opened by the Help menu and the about box.
inline QString HomepageUrl()
{
    return QStringLiteral("https://marrowquill.org/");
}
