#pragma once

#include <QString>

// The address of the program's homepage, opened by the Help menu and the about box.
inline QString HomepageUrl()
{
    return QStringLiteral("https://marrowquill.org/");
}
