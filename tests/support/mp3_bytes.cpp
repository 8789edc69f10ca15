/*
 * Builds MPEG frames and ID3v2 tags as raw bytes. Frame lengths come from the program's own header
 * parser, so a header it rejects fails the test and gives no bytes.
 */
#include "support/mp3_bytes.h"

#include "core/scan/mpeg_frame_header.h"

#include <gtest/gtest.h>

namespace {

// Seven bits go in each byte, lowest group last: 300 is 2 * 128 + 44 and gives 00 00 02 2C.
QByteArray SyncsafeSize(qsizetype size)
{
    QByteArray bytes(4, '\0');
    for (int i = 3; i >= 0; --i, size >>= 7)
        bytes[i] = char(size & 0x7F);
    return bytes;
}

} // namespace

QByteArray MpegHeader(quint32 header)
{
    const char bytes[4] = {char(header >> 24), char(header >> 16), char(header >> 8), char(header)};
    return QByteArray(bytes, 4);
}

QByteArray MpegFrames(quint32 header, int count)
{
    const QByteArray bytes = MpegHeader(header);
    const auto parsed = ParseMpegFrameHeader(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
    EXPECT_TRUE(parsed) << std::hex << header;
    if (!parsed)
        return {};
    // The frame length counts the four header bytes too.
    QByteArray frame = bytes + QByteArray(parsed->frameLength() - 4, '\0');
    return frame.repeated(count);
}

QByteArray MpegFrameWithTag(quint32 header, int offset, const char* tag)
{
    QByteArray frame = MpegFrames(header, 1);
    frame.replace(offset, 4, QByteArray(tag, 4));
    return frame;
}

QByteArray Id3v2Tag(const QByteArray& body, bool footer)
{
    const QByteArray size = SyncsafeSize(body.size());
    if (!footer)
        return QByteArray("ID3\x03\x00\x00", 6) + size + body;
    // The size counts the body alone, without header or footer.
    return QByteArray("ID3\x04\x00\x10", 6) + size + body + QByteArray("3DI\x04\x00\x10", 6) + size;
}
