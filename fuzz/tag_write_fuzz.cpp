// An ID3v1 tag written to any file reads back: the fields as cut for the block, the genre when it
// is one of the table's names, the bytes before the tag untouched, and the file longer only by a
// tag it did not have.

#include "fuzz_support.h"
#include "id3/genres.h"
#include "id3/tag_block.h"

namespace {

QString WithoutTrailingSpaces(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

bool HasTag(const QByteArray& file)
{
    return file.size() >= kTagSize &&
           (file.right(kTagSize).startsWith("TAG") || file.right(kTagSize).startsWith("000"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputPieces input(data, size);
    TagFields fields;
    fields.title = input.nextText();
    fields.artist = input.nextText();
    fields.album = input.nextText();
    fields.year = input.nextText();
    fields.comment = input.nextText();
    const int genre = input.nextByte();
    fields.genre = genre < 200 ? GenreName(genre) : input.nextText();
    const QByteArray before = input.rest();

    const QString mp3 = WriteInput(QStringLiteral("song.mp3"), before);
    FUZZ_CHECK(WriteTag(mp3, fields) == TagResult::Success, mp3);
    const QByteArray after = ReadInput(mp3);
    const qsizetype audio = HasTag(before) ? before.size() - kTagSize : before.size();
    FUZZ_CHECK(after.size() == audio + kTagSize, QString::number(after.size()));
    FUZZ_CHECK(after.left(audio) == before.left(audio), QStringLiteral("the audio changed"));

    const std::optional<TagFields> read = ReadTag(mp3);
    FUZZ_CHECK(read.has_value(), QStringLiteral("no tag after writing one"));
    const TagFields cut = CutTagFields(fields);
    const auto same = [](const QString& written, const QString& readBack) {
        return WithoutTrailingSpaces(written) == WithoutTrailingSpaces(readBack);
    };
    // A zero byte ends a field as it is read; the pieces of this input hold none.
    FUZZ_CHECK(same(cut.title, read->title), read->title);
    FUZZ_CHECK(same(cut.artist, read->artist), read->artist);
    FUZZ_CHECK(same(cut.album, read->album), read->album);
    FUZZ_CHECK(same(cut.year, read->year), read->year);
    // A kept ID3v1.1 track number takes the last two bytes of the comment.
    FUZZ_CHECK(same(cut.comment, read->comment) || same(cut.comment.left(28), read->comment), read->comment);
    const bool named = GenreNumber(fields.genre) < kGenreCount;
    FUZZ_CHECK(read->genre == (named ? fields.genre : QString()), read->genre);
    return 0;
}
