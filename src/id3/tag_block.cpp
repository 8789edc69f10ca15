#include "id3/tag_block.h"

#include "id3/genres.h"
#include "platform/existing_file.h"
#include "platform/file_attributes.h"

#include <QByteArray>
#include <QFile>

namespace {

constexpr int kTitle = 3;
constexpr int kArtist = 33;
constexpr int kAlbum = 63;
constexpr int kYear = 93;
constexpr int kComment = 97;
constexpr int kGenre = 127;
// ID3v1.1: a zero byte at 125 followed by a track number at 126.
constexpr int kTrackMarker = 125;
constexpr int kTrack = 126;
constexpr int kCommentBesideTrack = 28;

const QByteArray kTagMarker = QByteArrayLiteral("TAG");
const QByteArray kRemovedMarker = QByteArrayLiteral("000");

// One byte per character: the first `width` characters, each outside ISO-8859-1 as '?'. Composed
// first, so that an accent typed as a combining mark still finds its ISO-8859-1 letter.
QByteArray ToTagText(const QString& text, int width)
{
    QByteArray bytes;
    bytes.reserve(width);
    for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (bytes.size() == width)
            break;
        bytes.append(c <= 0xFF ? char(c) : '?');
    }
    return bytes;
}

QString FromTagText(const QByteArray& block, int offset, int width)
{
    const QByteArray field = block.mid(offset, width);
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

void AppendPadded(QByteArray& block, const QByteArray& text, int width)
{
    block.append(text);
    block.append(width - text.size(), ' ');
}

TagResult FromAccess(FileAccess access)
{
    return access == FileAccess::Denied ? TagResult::AccessFailure : TagResult::OtherFailure;
}

// The last 128 bytes of an open file, or nothing when it is shorter or cannot be read.
std::optional<QByteArray> ReadBlock(QFile& file)
{
    const qint64 length = file.size();
    if (length < kTagSize || !file.seek(length - kTagSize))
        return std::nullopt;
    QByteArray block = file.read(kTagSize);
    if (block.size() != kTagSize)
        return std::nullopt;
    return block;
}

// Clears the file's attributes, then opens it for reading and writing.
FileAccess OpenForWriting(QFile& file, const QString& path)
{
    if (const FileAccess cleared = ClearAttributes(path); cleared != FileAccess::Ok)
        return cleared;
    return OpenExistingFile(file, path, QIODevice::ReadWrite);
}

bool WriteAt(QFile& file, qint64 position, const QByteArray& bytes)
{
    return file.seek(position) && file.write(bytes) == bytes.size();
}

// Writes `bytes` at `position` over `old`, the bytes that were there up to the file's old end. A
// write that fails part of the way (a full disk) is undone: the old bytes go back and the file
// returns to its old length, so the file never keeps part of a tag.
TagResult WriteOrRestore(QFile& file, qint64 position, const QByteArray& bytes, const QByteArray& old)
{
    const qint64 length = file.size();
    if (WriteAt(file, position, bytes))
        return TagResult::Success;
    WriteAt(file, position, old);
    file.resize(length);
    return TagResult::OtherFailure;
}

} // namespace

TagFields CutTagFields(const TagFields& fields)
{
    const auto cut = [](const QString& text, int width) {
        return QString::fromLatin1(ToTagText(text, width));
    };
    return {cut(fields.title, kTextWidth), cut(fields.artist, kTextWidth),  cut(fields.album, kTextWidth),
            cut(fields.year, kYearWidth),  cut(fields.comment, kTextWidth), fields.genre};
}

std::optional<TagFields> ReadTag(const QString& path)
{
    QFile file;
    if (OpenExistingFile(file, path, QIODevice::ReadOnly) != FileAccess::Ok)
        return std::nullopt;
    const std::optional<QByteArray> block = ReadBlock(file);
    if (!block || !block->startsWith(kTagMarker))
        return std::nullopt;
    return TagFields{FromTagText(*block, kTitle, kTextWidth),   FromTagText(*block, kArtist, kTextWidth),
                     FromTagText(*block, kAlbum, kTextWidth),   FromTagText(*block, kYear, kYearWidth),
                     FromTagText(*block, kComment, kTextWidth), GenreName(quint8(block->at(kGenre)))};
}

TagResult WriteTag(const QString& path, const TagFields& fields)
{
    const QByteArray comment = ToTagText(fields.comment, kTextWidth);
    QByteArray block;
    block.reserve(kTagSize);
    block.append(kTagMarker);
    AppendPadded(block, ToTagText(fields.title, kTextWidth), kTextWidth);
    AppendPadded(block, ToTagText(fields.artist, kTextWidth), kTextWidth);
    AppendPadded(block, ToTagText(fields.album, kTextWidth), kTextWidth);
    AppendPadded(block, ToTagText(fields.year, kYearWidth), kYearWidth);
    AppendPadded(block, comment, kTextWidth);
    block.append(char(GenreNumber(fields.genre)));

    QFile file;
    if (const FileAccess opened = OpenForWriting(file, path); opened != FileAccess::Ok)
        return FromAccess(opened);

    const qint64 length = file.size();
    qint64 position = length;
    QByteArray replaced;
    if (length >= kTagSize) {
        const std::optional<QByteArray> old = ReadBlock(file);
        if (!old)
            return TagResult::OtherFailure;
        if (old->startsWith(kTagMarker) || old->startsWith(kRemovedMarker)) {
            position = length - kTagSize;
            replaced = *old;
        }
        // Another tagger's track number stays while the comment leaves room for it.
        if (old->startsWith(kTagMarker) && old->at(kTrackMarker) == '\0' && old->at(kTrack) != '\0' &&
            comment.size() <= kCommentBesideTrack) {
            block[kTrackMarker] = '\0';
            block[kTrack] = old->at(kTrack);
        }
    }
    return WriteOrRestore(file, position, block, replaced);
}

TagResult RemoveTag(const QString& path)
{
    // A block marked "000" by an older version is no tag, and is cut off all the same.
    const auto removable = [](const std::optional<QByteArray>& block) {
        return block && (block->startsWith(kTagMarker) || block->startsWith(kRemovedMarker));
    };
    {
        QFile file;
        switch (OpenExistingFile(file, path, QIODevice::ReadOnly)) {
        case FileAccess::Ok:
            break;
        case FileAccess::Missing:
            return TagResult::Success; // nothing there, so no tag to remove
        case FileAccess::Denied:
            return TagResult::AccessFailure;
        case FileAccess::Failed:
            return TagResult::OtherFailure;
        }
        if (!removable(ReadBlock(file)))
            return TagResult::Success;
    }

    QFile file;
    if (const FileAccess opened = OpenForWriting(file, path); opened != FileAccess::Ok)
        return FromAccess(opened);
    const std::optional<QByteArray> block = ReadBlock(file);
    if (!block)
        return TagResult::OtherFailure; // it shrank since it was read
    if (!removable(block))
        return TagResult::Success;
    // The tag's 128 bytes leave the file, as every other tagger takes them off: overwritten, its
    // texts would stay readable and decoders would read them as audio. Cutting needs no room.
    return file.resize(file.size() - kTagSize) ? TagResult::Success : TagResult::OtherFailure;
}
