#pragma once

#include <QString>

// A folder as the folder browser gives it: a drive (a volume's root) with its separator, any other
// folder without one; native separators. The empty text stays empty.
QString BrowsedFolderPath(const QString& chosen);
