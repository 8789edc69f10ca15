#pragma once

#include <QString>
#include <QStringList>

// The files of one list: what a commit of it may replace, and whose temporaries a holder of its
// exclusive lock may remove. A link among them stands for the file it leads to in the end, which
// is what a save replaces.
struct ListOwnFiles {
    QString dataFile;
    QString listFile;  // the list text file
    QStringList extra; // the page and playlist of a list that writes them

    // The files a save of the list replaces: each path above with its links followed.
    QStringList targets() const;
};

// Whether `path` is a name that a save gives its temporaries beside `target`: the target, a dot,
// `kind` ("new" or "old"), then eight lower-case hexadecimal digits.
bool IsTemporaryOf(const QString& path, const QString& target, QLatin1StringView kind);
