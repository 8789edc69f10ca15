#pragma once

#include "core/list/audio_fields.h"
#include "platform/file_stamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// What the tag pass read of one file, and the stamp the file had then.
struct CachedFields {
    ContentStamp stamp;
    AudioFields fields;
};

// The tag cache keeps one row a folder, its files' entries packed in one blob: a million rows cost
// an open a second to step through where the seventy thousand folders of those files cost a tenth.
//
// The blob: a format byte (1), then each file's entry, in order of name bytes:
//   name       a length, then the name as the system's bytes
//   size, modified, readable
//   title, artist, album, album artist, genre, format: each a length, then UTF-8
//   track, track total, disc, disc total, year, length, bit rate, sample rate, channels
// Every number and length is a LEB128 varint; size and modified are zigzag-coded.

// One entry of a blob: the file's name bytes and the whole entry's bytes, both within the blob.
struct PackedEntry {
    QByteArrayView name;
    QByteArrayView bytes;
    quint32 prefix = 0; // NamePrefix(name)
};
// A name's first four bytes as one number, zeros after a shorter name's end: two names whose
// prefixes differ are in the order of their prefixes, which a search compares without reading them.
quint32 NamePrefix(QByteArrayView name);

// The entries of a blob; nothing when it is damaged (cut short, an unknown format, a count past
// its end), so that the folder's files are read again.
std::optional<std::vector<PackedEntry>> SplitFolderBlob(QByteArrayView blob);
// The fields of one entry of a blob SplitFolderBlob accepted.
CachedFields UnpackEntry(const PackedEntry& entry);
// Which of an entry's texts an unpacking fills, a bit each in the blob's order (title, artist,
// album, album artist, genre, format); those left out are empty. Numbers are always unpacked.
using EntryTexts = unsigned;
inline constexpr EntryTexts kAllEntryTexts = 0x3F;
// The texts these columns show; none for columns without one.
EntryTexts EntryTextsFor(const std::vector<ListColumn>& columns);
// The same into `into`, whose texts keep their room for the next entry: a lookup that unpacks a
// million entries in turn allocates for few of them.
void UnpackEntryInto(const PackedEntry& entry, CachedFields& into, EntryTexts texts = kAllEntryTexts);
// A blob of these entries, which must be in order of name bytes and each from SplitFolderBlob or
// PackEntry.
QByteArray JoinFolderBlob(const std::vector<QByteArrayView>& entries);
// One file's entry.
QByteArray PackEntry(QByteArrayView name, const CachedFields& cached);
