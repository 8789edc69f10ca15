#pragma once

#include <QString>

#include <optional>

// What tells a file's contents apart from those it had when last read: its length and the time it
// was last written (nanoseconds since 1970 where the system keeps them).
struct ContentStamp {
    qint64 size = 0;
    qint64 modified = 0;

    friend bool operator==(const ContentStamp&, const ContentStamp&) = default;
};

// The stamp of a plain file (a link looked through); nothing when it is missing or no plain file.
std::optional<ContentStamp> ReadContentStamp(const QString& path);
