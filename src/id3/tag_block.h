#pragma once

#include <QString>

#include <optional>

// The values the tag editor edits. Texts as read keep their trailing spaces.
struct TagFields {
    QString title{};
    QString artist{};
    QString album{};
    QString year{};
    QString comment{};
    QString genre{}; // a genre name, or whatever the user typed

    bool operator==(const TagFields&) const = default;
};

enum class TagResult { Success, AccessFailure, OtherFailure };

// The ID3v1 block: the last 128 bytes of the file.
constexpr int kTagSize = 128;
constexpr int kTextWidth = 30; // title, artist, album, comment
constexpr int kYearWidth = 4;

// The fields as WriteTag stores them: the texts cut to their widths, every character outside
// ISO-8859-1 as '?'. The genre is left as typed.
TagFields CutTagFields(const TagFields& fields);

// The fields of the file's tag, or nothing when the file has none (or cannot be read).
std::optional<TagFields> ReadTag(const QString& path);
// Overwrites a tag (or a block marked removed) in place, otherwise appends one; clears the file's
// attributes first.
TagResult WriteTag(const QString& path, const TagFields& fields);
// Cuts the tag's 128 bytes off the end of the file, also a block marked removed ("000") by older
// versions; a file without either is left untouched.
TagResult RemoveTag(const QString& path);
