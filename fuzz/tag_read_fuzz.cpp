// The ID3v1 reader on any file: a tag is found exactly when the last 128 bytes begin with "TAG",
// and then every field is the text of its bytes, no wider than its field.

#include "fuzz_support.h"
#include "id3/genres.h"
#include "id3/tag_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const std::optional<TagFields> tag = ReadTag(WriteInput(QStringLiteral("song.mp3"), bytes));
    const QByteArray block = bytes.size() >= kTagSize ? bytes.right(kTagSize) : QByteArray();
    FUZZ_CHECK(tag.has_value() == block.startsWith("TAG"), QString::number(bytes.size()));
    if (!tag)
        return 0;
    const auto field = [&](int offset, int width) {
        const QByteArray bytesOfField = block.mid(offset, width);
        return QString::fromLatin1(
            bytesOfField.left(bytesOfField.indexOf('\0') < 0 ? width : bytesOfField.indexOf('\0')));
    };
    FUZZ_CHECK(tag->title == field(3, kTextWidth), tag->title);
    FUZZ_CHECK(tag->artist == field(33, kTextWidth), tag->artist);
    FUZZ_CHECK(tag->album == field(63, kTextWidth), tag->album);
    FUZZ_CHECK(tag->year == field(93, kYearWidth), tag->year);
    FUZZ_CHECK(tag->comment == field(97, kTextWidth), tag->comment);
    FUZZ_CHECK(tag->genre == GenreName(uchar(block.at(127))), tag->genre);
    return 0;
}
